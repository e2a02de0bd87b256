// Paths, and the folder for temporary files.
#include <unistd.h>

#include <filesystem>

#include "host/support/addresses.h"
#include "host/support/support.h"

namespace folivo::host {
namespace {

namespace fs = std::filesystem;

bool IsOnDisk(std::string_view path) { return path.starts_with('/'); }

/// Nobody else can enter it. It goes with the program, unless a file in it was meant to stay.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        path_ = fs::absolute(fs::temp_directory_path(error) / "folivo-XXXXXX", error);
        if (error || !mkdtemp(path_.data())) Raise(kErrFileWrite);
    }
    ~PrivateFolder() { rmdir(path_.c_str()); }

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

HostText SupPathFromPlatformName(std::string_view name) {
    std::error_code error;
    return HostText{fs::absolute(name, error).native()};
}

HostText SupPathFromText(std::string_view text, std::string_view base) {
    if (text.empty() || text.find('\0') != text.npos) return {};
    if (IsAddress(text) || IsAddress(base)) return HostText{ResolveAddress(base, text)};
    std::error_code error;
    const fs::path path = fs::absolute(fs::path{base}.parent_path() / text, error).lexically_normal();
    return fs::exists(path, error) ? HostText{path.native()} : HostText{};
}

HostText SupPathToText(std::string_view path, std::string_view base) {
    if (!IsOnDisk(path) || !IsOnDisk(base)) return HostText{path};
    const fs::path folder = fs::path{base}.lexically_normal().parent_path();
    const std::string relative = fs::path{path}.lexically_normal().lexically_relative(folder);
    // A colon in the first name would read as the end of a scheme.
    return HostText{IsAddress(relative) ? "./" + relative : relative};
}

HostText SupPathNewTemporary() {
    static const PrivateFolder folder;
    static uint64_t count = 0;
    HostText path{folder.path() + "/form" + std::to_string(++count)};
    const File file = SupFileOpen(path, {FileMode::Write, FileMode::Create});
    if (!file) Raise(kErrFileWrite);
    SupFileClose(file);
    return path;
}

}  // namespace folivo::host
