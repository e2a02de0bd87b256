#include "host/objects/file_bytes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

#include "host/support/files.h"
#include "sdk/errors.h"

namespace folivo::host {
namespace {

/// Where the files are mapped, for the handler of the fault that reading past a file's end raises: a file that another
/// program cuts short while it is open must not bring the viewer down. Written under a lock, read without one.
struct MappedRange {
    std::atomic<uintptr_t> begin{0}, end{0};
};
std::array<MappedRange, 256> gMapped;
std::mutex gMapping;
struct sigaction gEarlierHandler {};

void OnBusFault(int number, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (const MappedRange& range : gMapped) {
        if (address < range.begin.load(std::memory_order_relaxed) || address >= range.end.load()) continue;
        // The page reads as zeros from now on, which no file's syntax takes for anything whole.
        const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        void* start = reinterpret_cast<void*>(address & ~(page - 1));
        if (mmap(start, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) return;
    }
    if (gEarlierHandler.sa_flags & SA_SIGINFO) return gEarlierHandler.sa_sigaction(number, info, context);
    if (gEarlierHandler.sa_handler != SIG_IGN && gEarlierHandler.sa_handler != SIG_DFL) {
        return gEarlierHandler.sa_handler(number);
    }
    // The fault comes again as the instruction runs again, and ends the process as it would have.
    signal(SIGBUS, SIG_DFL);
}

/// Null when every place in the list is taken: the caller reads the file instead.
MappedRange* Register(std::string_view bytes) {
    const std::lock_guard lock{gMapping};
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusFault;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &gEarlierHandler) == 0;
    }();
    if (!installed) return nullptr;
    for (MappedRange& range : gMapped) {
        if (range.end.load() != 0) continue;
        range.begin = reinterpret_cast<uintptr_t>(bytes.data());
        range.end = reinterpret_cast<uintptr_t>(bytes.data() + bytes.size());
        return &range;
    }
    return nullptr;
}

void Unregister(std::string_view bytes) {
    const std::lock_guard lock{gMapping};
    for (MappedRange& range : gMapped) {
        if (range.begin.load() != reinterpret_cast<uintptr_t>(bytes.data())) continue;
        range.end = 0;
        range.begin = 0;
    }
}

DiskStamp StampOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

/// A descriptor for the file, which must be a regular one and as `expected`. With `exclusive`, the file is held
/// against others that ask the same until the descriptor is closed, and checked once it is held.
int OpenAsExpected(const std::filesystem::path& path, int access, const DiskStamp& expected, bool exclusive = false) {
    const int file = Check(open(path.c_str(), access | O_CLOEXEC | O_NONBLOCK), kErrFileOpen);
    int held = 0;
    while (exclusive && (held = flock(file, LOCK_EX)) != 0 && errno == EINTR) {
    }
    struct stat status {};
    if (held != 0 || fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || !(StampOf(status) == expected)) {
        close(file);
        Raise(kErrFileChanged);
    }
    return file;
}

}  // namespace

FileBytes::FileBytes(std::string bytes) : held_(std::move(bytes)), view_(held_) {}

std::unique_ptr<FileBytes> FileBytes::Map(const std::filesystem::path& path) {
    std::unique_ptr<FileBytes> bytes{new FileBytes};
    const int file = Check(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), kErrFileRead);
    const ScopeExit closing{[&] { close(file); }};
    struct stat status {};
    Check(fstat(file, &status), kErrFileRead);
    // A device or a pipe could be read without end.
    if (!S_ISREG(status.st_mode)) Raise(kErrFileOpen);
    bytes->path_ = path;
    bytes->stamp_ = StampOf(status);
    const auto size = static_cast<size_t>(status.st_size);
    void* mapped = size == 0 ? MAP_FAILED : mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    if (mapped != MAP_FAILED) {
        bytes->view_ = {static_cast<const char*>(mapped), size};
        if (Register(bytes->view_)) {
            bytes->mapped_ = mapped;
            return bytes;
        }
        munmap(mapped, size);
    }
    bytes->held_ = FileReadAll(path);
    bytes->view_ = bytes->held_;
    return bytes;
}

FileBytes::~FileBytes() {
    if (!mapped_) return;
    Unregister(view_);
    munmap(mapped_, view_.size());
}

DiskStamp StampOf(const std::filesystem::path& path) {
    struct stat status {};
    Check(stat(path.c_str(), &status), kErrFileRead);
    return StampOf(status);
}

DiskStamp FileAppend(const std::filesystem::path& path, DiskStamp& expected, std::string_view bytes) {
    // As a save that writes a whole file does.
    RemoveAbandonedReplacements(path.parent_path());
    // Held while it is checked and written: two viewers that append at once would write at the same end.
    const int file = OpenAsExpected(path, O_WRONLY, expected, true);
    const ScopeExit closing{[&] { close(file); }};
    // One write, so that a process killed at any moment leaves the old file or the new one.
    const ssize_t written = pwrite(file, bytes.data(), bytes.size(), expected.size);
    if (written != static_cast<ssize_t>(bytes.size())) {
        const int error = written < 0 ? errno : EFBIG;
        if (written > 0) {
            // Cut back, the file holds again the bytes that were read, but its times have moved on: without the new
            // stamp every later save would take the file for one that another program changed.
            struct stat status {};
            if (ftruncate(file, expected.size) != 0 || fstat(file, &status) != 0) Raise(kErrFileWrite);
            expected = StampOf(status);
        }
        errno = error;
        Check(-1, kErrFileWrite);
    }
    Check(fdatasync(file), kErrFileWrite);
    struct stat status {};
    Check(fstat(file, &status), kErrFileWrite);
    return StampOf(status);
}

DiskStamp FileCopyAndAppend(const std::filesystem::path& source, const DiskStamp& expected,
                            const std::filesystem::path& target, std::string_view bytes) {
    const int from = OpenAsExpected(source, O_RDONLY, expected);
    const ScopeExit closing{[&] { close(from); }};
    FileReplace(target, [&](const auto& write) {
        // A part at a time, so that a large file is not held.
        std::string part(size_t{1} << 20, '\0');
        for (off_t at = 0; at < expected.size;) {
            const ssize_t count = Check(pread(from, part.data(), part.size(), at), kErrFileRead);
            if (count == 0) Raise(kErrFileChanged);
            write(std::string_view{part}.substr(0, std::min<off_t>(count, expected.size - at)));
            at += count;
        }
        write(bytes);
    });
    return StampOf(target);
}

}  // namespace folivo::host
