#include "plugin/core/base/name_tree.h"

#include "plugin/core/base/collect.h"

namespace folivo::forms {

std::vector<NameTreeEntry> NameTreeEntries(ModelDoc doc, Atom treeName) {
    const NameTree tree = ModelDocGetNameTree(doc, treeName);
    if (!ModelNameTreeIsValid(tree)) return {};
    return CollectVisits<NameTreeEntry, ObjHandle, ObjHandle>(
        [&](auto visit, void* client) { ModelNameTreeEnum(tree, visit, client); });
}

}  // namespace folivo::forms
