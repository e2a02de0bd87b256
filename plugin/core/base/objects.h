// Conveniences over the host's object table. Files hold anything, so the readers here take any object, and
// answer nothing for one of the wrong type where the table would raise.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "sdk/objects.h"

namespace folivo::forms {

inline bool ObjIsNull(ObjHandle object) { return ObjGetType(object) == ObjType::Null; }
inline bool ObjIsName(ObjHandle object) { return ObjGetType(object) == ObjType::Name; }
inline bool ObjIsString(ObjHandle object) { return ObjGetType(object) == ObjType::String; }
inline bool ObjIsDict(ObjHandle object) { return ObjGetType(object) == ObjType::Dict; }
inline bool ObjIsArray(ObjHandle object) { return ObjGetType(object) == ObjType::Array; }
inline bool ObjIsStream(ObjHandle object) { return ObjGetType(object) == ObjType::Stream; }

/// The atom of a name; kNoAtom for any other object.
Atom ObjNameOf(ObjHandle object);
/// The entry; null when `dict` is no dictionary.
ObjHandle ObjDictFind(ObjHandle dict, Atom key);

/// The entry when it has that type. Never raises.
std::optional<ObjHandle> ObjDictGetTyped(ObjHandle dict, Atom key, ObjType type);
/// kNoAtom unless the entry is a name.
Atom ObjDictGetName(ObjHandle dict, Atom key);
/// Nothing for a real.
std::optional<int32_t> ObjDictGetInteger(ObjHandle dict, Atom key);
/// Of an integer too.
std::optional<Fixed> ObjDictGetFixed(ObjHandle dict, Atom key);
std::optional<bool> ObjDictGetBoolean(ObjHandle dict, Atom key);

// Each puts a new direct object.
void ObjDictPutName(ObjHandle dict, Atom key, Atom value);
void ObjDictPutInteger(ObjHandle dict, Atom key, int32_t value);
void ObjDictPutBoolean(ObjHandle dict, Atom key, bool value);
void ObjDictPutString(ObjHandle dict, Atom key, std::string_view bytes);

/// The array under the key. Anything else there is replaced by a new, empty one.
ObjHandle ObjDictGetArray(ObjHandle dict, Atom key, Storage storage = Storage::Direct);
/// The dictionary under the key. Anything else there is replaced by a new, empty one.
ObjHandle ObjDictGetDict(ObjHandle dict, Atom key, Storage storage);
inline ObjHandle ObjDictGetDirectDict(ObjHandle dict, Atom key) { return ObjDictGetDict(dict, key, Storage::Direct); }

struct ObjEntry {
    Atom key;
    ObjHandle value;
};
/// What a dictionary holds now, in the host's order; empty for any other object.
std::vector<ObjEntry> ObjEntries(ObjHandle dict);
inline size_t ObjDictCount(ObjHandle dict) { return ObjEntries(dict).size(); }

/// What an array holds now; empty for any other object.
std::vector<ObjHandle> ObjElements(ObjHandle array);
/// The same from the last to the first.
std::vector<ObjHandle> ObjElementsReversed(ObjHandle array);
/// Whether the array holds that very object (as ObjEqual sees it); false for anything but an array.
bool ObjArrayHolds(ObjHandle array, ObjHandle element);
inline void ObjArrayAppend(ObjHandle array, ObjHandle value) { ObjArrayInsert(array, INT32_MAX, value); }
/// A new direct array of reals.
ObjHandle ObjNewNumberArray(ObjDoc doc, const std::vector<Fixed>& numbers);

/// All that is left of a stream, which is then closed.
std::string StreamReadAndClose(Stream stream);
/// A stream object's data.
std::string ObjStreamRead(ObjHandle stream, StreamMode mode);
/// ObjNewStream over bytes.
ObjHandle ObjNewStreamFromBytes(ObjDoc doc, std::string_view bytes, ObjHandle attributes, bool encode);

/// A number as decimals, "true" or "false", a name's text or a string's bytes; empty for any other object.
std::string ObjValueToText(ObjHandle object);
/// Whether the objects are the same one, or equal scalars, or arrays of elements that are equal in this sense.
bool ObjEqualDeep(ObjHandle a, ObjHandle b);

/// The objects that a walk has met: the guard against cycles.
class ObjVisited {
public:
    /// Notes the object, and answers whether it is new.
    bool FirstVisit(ObjHandle object) { return seen_.insert(ObjIdentity(object)).second; }
    bool contains(ObjHandle object) const { return seen_.contains(ObjIdentity(object)); }
    void erase(ObjHandle object) { seen_.erase(ObjIdentity(object)); }
    size_t size() const { return seen_.size(); }

private:
    std::unordered_set<uint64_t> seen_;
};

}  // namespace folivo::forms
