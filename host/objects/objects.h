// The host's side of the object table, and the shorthand that the rest of the host reads objects with.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/support/support.h"
#include "sdk/objects.h"

namespace folivo::host {

#define TABLE_OPS "sdk/ops/objects.def"
#define TABLE_VISIT VisitObjectTable
#include "sdk/serve_table.inc"

/// A name written in the code, as the template argument of "Kids"_name.
template <size_t kSize>
struct NameLiteral {
    constexpr NameLiteral(const char (&literal)[kSize]) { std::copy_n(literal, kSize, text); }
    constexpr std::string_view view() const { return {text, kSize - 1}; }
    char text[kSize];
};

template <NameLiteral kName>
Atom operator""_name();

/// Makes the atom of each literal that the code writes as the program starts, before any file's names: no atom that
/// the code keeps is among those that a file brought (AtomsForgetSince).
template <NameLiteral kName>
inline const Atom kNameAtStart = operator""_name<kName>();

/// The atom of a name: "Kids"_name. Atoms live as long as the host, so each literal asks for its atom once.
template <NameLiteral kName>
Atom operator""_name() {
    static const Atom atom = CoreAtomFromString(kName.view());
    (void)&kNameAtStart<kName>;
    return atom;
}

inline bool IsA(ObjHandle object, ObjType type) { return ObjGetType(object) == type; }

// Files hold anything, so these take any object and answer null, kNoAtom or nothing for one of the wrong type.
ObjHandle Lookup(ObjHandle dict, Atom key);
Atom NameOf(ObjHandle name);
std::optional<Fixed> NumberOf(ObjHandle number);
std::vector<ObjHandle> ElementsOf(ObjHandle array);
std::vector<std::pair<Atom, ObjHandle>> EntriesOf(ObjHandle dict);
/// The dictionaries that Kids lead to from `root`, that one included: depth first, each once.
std::vector<ObjHandle> TreeNodes(ObjHandle root);
/// With its corners in order.
std::optional<FixedRect> RectOf(ObjHandle array);

ObjHandle NewName(ObjDoc doc, Atom name);
ObjHandle NewArray(ObjDoc doc, const std::vector<ObjHandle>& elements);
ObjHandle NewRect(ObjDoc doc, const FixedRect& rect);
ObjHandle NewDict(ObjDoc doc, Storage storage, const std::vector<std::pair<Atom, ObjHandle>>& entries);
/// An indirect stream of bytes as stored.
ObjHandle NewStream(ObjDoc doc, std::string bytes, ObjHandle attributes);

}  // namespace folivo::host
