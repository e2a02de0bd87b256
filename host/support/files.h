// Files on disk. Paths are native bytes. What fails raises one of the kErrFile codes, or kErrDiskFull.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/support/open_file.h"

namespace folivo::host {

/// The raise for the error that errno holds, `otherwise` where it has no code of its own.
[[noreturn]] void RaiseForErrno(ErrorCode otherwise);
/// Raises for a system call that answered -1, and answers what it answered otherwise.
template <class Result>
Result Check(Result result, ErrorCode otherwise) {
    if (result < 0) RaiseForErrno(otherwise);
    return result;
}

/// Null when it cannot be opened.
std::unique_ptr<OpenFile> DiskFileOpen(std::string_view path, FileModes mode);

std::string FileReadAll(const std::filesystem::path& path);

/// Removes what saves in `folder` left when they were killed half-way: their lock went with them.
void RemoveAbandonedReplacements(const std::filesystem::path& folder);

/// Writes beside the target, syncs and renames, so that the path holds the old file or the new one at every
/// moment. A file that exists keeps its mode, and a link keeps pointing at it.
void FileReplace(const std::filesystem::path& path, std::string_view bytes);
/// The same, for bytes that `produce` hands its argument a part at a time.
using FileParts = std::function<void(const std::function<void(std::string_view part)>& write)>;
void FileReplace(const std::filesystem::path& path, const FileParts& produce);

}  // namespace folivo::host
