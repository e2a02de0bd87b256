#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "sdk/objects.h"

namespace folivo::forms {

/// Edits a form's Fields array, and answers who in it has a name without reading the whole array each time.
class TopLevelFields {
public:
    /// Takes the dictionary out first when it is listed already.
    void Append(ObjHandle fields, ObjHandle dict);
    void Remove(ObjHandle fields, ObjHandle dict);

    /// The last element that is `dict` itself, or whose full name is `fullName` or that of a field above it.
    /// Null without one.
    ObjHandle FindClaimant(ObjHandle fields, ObjHandle dict, std::string_view fullName);
    /// Whether the dictionary is an element of the array.
    bool Lists(ObjHandle fields, ObjHandle dict);

private:
    bool Mirrors(ObjHandle fields) const;
    /// Reads the array again when it is not the one that the maps hold for.
    void Mirror(ObjHandle fields);
    void Note(ObjHandle dict);
    int64_t RankOf(ObjHandle dict) const;

    /// The array and the length for which the maps hold.
    ObjHandle fields_;
    int32_t length_ = 0;
    /// Later elements have higher ranks.
    std::unordered_map<uint64_t, int64_t> ranks_;
    int64_t lastRank_ = 0;
    /// Also dictionaries that have since left the array, or changed their names.
    std::unordered_multimap<std::string, ObjHandle> byName_;
};

}  // namespace folivo::forms
