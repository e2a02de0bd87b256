#include "host/support/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "sdk/errors.h"

namespace folivo::host {
namespace {

void WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) bytes.remove_prefix(Check(write(file, bytes.data(), bytes.size()), kErrFileWrite));
}

class DiskFile final : public OpenFile {
public:
    DiskFile(std::string path, int descriptor) : OpenFile(std::move(path)), descriptor_(descriptor) {}
    ~DiskFile() override { close(descriptor_); }

    size_t Read(std::span<char> buffer) override {
        return Check(read(descriptor_, buffer.data(), buffer.size()), kErrFileRead);
    }
    void Write(std::string_view bytes) override { WriteAll(descriptor_, bytes); }
    void EndHere() override {
        if (Size() > Position()) Check(ftruncate(descriptor_, Position()), kErrFileWrite);
    }
    int64_t Position() override { return Check(lseek(descriptor_, 0, SEEK_CUR), kErrFileRead); }
    void Seek(int64_t position) override { Check(lseek(descriptor_, position, SEEK_SET), kErrBadArgument); }
    int64_t Size() override {
        struct stat status {};
        Check(fstat(descriptor_, &status), kErrFileRead);
        return status.st_size;
    }

private:
    int descriptor_;
};

/// A descriptor for reading an existing regular file. A device or a pipe could be read without end, and a FIFO would
/// not even open until something wrote to it, so those and folders are refused as files that cannot be opened: the
/// answer is -1, with errno set to ENXIO for them. `status` is the file's as it was opened.
int OpenToRead(const std::string& path, struct stat& status) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return file;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(file, F_SETFL, 0) != 0) {
        close(file);
        errno = ENXIO;
        return -1;
    }
    return file;
}

/// A descriptor for writing. A FIFO or a socket would hold the viewer until something read all that is written, and
/// are refused as OpenToRead refuses them; a device such as /dev/full is written as a file.
int OpenToWrite(const std::string& path, int access, FileModes mode) {
    const int flags = access | O_CLOEXEC | O_NONBLOCK | (mode.has(FileMode::Create) ? O_CREAT : 0);
    const int file = open(path.c_str(), flags, 0666);
    if (file < 0) return file;
    struct stat status {};
    if (fstat(file, &status) != 0 || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) ||
        fcntl(file, F_SETFL, 0) != 0) {
        close(file);
        errno = ENXIO;
        return -1;
    }
    return file;
}

/// A save writes beside its file under this name and six more bytes, with the file locked until it is renamed.
constexpr std::string_view kReplacementPrefix = ".folivo-";
/// A file younger than this may be one that a save has only just made, and not yet locked.
constexpr std::chrono::seconds kReplacementAge{2};

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
}  // namespace

void RemoveAbandonedReplacements(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator{folder, error}) {
        const std::string name = entry.path().filename();
        if (name.size() != kReplacementPrefix.size() + 6 || !name.starts_with(kReplacementPrefix)) continue;
        const int file = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (file < 0) continue;
        const ScopeExit closing{[&] { close(file); }};
        struct stat status {};
        if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) continue;
        const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(status.st_mtime);
        if (age >= kReplacementAge && flock(file, LOCK_EX | LOCK_NB) == 0) unlink(entry.path().c_str());
    }
}

void RaiseForErrno(ErrorCode otherwise) {
    switch (errno) {
        case ENOENT:
        case ENOTDIR: Raise(kErrFileNotFound);
        case EACCES:
        case EPERM:
        case EROFS: Raise(kErrFileAccess);
        case ENOSPC:
        case EDQUOT:
        case EFBIG: Raise(kErrDiskFull);
        case ENXIO: Raise(kErrFileOpen);
        default: Raise(otherwise);
    }
}

std::unique_ptr<OpenFile> DiskFileOpen(std::string_view path, FileModes mode) {
    const int access = !mode.has(FileMode::Write) ? O_RDONLY : mode.has(FileMode::Read) ? O_RDWR : O_WRONLY;
    const std::string name{path};
    struct stat status {};
    const int file = access == O_RDONLY ? OpenToRead(name, status) : OpenToWrite(name, access, mode);
    return file >= 0 ? std::make_unique<DiskFile>(name, file) : nullptr;
}

std::string FileReadAll(const std::filesystem::path& path) {
    struct stat status {};
    const int file = Check(OpenToRead(path, status), kErrFileRead);
    const ScopeExit closing{[&] { close(file); }};
    std::string bytes;
    // As large as the file is now, so that a large one is not copied as it grows; it may still grow.
    bytes.reserve(static_cast<size_t>(status.st_size));
    char block[1 << 16];
    while (const ssize_t count = Check(read(file, block, sizeof block), kErrFileRead)) bytes.append(block, count);
    return bytes;
}

void FileReplace(const std::filesystem::path& path, std::string_view bytes) {
    FileReplace(path, [bytes](const auto& write) { write(bytes); });
}

void FileReplace(const std::filesystem::path& path, const FileParts& produce) {
    std::error_code unresolved;
    std::filesystem::path target = std::filesystem::canonical(path, unresolved);
    if (unresolved) target = path;

    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) Raise(kErrFileWrite);
    if (exists) Check(access(target.c_str(), W_OK), kErrFileWrite);

    RemoveAbandonedReplacements(target.parent_path());
    std::string temporary = target.parent_path() / (std::string{kReplacementPrefix} + "XXXXXX");
    const int file = Check(mkostemp(temporary.data(), O_CLOEXEC), kErrFileWrite);
    const ScopeExit closing{[&] { close(file); }};
    flock(file, LOCK_EX);
    const OnFailure removing{[&] { unlink(temporary.c_str()); }};

    produce([file](std::string_view part) { WriteAll(file, part); });
    Check(fchmod(file, exists ? old.st_mode & ALLPERMS : NewFileMode()), kErrFileWrite);
    Check(fsync(file), kErrFileWrite);
    Check(rename(temporary.c_str(), target.c_str()), kErrFileWrite);
}

}  // namespace folivo::host
