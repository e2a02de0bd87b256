// What a File handle stands for.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "sdk/support.h"
#include "sdk/tracked.h"

namespace folivo::host {

/// Whoever holds the handle owns the file, until SupFileClose. What a kind of file cannot do raises.
class OpenFile : public Tracked<OpenFile, File> {
public:
    explicit OpenFile(std::string path) : path_(std::move(path)) {}
    virtual ~OpenFile() = default;

    const std::string& path() const { return path_; }

    virtual void Close() { delete this; }
    virtual size_t Read(std::span<char>) { Raise(kErrFileRead); }
    virtual void Write(std::string_view) { Raise(kErrFileWrite); }
    /// Drops what lies beyond the position.
    virtual void EndHere() {}
    virtual int64_t Position() { Raise(kErrBadArgument); }
    virtual void Seek(int64_t) { Raise(kErrBadArgument); }
    virtual int64_t Size() { Raise(kErrBadArgument); }

protected:
    void SetPath(std::string_view path) { path_ = path; }

private:
    std::string path_;
};

/// The file system of a web browser that shows the viewer's documents, if one does: it opens addresses.
inline std::function<std::unique_ptr<OpenFile>(std::string_view address, FileModes mode)> gBrowserFileSystem;

}  // namespace folivo::host
