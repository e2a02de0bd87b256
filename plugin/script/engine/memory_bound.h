// The bound on the memory that the process may take while a script runs.
#pragma once

#include <sys/resource.h>

#include <cstddef>

namespace folivo::forms::js {

/// While it lives, the process can have only so much more than it had at `base`, as the engine started, so that an
/// allocation past the bound fails as when memory runs out, and the engine reports it: all scripts together, so
/// that what timers keep from run to run adds up to no more. Array elements, array buffers and strings are not in
/// the collector's heap, and one call may allocate a gigabyte at once. A run that begins with what earlier ones kept
/// near the bound still has a little room, so that a form whose scripts once took too much goes on.
class MemoryBound {
public:
    explicit MemoryBound(size_t base);
    /// The private memory that the process may write to, mapped or not yet touched: what it holds can be no more.
    static size_t ProcessBytes();
    MemoryBound(const MemoryBound&) = delete;
    MemoryBound& operator=(const MemoryBound&) = delete;
    ~MemoryBound();

    /// Whether the process is so close to the bound that the script should be stopped.
    bool isNear() const;

private:
    size_t bound_;
    bool bounded_ = false;
    rlimit outside_{};
};

}  // namespace folivo::forms::js
