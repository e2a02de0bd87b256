// Looking into objects.
#include <map>

#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "tests/support/viewer.h"

namespace folivo::test {
namespace {

using namespace forms;

// Stopping at indirect containers keeps the text finite, since references can form cycles, as a
// field's Kids and their Parent do. An indirect number or string still shows its value.
std::string Nested(ObjHandle object) {
    const bool isContainer = ObjIsDict(object) || ObjIsArray(object) || ObjIsStream(object);
    return isContainer && ObjIsIndirect(object) ? "R" : Syntax(object);
}

}  // namespace

ObjHandle At(ObjHandle object, std::string_view path) {
    while (!path.empty()) {
        // Takes the next step off the front of the path, which is what brings the loop to its end:
        // "AP/N" gives "AP", then "N".
        const std::string_view step = *StrBetween(path, "", "/");
        if (ObjIsStream(object)) object = ObjStreamGetDict(object);
        // Only an index below the length counts as an element; any other step is looked up as a
        // key.
        const bool isElement = ObjIsArray(object) && StrToInt(step) < ObjArrayLength(object);
        object = isElement ? ObjArrayGet(object, StrToInt(step)) : ObjDictFind(object, CoreAtomFromString(step));
    }
    return object;
}

// The object asked for is written out even if it is indirect, as only what lies inside goes
// through Nested. A stream shows its dictionary, without its data.
std::string Syntax(ObjHandle object) {
    std::string items;
    const auto add = [&](const std::string& item) { items += (items.empty() ? "" : " ") + item; };
    switch (ObjGetType(object)) {
        case ObjType::Null: return "null";
        case ObjType::Name: return '/' + ObjValueToText(object);
        case ObjType::String: return Literal(ObjGetString(object));
        case ObjType::Stream: return Syntax(ObjStreamGetDict(object));
        case ObjType::Array:
            for (const ObjHandle element : ObjElements(object)) add(Nested(element));
            return '[' + items + ']';
        case ObjType::Dict: {
            // Sorting by key makes the text independent of the order in which the dictionary holds
            // its entries, so tests can compare it as a whole.
            std::map<std::string, std::string> sorted;
            for (const auto& [key, value] : ObjEntries(object)) sorted.emplace(CoreAtomToString(key), Nested(value));
            for (const auto& [key, value] : sorted) add(StrFormat("/%s %s", {key, value}));
            return "<<" + items + ">>";
        }
        default: return ObjValueToText(object);
    }
}

std::string Data(ObjHandle stream) { return ObjIsStream(stream) ? ObjStreamRead(stream, StreamMode::Decoded) : ""; }

}  // namespace folivo::test
