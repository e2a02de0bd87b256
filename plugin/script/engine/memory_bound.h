// The bound on the memory that the process may take while a script runs.
#pragma once

#include <sys/resource.h>

#include <cstddef>

namespace folivo::forms::js {

/// While it lives, the process can have only so much more than it had, so that an allocation past the bound fails as
/// when memory runs out, and the engine reports it. Array elements, array buffers and strings are not in the
/// collector's heap, and one call may allocate a gigabyte at once.
class MemoryBound {
public:
    MemoryBound();
    MemoryBound(const MemoryBound&) = delete;
    MemoryBound& operator=(const MemoryBound&) = delete;
    ~MemoryBound();

    /// Whether the process is so close to the bound that the script should be stopped.
    bool isNear() const;

private:
    size_t base_;
    rlimit outside_{};
};

}  // namespace folivo::forms::js
