#include "plugin/core/base/name_tree.h"

namespace folivo::forms {

std::vector<NameTreeEntry> NameTreeEntries(ModelDoc doc, Atom treeName) {
    std::vector<NameTreeEntry> entries;
    const NameTree tree = ModelDocGetNameTree(doc, treeName);
    if (!ModelNameTreeIsValid(tree)) return entries;
    const ScopedCallback collect{+[](ObjHandle name, ObjHandle value, void* client) {
        static_cast<std::vector<NameTreeEntry>*>(client)->push_back({name, value});
        return true;
    }};
    ModelNameTreeEnum(tree, collect.get(), &entries);
    return entries;
}

}  // namespace folivo::forms
