// What the files that an FDF names need to know of the download that brought it.
#pragma once

#include <string>

#include "sdk/web_capture.h"

namespace folivo::forms {

/// The size in which downloads are read.
inline constexpr size_t kDownloadBlockSize = 8194;

/// The plug-in's own user agent; negative until the internet table has accepted it.
inline int32_t gUserAgent = -1;

struct DownloadSource {
    std::string address;
    /// Without procedures there is nobody to report to.
    DownloadOwner owner;
    /// 0 is the plug-in's own.
    int32_t userAgent = 0;
    DownloadStatus state = DownloadStatus::Starting;
};

/// A new number for the owner to know a download by.
int32_t DownloadNextId();
/// Opens an http, https or ftp address with the user agent of `download`, which may be null. Raises BadFormAddress.
File DownloadOpen(std::string_view address, const DownloadSource* download);

// The status messages, which go to the owner if there is one.
void DownloadReportStart(const DownloadOwner& owner, int32_t id, std::string_view address);
/// `totalSize` is 0 when none was announced.
void DownloadReportBlock(const DownloadOwner& owner, int32_t id, size_t blockSize, int64_t totalSize);
/// Failed goes with kErrTransfer.
void DownloadReportStatus(const DownloadOwner& owner, int32_t id, DownloadStatus status);

/// Notes that `fdf` came through `download`, which must stay where it is until it is removed.
void FdfDownloadListAdd(ObjDoc fdf, const DownloadSource& download);
void FdfDownloadListRemove(const DownloadSource& download);
/// Null for an FDF that came through none.
const DownloadSource* FdfDownloadFind(ObjDoc fdf);

}  // namespace folivo::forms
