// The records behind FieldNode, for the model's own files. A Node* is good only until the next call that can reach
// a listener; across one, hold its handle.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <unordered_map>

#include "plugin/core/model/field_node.h"
#include "plugin/core/model/name_table.h"
#include "plugin/core/model/top_level_fields.h"
#include "sdk/tracked.h"

namespace folivo::forms {

class FieldIndex;
struct Node;

/// One for each distinct full name of a document.
struct NameEntry {
    HostText name;
    /// The name table's hash of the name, taken as the entry is made, so that placing its first node or erasing it
    /// finds the slot without hashing the name again.
    uint32_t hash = 0;
    /// A node whose dictionary has Kids goes to the front, any other to the back.
    std::vector<Node*> nodes;
};

struct Node : Tracked<Node, FieldNode> {
    Node(FieldIndex& owner, NameEntry& name, ObjHandle dictionary) : index(owner), entry(name), dict(dictionary) {}

    /// Null for a node that is gone or not valid.
    static Node* Valid(FieldNode handle) {
        Node* node = Find(handle);
        return node && !node->state.has(NodeState::NotValid) ? node : nullptr;
    }

    bool HasNameOf(const Node* other) const { return other && &other->entry == &entry; }
    /// The topmost ancestor of the same name, or this node.
    Node& Field();
    /// Makes this the newest kid of `node`; null for no parent.
    void SetParent(Node* node);

    FieldIndex& index;
    NameEntry& entry;
    const ObjHandle dict;
    Node* parent = nullptr;
    /// Oldest first.
    std::vector<Node*> kids;

    /// The attributes that `dict` itself holds.
    Attrs attrs;
    AnnotFlags annotFlags;
    FieldFlags fieldFlags;
    Flags<NodeState> state = NodeState::NotValid;
    Atom type;
};

struct FaceFonts;

/// The nodes of one document.
class FieldIndex {
public:
    explicit FieldIndex(ModelDoc document) : doc(document) {}

    /// Made when the document has none.
    static FieldIndex& Of(ModelDoc doc);
    static FieldIndex* Find(ModelDoc doc);

    /// A node that is not valid yet.
    Node& Insert(std::string_view fullName, ObjHandle dict);
    /// Frees the node. The file is not touched.
    void Erase(Node& node);
    void Clear();

    /// The first node of that name, found by its characters, the very bytes first.
    FieldNode FirstOfText(std::string_view fullName) const;
    Node* OfDict(ObjHandle dict) const;
    std::vector<FieldNode> List(bool leavesOnly, bool firstOfNameOnly) const;

    const ModelDoc doc;
    TopLevelFields topLevel;
    /// Fields has been read.
    bool built = false;
    /// The tree holds a field that has no node for want of kids that have one.
    bool passedOver = false;
    /// A reading of Fields was cut short by a failure, and is to be done again.
    bool unfinished = false;
    /// Above 0 while a widget that Fields does not lead to is read: the nodes made meanwhile repair nothing, lest
    /// they list the widget or hang it under a field of the form.
    int unlistedReads = 0;
    /// False during a save, and once the window is closing.
    bool usable = true;
    bool closing = false;
    /// Changes with the set of nodes and their links.
    uint64_t stamp = 0;
    /// The fonts that the document's faces share, which the appearances keep; null until one needs them.
    std::shared_ptr<FaceFonts> faceFonts;

private:
    static constexpr size_t kBucketCount = 23;
    using Bucket = NameEntries;

    Bucket& BucketOf(std::string_view fullName);

    /// These give the order of enumeration, which scripts and servers depend on. The maps give the speed.
    std::array<Bucket, kBucketCount> buckets_;
    NameTable byName_;
    std::unordered_map<uint64_t, std::unique_ptr<Node>> byDict_;
};

/// Frees the indexes of documents that are closing or closed.
void FieldIndexPurge();
/// Builds the index when the script layer asks for it, and answers whether it did ask.
bool FieldIndexBuildIfAsked(ModelDoc doc);
/// Frees the node, unless it is gone. The file is not touched.
void FieldNodeForget(FieldNode node);
/// The end of making or relinking a node: reads it, makes it valid and builds the appearance that it asks for.
void FieldNodeFinish(FieldNode node);
/// Whether the object is a dictionary with the subtype Widget.
bool DictIsWidget(ObjHandle dict);

/// Deeper trees get no nodes below this depth.
inline constexpr size_t kDeepestField = 200;

}  // namespace folivo::forms
