/*
 * Opens the addresses that an FDF refers to, reports progress to a download's owner, and remembers
 * which download brought which FDF. That last link lets a later fetch on behalf of an FDF find the
 * DownloadSource and with it the user agent to use. The report functions build messages whose
 * flags tell which fields count, and Report drops them if the owner has no procedures.
 */
#include "plugin/exchange/fdf/download_source.h"

#include <unordered_map>

#include "plugin/exchange/fdf/errors.h"
#include "sdk/internet.h"
#include "sdk/owned.h"

namespace folivo::forms {
namespace {

int32_t gNextId = 0;
// Points to records owned elsewhere, so an entry must be removed before its record moves or dies.
std::unordered_map<ObjDoc, const DownloadSource*> gDownloads;

void Report(const DownloadOwner& owner, const DownloadStatusMessage& message) {
    if (owner.procs) owner.procs->Status(owner.data, owner.extra, message);
}

}  // namespace

int32_t DownloadNextId() { return gNextId++; }

File DownloadOpen(std::string_view address, const DownloadSource* download) {
    // The table is tested first, since the calls after it depend on its being there.
    OwnedFile file{InternetTable::IsPresent() && InetURLIsSupported(address) ? InetFileOpen(address) : nullptr};
    if (!file) Raise(FdfError::BadFormAddress);
    // No download, or one whose user agent is 0, falls back on the plug-in's own.
    InetFileSetUserAgent(file, download && download->userAgent != 0 ? download->userAgent : gUserAgent);
    // Until here the file closes itself if a step fails; from now on the caller has to close it.
    return file.release();
}

void DownloadReportStart(const DownloadOwner& owner, int32_t id, std::string_view address) {
    using enum StatusField;
    Report(owner,
           {.id = id, .fields = {Kind, Status, Address}, .address = address, .status = DownloadStatus::Starting});
}

void DownloadReportBlock(const DownloadOwner& owner, int32_t id, size_t blockSize, int64_t totalSize) {
    using enum StatusField;
    // A total of 0 leaves the TotalSize flag off, so the owner doesn't take an unknown size for an
    // empty file.
    Report(owner, {.id = id,
                   .fields = Flags{BlockSize, Status}.with(TotalSize, totalSize != 0),
                   .blockSize = static_cast<int64_t>(blockSize),
                   .totalSize = totalSize,
                   .status = DownloadStatus::Receiving});
}

void DownloadReportStatus(const DownloadOwner& owner, int32_t id, DownloadStatus status) {
    const bool failed = status == DownloadStatus::Failed;
    Report(owner, {.id = id,
                   .fields = Flags{StatusField::Status}.with(StatusField::Error, failed),
                   .status = status,
                   .error = failed ? kErrTransfer : 0});
}

// Adding the same FDF again replaces its earlier download.
void FdfDownloadListAdd(ObjDoc fdf, const DownloadSource& download) { gDownloads[fdf] = &download; }

void FdfDownloadListRemove(const DownloadSource& download) {
    // Compares addresses, not contents, and drops each FDF that came through this record, as one
    // download may have several.
    std::erase_if(gDownloads, [&](const auto& entry) { return entry.second == &download; });
}

const DownloadSource* FdfDownloadFind(ObjDoc fdf) {
    const auto entry = gDownloads.find(fdf);
    return entry != gDownloads.end() ? entry->second : nullptr;
}

}  // namespace folivo::forms
