#pragma once

#include <vector>

#include "sdk/document.h"

namespace folivo::forms {

struct NameTreeEntry {
    /// A string.
    ObjHandle name;
    ObjHandle value;
};

/// What the document's name tree of that name holds now, in the tree's order; nothing when there is no such tree.
std::vector<NameTreeEntry> NameTreeEntries(ModelDoc doc, Atom treeName);

}  // namespace folivo::forms
