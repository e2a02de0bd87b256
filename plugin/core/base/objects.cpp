#include "plugin/core/base/objects.h"

#include <algorithm>
#include <set>

#include "plugin/core/base/collect.h"
#include "plugin/core/base/decimal_text.h"

namespace folivo::forms {
namespace {

ObjHandle GetOrMake(ObjHandle dict, Atom key, ObjType type, Storage storage) {
    ObjHandle entry = ObjDictGet(dict, key);
    if (ObjGetType(entry) == type) return entry;
    entry = type == ObjType::Dict ? ObjNewDict(ObjGetDoc(dict), storage) : ObjNewArray(ObjGetDoc(dict), storage);
    ObjDictPut(dict, key, entry);
    return entry;
}

bool ScalarsEqual(ObjType type, ObjHandle a, ObjHandle b) {
    switch (type) {
        case ObjType::Integer: return ObjGetInteger(a) == ObjGetInteger(b);
        case ObjType::Real: return ObjGetReal(a) == ObjGetReal(b);
        case ObjType::Boolean: return ObjGetBoolean(a) == ObjGetBoolean(b);
        case ObjType::Name: return ObjGetName(a) == ObjGetName(b);
        case ObjType::String: return ObjGetString(a) == ObjGetString(b);
        default: return false;
    }
}

}  // namespace

Atom ObjNameOf(ObjHandle object) { return ObjIsName(object) ? ObjGetName(object) : kNoAtom; }

ObjHandle ObjDictFind(ObjHandle dict, Atom key) { return ObjIsDict(dict) ? ObjDictGet(dict, key) : ObjHandle{}; }

std::optional<ObjHandle> ObjDictGetTyped(ObjHandle dict, Atom key, ObjType type) {
    std::optional<ObjHandle> found;
    BestEffort([&] {
        const ObjHandle entry = ObjDictFind(dict, key);
        if (ObjGetType(entry) == type) found = entry;
    });
    return found;
}

Atom ObjDictGetName(ObjHandle dict, Atom key) { return ObjNameOf(ObjDictFind(dict, key)); }

std::optional<int32_t> ObjDictGetInteger(ObjHandle dict, Atom key) {
    const auto entry = ObjDictGetTyped(dict, key, ObjType::Integer);
    return entry ? std::optional{ObjGetInteger(*entry)} : std::nullopt;
}

std::optional<Fixed> ObjDictGetFixed(ObjHandle dict, Atom key) {
    const ObjHandle entry = ObjDictFind(dict, key);
    const ObjType type = ObjGetType(entry);
    return type == ObjType::Real || type == ObjType::Integer ? std::optional{ObjGetFixed(entry)} : std::nullopt;
}

std::optional<bool> ObjDictGetBoolean(ObjHandle dict, Atom key) {
    const auto entry = ObjDictGetTyped(dict, key, ObjType::Boolean);
    return entry ? std::optional{ObjGetBoolean(*entry)} : std::nullopt;
}

void ObjDictPutName(ObjHandle dict, Atom key, Atom value) {
    ObjDictPut(dict, key, ObjNewName(ObjGetDoc(dict), Storage::Direct, value));
}

void ObjDictPutInteger(ObjHandle dict, Atom key, int32_t value) {
    ObjDictPut(dict, key, ObjNewInteger(ObjGetDoc(dict), Storage::Direct, value));
}

void ObjDictPutBoolean(ObjHandle dict, Atom key, bool value) {
    ObjDictPut(dict, key, ObjNewBoolean(ObjGetDoc(dict), Storage::Direct, value));
}

void ObjDictPutString(ObjHandle dict, Atom key, std::string_view bytes) {
    ObjDictPut(dict, key, ObjNewString(ObjGetDoc(dict), Storage::Direct, bytes));
}

ObjHandle ObjDictGetArray(ObjHandle dict, Atom key, Storage storage) {
    return GetOrMake(dict, key, ObjType::Array, storage);
}

ObjHandle ObjDictGetDict(ObjHandle dict, Atom key, Storage storage) {
    return GetOrMake(dict, key, ObjType::Dict, storage);
}

std::vector<ObjEntry> ObjEntries(ObjHandle dict) {
    if (!ObjIsDict(dict)) return {};
    return CollectVisits<ObjEntry, Atom, ObjHandle>([&](auto visit, void* client) { ObjEnum(dict, visit, client); });
}

std::vector<ObjHandle> ObjElements(ObjHandle array) {
    std::vector<ObjHandle> elements(ObjIsArray(array) ? ObjArrayLength(array) : 0);
    for (int32_t i = 0; i < std::ssize(elements); ++i) elements[i] = ObjArrayGet(array, i);
    return elements;
}

std::vector<ObjHandle> ObjElementsReversed(ObjHandle array) {
    std::vector<ObjHandle> elements = ObjElements(array);
    std::ranges::reverse(elements);
    return elements;
}

bool ObjArrayHolds(ObjHandle array, ObjHandle element) {
    return std::ranges::any_of(ObjElements(array), [&](ObjHandle each) { return ObjEqual(each, element); });
}

ObjHandle ObjNewNumberArray(ObjDoc doc, const std::vector<Fixed>& numbers) {
    const ObjHandle array = ObjNewArray(doc, Storage::Direct);
    for (const Fixed number : numbers) ObjArrayAppend(array, ObjNewFixed(doc, Storage::Direct, number));
    return array;
}

std::string StreamReadAndClose(Stream stream) {
    const ScopeExit closing{[&] { SupStreamClose(stream); }};
    std::string bytes;
    char block[4096];
    while (const size_t count = SupStreamRead(stream, block, sizeof block)) bytes.append(block, count);
    return bytes;
}

std::string ObjStreamRead(ObjHandle stream, StreamMode mode) { return StreamReadAndClose(ObjStreamOpen(stream, mode)); }

ObjHandle ObjNewStreamFromBytes(ObjDoc doc, std::string_view bytes, ObjHandle attributes, bool encode) {
    const Stream data = SupStreamFromMemory(bytes);
    const ScopeExit closing{[&] { SupStreamClose(data); }};
    return ObjNewStream(doc, data, attributes, encode);
}

std::string ObjValueToText(ObjHandle object) {
    switch (ObjGetType(object)) {
        case ObjType::Integer: return std::to_string(ObjGetInteger(object));
        case ObjType::Real: return ShortestDecimalText(ObjGetReal(object));
        case ObjType::Boolean: return ObjGetBoolean(object) ? "true" : "false";
        case ObjType::Name: return std::string{CoreAtomToString(ObjGetName(object))};
        case ObjType::String: return std::string{ObjGetString(object)};
        default: return {};
    }
}

bool ObjEqualDeep(ObjHandle a, ObjHandle b) {
    std::set<std::pair<uint64_t, uint64_t>> arraysMet;
    for (std::vector<std::pair<ObjHandle, ObjHandle>> pairs{{a, b}}; !pairs.empty();) {
        const auto [left, right] = pairs.back();
        pairs.pop_back();
        if (ObjEqual(left, right)) continue;
        const ObjType type = ObjGetType(left);
        if (type != ObjGetType(right)) return false;
        if (type != ObjType::Array) {
            if (!ScalarsEqual(type, left, right)) return false;
        } else if (arraysMet.emplace(ObjIdentity(left), ObjIdentity(right)).second) {
            const int32_t length = ObjArrayLength(left);
            if (length != ObjArrayLength(right)) return false;
            for (int32_t i = 0; i < length; ++i) pairs.emplace_back(ObjArrayGet(left, i), ObjArrayGet(right, i));
        }
    }
    return true;
}

}  // namespace folivo::forms
