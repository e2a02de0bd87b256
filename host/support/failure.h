// Failure on demand, so that tests can walk every error path of a plug-in.
#pragma once

#include <cstdint>

namespace folivo::host {

class InjectedFailure {
public:
    /// Makes the nth occasion from now on fail, once; 0 for none.
    void Arm(int64_t n) { left_ = n; }
    bool IsArmed() const { return left_ > 0; }
    /// Counts an occasion.
    bool IsDue() { return left_ > 0 && --left_ == 0; }

private:
    int64_t left_ = 0;
};

/// A call through one of the host's tables raises kErrGeneral, unless the operation promises not to raise.
inline InjectedFailure gCallFailure;
/// SupMemAlloc or SupMemRealloc answers null.
inline InjectedFailure gAllocationFailure;

}  // namespace folivo::host
