// Name trees. Any shape is read; a tree that changes is written as one sorted leaf.
#include <algorithm>

#include "host/document/document.h"

namespace folivo::host {
namespace {

struct Entry {
    ObjHandle key;
    ObjHandle value;

    std::string_view text() const { return ObjGetString(key); }
};

// Raises for a tree that is no dictionary, and so do the get, put, remove and enumerate calls
// built on it. Pairs whose key is not a string are skipped, and are therefore lost when the tree
// is next written.
std::vector<Entry> ReadEntries(NameTree tree) {
    if (!ModelNameTreeIsValid(tree)) Raise(kErrBadArgument);
    std::vector<Entry> entries;
    for (const auto& [key, value] : TreeEntries(tree.object, "Names"_name)) {
        if (IsA(key, ObjType::String)) entries.push_back({key, value});
    }
    return entries;
}

void WriteEntries(NameTree tree, std::vector<Entry> entries) {
    // Sorted by the bytes of the keys; being stable, the sort keeps duplicates in the order they
    // were read.
    std::ranges::stable_sort(entries, {}, &Entry::text);
    std::vector<ObjHandle> names;
    for (const Entry& entry : entries) names.insert(names.end(), {entry.key, entry.value});
    ObjDictPut(tree.object, "Names"_name, NewArray(ObjGetDoc(tree.object), names));
    // A root with Names must not have Kids as well, or readers would find the old entries beside
    // the new.
    ObjDictRemove(tree.object, "Kids"_name);
}

// Removes every duplicate of the key, and tells whether there was anything to remove.
bool Erase(std::vector<Entry>& entries, std::string_view key) {
    return std::erase_if(entries, [&](const Entry& entry) { return entry.text() == key; }) > 0;
}

// An entry of another type is replaced by an empty dictionary, not only a missing one.
ObjHandle EnsureDict(ObjHandle dict, Atom key) {
    if (!IsA(ObjDictGet(dict, key), ObjType::Dict))
        ObjDictPut(dict, key, ObjNewDict(ObjGetDoc(dict), Storage::Indirect));
    return ObjDictGet(dict, key);
}

}  // namespace

std::vector<std::pair<ObjHandle, ObjHandle>> TreeEntries(ObjHandle root, Atom leafKey) {
    std::vector<std::pair<ObjHandle, ObjHandle>> entries;
    for (const ObjHandle node : TreeNodes(root)) {
        const std::vector<ObjHandle> leaf = ElementsOf(ObjDictGet(node, leafKey));
        // Stops before a last key without a value: five elements give the pairs 0,1 and 2,3.
        for (size_t i = 0; i + 1 < leaf.size(); i += 2) entries.emplace_back(leaf[i], leaf[i + 1]);
    }
    return entries;
}

NameTree ModelDocGetNameTree(ModelDoc doc, Atom name) {
    return {Lookup(Lookup(Document::From(doc).store().Root(), "Names"_name), name)};
}

NameTree ModelDocCreateNameTree(ModelDoc doc, Atom name) {
    const NameTree tree{EnsureDict(EnsureDict(Document::From(doc).store().Root(), "Names"_name), name)};
    // Gives a new tree an empty Names array; a dictionary that already has entries is left alone.
    if (EntriesOf(tree.object).empty()) WriteEntries(tree, {});
    return tree;
}

bool ModelNameTreeIsValid(NameTree tree) { return IsA(tree.object, ObjType::Dict); }

ObjHandle ModelNameTreeGet(NameTree tree, std::string_view key) {
    const std::vector<Entry> entries = ReadEntries(tree);
    // A linear search, because a tree from a file need not be sorted. The first of several
    // duplicates is found.
    const auto found = std::ranges::find(entries, key, &Entry::text);
    return found != entries.end() ? found->value : ObjHandle{};
}

void ModelNameTreePut(NameTree tree, ObjHandle key, ObjHandle value) {
    std::vector<Entry> entries = ReadEntries(tree);
    Erase(entries, ObjGetString(key));
    entries.push_back({key, value});
    WriteEntries(tree, std::move(entries));
}

void ModelNameTreeRemove(NameTree tree, std::string_view key) {
    std::vector<Entry> entries = ReadEntries(tree);
    // A key that is absent leaves the tree in its old shape, without a rewrite.
    if (Erase(entries, key)) WriteEntries(tree, std::move(entries));
}

void ModelNameTreeEnum(NameTree tree, NameTreeEnumProc visit, void* client) {
    // Walks a list read beforehand, so `visit` may change the tree but still sees the entries as
    // they were at the start.
    for (const Entry& entry : ReadEntries(tree)) {
        if (!visit(entry.key, entry.value, client)) return;
    }
}

}  // namespace folivo::host
