#include "plugin/core/model/node.h"

#include <algorithm>
#include <ranges>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"

namespace folivo::forms {
namespace {

uint32_t FieldNameHash(std::string_view name) {
    if (name.size() == 1) return 8 * static_cast<signed char>(name[0]) + 1;
    uint32_t hash = 0;
    for (const signed char byte : name) hash = 31 * hash + byte;
    return hash;
}

/// The ways a file may hold the characters of a name, its own bytes first: PDFDocEncoding, UTF-16 and the host
/// encoding, each where it has all of them.
std::vector<std::string> NameSpellings(std::string_view name) {
    std::vector<std::string> spellings{std::string{name}};
    const TextStr text{name, Encoding::PdfText};
    for (const Encoding encoding : {Encoding::PdfDoc, Encoding::Utf16, Encoding::Host}) {
        const std::optional<TextStr> spelled = TextStrConvertExactly(text, encoding);
        if (spelled && std::ranges::find(spellings, spelled->bytes()) == spellings.end()) {
            spellings.emplace_back(spelled->bytes());
        }
    }
    return spellings;
}

/// Counts for all documents together, so that a stamp never comes back.
uint64_t NewStamp() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

bool DictIsWidget(ObjHandle dict) { return ObjDictGetName(dict, key::Subtype) == key::Widget; }

void FieldNodeForget(FieldNode handle) {
    if (Node* node = Node::Find(handle)) node->index.Erase(*node);
}

Node& Node::Field() { return HasNameOf(parent) ? parent->Field() : *this; }

void Node::SetParent(Node* node) {
    if (parent == node) return;
    if (node) node->kids.push_back(this);
    if (parent) std::erase(parent->kids, this);
    parent = node;
    if (parent && !HasNameOf(parent)) parent->state.set(NodeState::NotTerminal);
    index.stamp = NewStamp();
}

FieldIndex::Bucket& FieldIndex::BucketOf(std::string_view fullName) {
    return buckets_[FieldNameHash(fullName) % kBucketCount];
}

Node& FieldIndex::Insert(std::string_view fullName, ObjHandle dict) {
    const bool hasKids = ObjDictHasKey(dict, key::Kids);
    NameEntry& entry = byName_.FindOrInsert(fullName, BucketOf(fullName));
    Node& node = *(byDict_[ObjIdentity(dict)] = std::make_unique<Node>(*this, entry, dict));
    entry.nodes.insert(hasKids ? entry.nodes.begin() : entry.nodes.end(), &node);
    if (entry.nodes.front() == &node) byName_.SetFirst(entry, node.handle());
    stamp = NewStamp();
    return node;
}

void FieldIndex::Erase(Node& node) {
    node.SetParent(nullptr);
    for (Node* kid : node.kids) kid->parent = nullptr;
    NameEntry& entry = node.entry;
    const bool wasFirst = entry.nodes.front() == &node;
    std::erase(entry.nodes, &node);
    byDict_.erase(ObjIdentity(node.dict));
    if (entry.nodes.empty()) {
        BucketOf(entry.name).erase(byName_.Erase(entry));
    } else if (wasFirst) {
        byName_.SetFirst(entry, entry.nodes.front()->handle());
    }
    stamp = NewStamp();
}

void FieldIndex::Clear() {
    byDict_.clear();
    byName_.Clear();
    for (Bucket& bucket : buckets_) bucket.clear();
    topLevel = {};
    built = passedOver = false;
    stamp = NewStamp();
}

FieldNode FieldIndex::FirstOfText(std::string_view fullName) const {
    if (!usable) return nullptr;
    // The exact bytes win, and they are nearly always what is asked for: the other spellings are made only after.
    if (const FieldNode node = byName_.FirstOf(fullName)) return node;
    for (const std::string& spelling : NameSpellings(fullName) | std::views::drop(1)) {
        if (const FieldNode node = byName_.FirstOf(spelling)) return node;
    }
    return nullptr;
}

Node* FieldIndex::OfDict(ObjHandle dict) const {
    const auto node = byDict_.find(ObjIdentity(dict));
    return usable && node != byDict_.end() ? node->second.get() : nullptr;
}

std::vector<FieldNode> FieldIndex::List(bool leavesOnly, bool firstOfNameOnly) const {
    std::vector<FieldNode> nodes;
    for (auto bucket = buckets_.rbegin(); usable && bucket != buckets_.rend(); ++bucket) {
        for (const NameEntry& entry : *bucket) {
            for (const Node* node : entry.nodes) {
                if (leavesOnly && !node->kids.empty()) continue;
                nodes.push_back(node->handle());
                if (firstOfNameOnly) break;
            }
        }
    }
    return nodes;
}

}  // namespace folivo::forms
