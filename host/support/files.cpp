#include "host/support/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sdk/errors.h"

namespace folivo::host {
namespace {

/// Raises for a system call that answered -1.
template <class Result>
Result Check(Result result, ErrorCode otherwise) {
    if (result >= 0) return result;
    switch (errno) {
        case ENOENT:
        case ENOTDIR: Raise(kErrFileNotFound);
        case EACCES:
        case EPERM:
        case EROFS: Raise(kErrFileAccess);
        case ENOSPC:
        case EDQUOT:
        case EFBIG: Raise(kErrDiskFull);
        default: Raise(otherwise);
    }
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string FileReadAll(const std::filesystem::path& path) {
    const int file = Check(open(path.c_str(), O_RDONLY | O_CLOEXEC), kErrFileRead);
    const ScopeExit closing{[&] { close(file); }};
    std::string bytes;
    char block[1 << 16];
    while (const ssize_t count = Check(read(file, block, sizeof block), kErrFileRead)) bytes.append(block, count);
    return bytes;
}

void FileReplace(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code unresolved;
    std::filesystem::path target = std::filesystem::canonical(path, unresolved);
    if (unresolved) target = path;

    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) Raise(kErrFileWrite);
    if (exists) Check(access(target.c_str(), W_OK), kErrFileWrite);

    std::string temporary = target.parent_path() / ".folivo-XXXXXX";
    const int file = Check(mkostemp(temporary.data(), O_CLOEXEC), kErrFileWrite);
    const ScopeExit closing{[&] { close(file); }};
    const OnFailure removing{[&] { unlink(temporary.c_str()); }};

    while (!bytes.empty()) bytes.remove_prefix(Check(write(file, bytes.data(), bytes.size()), kErrFileWrite));
    Check(fchmod(file, exists ? old.st_mode & ALLPERMS : NewFileMode()), kErrFileWrite);
    Check(fsync(file), kErrFileWrite);
    Check(rename(temporary.c_str(), target.c_str()), kErrFileWrite);
}

}  // namespace folivo::host
