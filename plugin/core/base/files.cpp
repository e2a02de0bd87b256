#include "plugin/core/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/strings.h"
#include "sdk/errors.h"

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
    // Straight from the descriptor into one string of the file's size: the settings and script files are read often,
    // and a stream's buffers would copy them twice.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    const ScopeExit closed{[file] { close(file); }};
    std::optional<std::string> bytes;
    if (struct stat status{}; fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace();
        // A file may grow while it is read, or say it is empty as those of /proc do: read until its end.
        std::string& read = *bytes;
        read.resize(static_cast<size_t>(status.st_size) + 1);
        size_t filled = 0;
        while (true) {
            if (filled == read.size()) read.resize(read.size() * 2);
            const ssize_t got = ::read(file, read.data() + filled, read.size() - filled);
            if (got > 0) {
                filled += static_cast<size_t>(got);
            } else if (got == 0 || errno != EINTR) {
                break;
            }
        }
        read.resize(filled);
    }
    return bytes;
}

}  // namespace folivo::forms
