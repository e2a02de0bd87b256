/*
 * Shortcuts over the object calls. Lookup, NameOf and NumberOf check an object's type first and
 * give an empty result for the wrong kind, so that their results can be passed on unchecked. The
 * builders make direct objects, except that NewDict takes its storage from the caller.
 */
#include <algorithm>
#include <unordered_set>

#include "host/objects/objects.h"

namespace folivo::host {

ObjHandle Lookup(ObjHandle dict, Atom key) { return IsA(dict, ObjType::Dict) ? ObjDictGet(dict, key) : ObjHandle{}; }

Atom NameOf(ObjHandle name) { return IsA(name, ObjType::Name) ? ObjGetName(name) : kNoAtom; }

// An empty result tells a missing or mistyped number from a real 0.
std::optional<Fixed> NumberOf(ObjHandle number) {
    if (!IsA(number, ObjType::Integer) && !IsA(number, ObjType::Real)) return std::nullopt;
    return ObjGetFixed(number);
}

std::vector<ObjHandle> TreeNodes(ObjHandle root) {
    std::vector<ObjHandle> nodes;
    std::unordered_set<uint64_t> seen;
    for (std::vector<ObjHandle> unvisited{root}; !unvisited.empty();) {
        const ObjHandle node = unvisited.back();
        unvisited.pop_back();
        // A node is taken once, so a Kids entry that points back to an ancestor cannot loop.
        if (!IsA(node, ObjType::Dict) || !seen.insert(ObjIdentity(node)).second) continue;
        nodes.push_back(node);
        const std::vector<ObjHandle> kids = ElementsOf(ObjDictGet(node, "Kids"_name));
        // Pushed in reverse, since the last is popped first: Kids [A B] gives A, what is below A,
        // then B.
        unvisited.insert(unvisited.end(), kids.rbegin(), kids.rend());
    }
    return nodes;
}

ObjHandle NewName(ObjDoc doc, Atom name) { return ObjNewName(doc, Storage::Direct, name); }

ObjHandle NewArray(ObjDoc doc, const std::vector<ObjHandle>& elements) {
    const ObjHandle array = ObjNewArray(doc, Storage::Direct);
    for (const ObjHandle element : elements) ObjArrayInsert(array, INT32_MAX, element);
    return array;
}

ObjHandle NewRect(ObjDoc doc, const FixedRect& rect) {
    const auto number = [&](Fixed value) { return ObjNewFixed(doc, Storage::Direct, value); };
    return NewArray(doc, {number(rect.left), number(rect.bottom), number(rect.right), number(rect.top)});
}

ObjHandle NewDict(ObjDoc doc, Storage storage, const std::vector<std::pair<Atom, ObjHandle>>& entries) {
    const ObjHandle dict = ObjNewDict(doc, storage);
    for (const auto& [key, value] : entries) ObjDictPut(dict, key, value);
    return dict;
}

}  // namespace folivo::host
