#pragma once

#include <string>
#include <utility>

#include "sdk/host_text.h"

namespace folivo::forms {

/// A file that is removed with its owner, unless it has been handed over.
class TemporaryFile {
public:
    /// A new, empty one.
    TemporaryFile() : path_(SupPathNewTemporary().str()) {}
    /// Takes over a file; the empty path is none.
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(TemporaryFile&& other) noexcept : path_(other.release()) {}
    TemporaryFile& operator=(TemporaryFile other) noexcept {
        path_.swap(other.path_);
        return *this;
    }
    ~TemporaryFile() {
        if (!path_.empty() && SupportTable::IsPresent()) SupFileRemove(path_);
    }

    const std::string& path() const { return path_; }
    /// Leaves the file on disk, and answers its path.
    std::string release() { return std::exchange(path_, {}); }

private:
    std::string path_;
};

}  // namespace folivo::forms
