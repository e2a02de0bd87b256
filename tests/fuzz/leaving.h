// What leaves the process: the connections that it opens and the programs that it starts.
#pragma once

#include <filesystem>
#include <string>

namespace folivo::test {

/// While it lives, notes each connection that the process opens and each program that it, or a process that it made,
/// starts, a line each, in a file: the calls of the C library are taken here first, noted and passed on.
class LeavingWatch {
public:
    explicit LeavingWatch(const std::filesystem::path& notes);
    ~LeavingWatch();

    /// What has been noted so far.
    std::string Seen() const;

private:
    std::filesystem::path notes_;
};

}  // namespace folivo::test
