// Whole files. Paths are native bytes. Both raise one of the kErrFile codes, or kErrDiskFull.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace folivo::host {

std::string FileReadAll(const std::filesystem::path& path);

/// Writes beside the target, syncs and renames, so that the path holds the old file or the new one at every
/// moment. A file that exists keeps its mode, and a link keeps pointing at it.
void FileReplace(const std::filesystem::path& path, std::string_view bytes);

}  // namespace folivo::host
