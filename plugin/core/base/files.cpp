#include "plugin/core/base/files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/strings.h"

namespace folivo::forms {

namespace fs = std::filesystem;

fs::path PlugInFolderPath(std::string_view subfolder) {
    const fs::path folder = fs::path{PlugInFileName()}.parent_path();
    return folder.empty() || subfolder.empty() ? folder : folder / subfolder;
}

bool FileExists(const fs::path& path) {
    std::error_code unreadable;
    return fs::exists(path, unreadable);
}

std::vector<fs::path> FileFind(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry{folder, error}, end; entry != end; entry.increment(error)) {
        if (StrEqualNoCase(entry->path().extension().native(), extension) && entry->is_regular_file(error)) {
            files.push_back(entry->path());
        }
    }
    std::ranges::sort(files,
                      [](const fs::path& a, const fs::path& b) { return StrCompare(a.native(), b.native()) < 0; });
    return files;
}

std::optional<std::string> FileRead(const fs::path& path) {
    std::error_code error;
    std::ifstream file{path, std::ios::binary};
    if (!file || !fs::is_regular_file(path, error)) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

}  // namespace folivo::forms
