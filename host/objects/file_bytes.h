// The bytes of a document's file, read where they lie on disk, and the writes that add to that file.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace folivo::host {

/// What tells one state of a file on disk from another: which file it is, its size, when its bytes last changed and
/// when its status did. A program can set the first time back; the second, which each write moves on, it cannot.
struct DiskStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    timespec statusChanged{};

    bool operator==(const DiskStamp& other) const {
        const auto same = [](timespec a, timespec b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return device == other.device && inode == other.inode && size == other.size && same(changed, other.changed) &&
               same(statusChanged, other.statusChanged);
    }
};

/// The bytes that a store reads its objects from: a file mapped into memory, or bytes given.
class FileBytes {
public:
    explicit FileBytes(std::string bytes);
    /// Maps the file rather than copying it: only the pages that are read come into memory. Raises as reading a file
    /// does. Should the file shrink while it is mapped, what lay beyond its new end reads as zeros.
    static std::unique_ptr<FileBytes> Map(const std::filesystem::path& path);
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view view() const { return view_; }
    /// Empty for bytes given.
    const std::filesystem::path& path() const { return path_; }
    /// The file's as it was mapped.
    const DiskStamp& stamp() const { return stamp_; }

private:
    FileBytes() = default;

    std::string held_;
    void* mapped_ = nullptr;
    std::string_view view_;
    std::filesystem::path path_;
    DiskStamp stamp_;
};

/// Raises as reading a file does.
DiskStamp StampOf(const std::filesystem::path& path);

/// Writes `bytes` after the end of the file at `path`, in one write, and answers its stamp after. Waits while another
/// that appends so holds the file, and checks it once it is held. Raises
/// kErrFileChanged, writing nothing, when the file is not as `expected`. A write that fails or is cut short is cut
/// back, leaving the file's bytes as they were, and raises as writing a file does; `expected` is then the stamp of the
/// file as cut back, which holds what was read.
DiskStamp FileAppend(const std::filesystem::path& path, DiskStamp& expected, std::string_view bytes);

/// Writes a new file at `target` that holds the file at `source`, which must be as `expected`, and then `bytes`, beside
/// the target and renamed over it. Answers the new file's stamp.
DiskStamp FileCopyAndAppend(const std::filesystem::path& source, const DiskStamp& expected,
                            const std::filesystem::path& target, std::string_view bytes);

}  // namespace folivo::host
