// Failure on demand, so that tests can walk every error path of a plug-in.
#pragma once

#include <cstdint>
#include <string_view>

namespace folivo::host {

class InjectedFailure {
public:
    /// Makes the nth occasion from now on fail, once; 0 for none.
    void Arm(int64_t n) { left_ = n, struck_ = {}; }
    bool IsArmed() const { return left_ > 0; }
    /// Counts an occasion, which `what` names.
    bool IsDue(std::string_view what = {}) {
        if (left_ <= 0 || --left_ > 0) return false;
        struck_ = what;
        return true;
    }
    /// The name of the occasion that failed, once one has.
    std::string_view struck() const { return struck_; }

private:
    int64_t left_ = 0;
    std::string_view struck_;
};

/// A call through one of the host's tables raises kErrGeneral, unless the operation promises not to raise.
inline InjectedFailure gCallFailure;
/// SupMemAlloc or SupMemRealloc answers null.
inline InjectedFailure gAllocationFailure;

}  // namespace folivo::host
