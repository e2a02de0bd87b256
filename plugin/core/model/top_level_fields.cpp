/*
 * Edits a form's Fields array while keeping a rank for each listed dictionary and an index of full
 * names. Lookups first bring these maps up to date, which means a new reading only if the array or
 * its length has changed. An edit made elsewhere that keeps the length goes unnoticed. The name
 * index only suggests candidates; rank and present name decide.
 */
#include "plugin/core/model/top_level_fields.h"

#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_name.h"

namespace folivo::forms {
namespace {

std::optional<std::string> NameOf(ObjHandle element) {
    return TryOr({}, [&] { return FieldDictFullName(element); });
}

}  // namespace

void TopLevelFields::Append(ObjHandle fields, ObjHandle dict) {
    Remove(fields, dict);
    // Asked before the append, which changes the length and would make the maps look outdated.
    const bool mirrored = Mirrors(fields);
    ObjArrayAppend(fields, dict);
    if (mirrored) Note(dict);
}

void TopLevelFields::Remove(ObjHandle fields, ObjHandle dict) {
    if (!ObjIsArray(fields)) return;
    if (!Mirrors(fields)) *this = {};
    ObjArrayRemove(fields, dict);
    ranks_.erase(ObjIdentity(dict));
    length_ = ObjArrayLength(fields);
}

ObjHandle TopLevelFields::FindClaimant(ObjHandle fields, ObjHandle dict, std::string_view fullName) {
    Mirror(fields);
    ObjHandle claimant = RankOf(dict) > 0 ? dict : ObjHandle{};
    for (size_t length = 0; length <= fullName.size(); ++length) {
        // Stops at dots and at the end: "a.b" tries "a", then "a.b".
        if (length < fullName.size() && fullName[length] != '.') continue;
        const std::string name{fullName.substr(0, length)};
        for (auto [each, end] = byName_.equal_range(name); each != end; ++each) {
            // A dictionary that has left the array has rank 0 and cannot win; the name is read
            // again because it may have changed.
            if (RankOf(each->second) > RankOf(claimant) && NameOf(each->second) == name) claimant = each->second;
        }
    }
    return claimant;
}

bool TopLevelFields::Lists(ObjHandle fields, ObjHandle dict) {
    Mirror(fields);
    return RankOf(dict) > 0;
}

void TopLevelFields::Mirror(ObjHandle fields) {
    if (Mirrors(fields)) return;
    *this = {};
    for (const ObjHandle element : ObjElements(fields)) Note(element);
    // Set last, so that a failure while reading leaves no array marked as mirrored.
    fields_ = fields;
}

bool TopLevelFields::Mirrors(ObjHandle fields) const {
    return ObjIdentity(fields) == ObjIdentity(fields_) && ObjArrayLength(fields) == length_;
}

// A dictionary listed twice counts twice in the length and keeps its later rank.
void TopLevelFields::Note(ObjHandle dict) {
    ++length_;
    // Ranked even without a name that can be read: it is listed all the same.
    ranks_[ObjIdentity(dict)] = ++lastRank_;
    if (auto name = NameOf(dict)) byName_.emplace(*std::move(name), dict);
}

// Ranks start at 1, so 0 means not listed.
int64_t TopLevelFields::RankOf(ObjHandle dict) const {
    const auto rank = ranks_.find(ObjIdentity(dict));
    return rank != ranks_.end() ? rank->second : 0;
}

}  // namespace folivo::forms
