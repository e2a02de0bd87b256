#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "sdk/objects.h"

namespace folivo::host {

/// Copies objects, with all that they reach, into a store. What is shared stays shared, also between calls.
class Copier {
public:
    /// Answers true for an indirect object that is to read as null in the copy.
    using Filter = std::function<bool(ObjHandle object)>;

    Copier(ObjDoc target, Filter leaveOut) : target_(target), leaveOut_(std::move(leaveOut)) {}

    ObjHandle Copy(ObjHandle source);

private:
    /// The copy of a scalar, or a container still to be filled.
    ObjHandle Begin(ObjHandle source);
    ObjHandle NewLike(ObjHandle source);

    ObjDoc target_;
    Filter leaveOut_;
    std::unordered_map<uint64_t, ObjHandle> copies_;
    std::vector<std::pair<ObjHandle, ObjHandle>> unfilled_;
};

}  // namespace folivo::host
