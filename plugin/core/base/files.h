// The plug-in's own place on disk, and plain files. Paths are native bytes. Nothing here raises.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace folivo::forms {

/// The folder that holds the plug-in's file, or a folder in it; empty when the host did not name the file.
std::filesystem::path PlugInFolderPath(std::string_view subfolder = {});

bool FileExists(const std::filesystem::path& path);
/// The files in a folder whose extension is `extension` (such as ".js") in any case, in the order of StrCompare.
std::vector<std::filesystem::path> FileFind(const std::filesystem::path& folder, std::string_view extension);
/// Nothing when the file cannot be read.
std::optional<std::string> FileRead(const std::filesystem::path& path);

}  // namespace folivo::forms
