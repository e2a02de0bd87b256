#include "plugin/core/model/field_index.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/failures.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/node.h"
#include "plugin/core/model/upcalls.h"
#include "sdk/signature.h"

namespace folivo::forms {
namespace {

std::unordered_map<ModelDoc, FieldIndex> gIndexes;

/// Kids end up in the file's order, whichever of them got their nodes early by being drawn.
void MakeNewestKid(FieldNode handle) {
    Node* node = Node::Find(handle);
    if (node && node->parent && node->parent->kids.back() != node) {
        Node* parent = node->parent;
        node->SetParent(nullptr);
        node->SetParent(parent);
    }
}

void FieldIndexBuildArray(ObjHandle array, ObjVisited& visited, size_t depth) {
    if (depth > kDeepestField) return;
    for (const ObjHandle element : ObjElementsReversed(array)) {
        if (!ObjIsDict(element) || !visited.FirstVisit(element)) continue;
        if (DictIsWidget(element)) ObjDictRemove(element, key::Kids);
        if (ObjDictHasKey(element, key::Kids)) {
            // The field gets its node from the first kid that gets one.
            FieldIndexBuildArray(ObjDictGet(element, key::Kids), visited, depth + 1);
        } else {
            PassOverFileFault([&] { FieldNodeFromDict(element); });
        }
        const FieldNode node = FieldNodeFindByDict(element);
        if (!node && ObjDictHasKey(element, key::Kids)) FieldIndex::Of(ObjGetModelDoc(element)).passedOver = true;
        MakeNewestKid(node);
    }
}

/// Answers whether that has left the parent without kids.
bool UnlinkFromTree(Node& node) {
    if (!node.parent) {
        node.index.topLevel.Remove(ObjDictFind(FormDictGet(node.index.doc), key::Fields), node.dict);
        return false;
    }
    ObjDictRemove(node.dict, key::Parent);
    const ObjHandle kids = ObjDictGet(node.parent->dict, key::Kids);
    if (!ObjIsArray(kids)) return false;
    ObjArrayRemove(kids, node.dict);
    if (ObjArrayLength(kids) > 0) return false;
    ObjDictRemove(node.parent->dict, key::Kids);
    return true;
}

}  // namespace

FieldIndex& FieldIndex::Of(ModelDoc doc) {
    if (FieldIndex* index = Find(doc)) return *index;
    if (!ModelDocIsValid(doc)) Raise(kErrBadArgument);
    std::erase_if(gIndexes, [](const auto& entry) { return !ModelDocIsValid(entry.first); });
    return gIndexes.try_emplace(doc, doc).first->second;
}

FieldIndex* FieldIndex::Find(ModelDoc doc) {
    const auto index = gIndexes.find(doc);
    return index != gIndexes.end() ? &index->second : nullptr;
}

void FieldIndexAddDoc(ModelDoc doc) { FieldIndex::Of(doc); }

void FieldIndexDropDoc(ModelDoc doc) { gIndexes.erase(doc); }

void FieldIndexPurge() {
    std::erase_if(gIndexes, [](const auto& entry) { return entry.second.closing || !ModelDocIsValid(entry.first); });
}

void FieldIndexBuild(ModelDoc doc) {
    // A reading that fails part way leaves the index marked as unbuilt, so that the next look-up reads the form again
    // rather than trust half an index.
    const OnFailure again{[&] {
        if (FieldIndex* index = FieldIndex::Find(doc)) {
            index->built = false;
            index->unfinished = true;
        }
    }};
    const ObjHandle form = FormDictGet(doc);
    if (!FormDictIsValid(form)) return;
    FieldIndex& index = FieldIndex::Of(doc);
    if (!index.usable || std::exchange(index.built, true)) return;
    ObjVisited visited;
    FieldIndexBuildArray(ObjDictGet(form, key::Fields), visited, 0);
}

bool FieldIndexBuildIfAsked(ModelDoc doc) {
    FieldIndex& index = FieldIndex::Of(doc);
    if (!index.usable || (!std::exchange(index.unfinished, false) && !DocJSTakeRebuildFlag(doc))) return false;
    FieldIndexBuild(doc);
    return true;
}

FieldNode FieldFindByName(ModelDoc doc, std::string_view fullName) {
    fullName = StrTerminated(fullName);
    const FieldNode node = FieldIndex::Of(doc).FirstOfText(fullName);
    if (node || !FieldIndexBuildIfAsked(doc)) return node;
    return FieldIndex::Of(doc).FirstOfText(fullName);
}

FieldNode FieldNodeFindByDict(ObjHandle dict) {
    const ModelDoc doc = ObjGetModelDoc(dict);
    FieldIndexBuildIfAsked(doc);
    const Node* node = FieldIndex::Of(doc).OfDict(dict);
    return node ? node->handle() : nullptr;
}

ObjHandle FieldDictUnlistedRoot(ObjHandle dict) {
    std::vector<ObjHandle> chain;
    ObjVisited visited;
    for (ObjHandle each = dict; ObjIsDict(each) && visited.FirstVisit(each); each = ObjDictGet(each, key::Parent)) {
        chain.push_back(each);
    }
    if (chain.empty()) return {};
    const ModelDoc doc = ObjGetModelDoc(dict);
    if (!FieldIndex::Of(doc).topLevel.Lists(ObjDictFind(FormDictGet(doc), key::Fields), chain.back())) {
        return chain.back();
    }
    for (size_t i = chain.size() - 1; i > 0; --i) {
        if (!ObjArrayHolds(ObjDictFind(chain[i], key::Kids), chain[i - 1])) return chain[i - 1];
    }
    return {};
}

namespace {

/// The nodes of the dictionary and of all below it in Kids.
std::vector<Node*> NodesInTree(ObjHandle dict) {
    std::vector<Node*> nodes;
    const FieldIndex* index = FieldIndex::Find(ObjGetModelDoc(dict));
    ObjVisited visited;
    for (std::vector<ObjHandle> unvisited{dict}; index && !unvisited.empty();) {
        const ObjHandle next = unvisited.back();
        unvisited.pop_back();
        if (!ObjIsDict(next) || !visited.FirstVisit(next)) continue;
        if (Node* node = index->OfDict(next)) nodes.push_back(node);
        for (const ObjHandle kid : ObjElements(ObjDictFind(next, key::Kids))) unvisited.push_back(kid);
    }
    return nodes;
}

}  // namespace

void FieldReadWidget(ObjHandle widget, const std::function<void(bool unlisted)>& read) {
    const ObjHandle root = FieldDictUnlistedRoot(widget);
    if (ObjIsNull(root)) return read(false);
    std::vector<uint64_t> known;
    for (const Node* node : NodesInTree(root)) known.push_back(ObjIdentity(node->dict));
    FieldIndex& index = FieldIndex::Of(ObjGetModelDoc(widget));
    ++index.unlistedReads;
    const ScopeExit forget{[&] {
        --index.unlistedReads;
        for (Node* node : NodesInTree(root)) {
            if (std::ranges::find(known, ObjIdentity(node->dict)) == known.end()) node->index.Erase(*node);
        }
    }};
    read(true);
}

std::vector<FieldNode> FieldNodesAtOrBelow(FieldNode node, bool (*isWanted)(FieldNode)) {
    std::vector<FieldNode> found;
    ObjVisited visited;
    for (std::vector<FieldNode> unvisited{node}; !unvisited.empty();) {
        const FieldNode next = unvisited.back();
        unvisited.pop_back();
        if (!FieldNodeIsValid(next) || !visited.FirstVisit(FieldNodeGetObj(next))) continue;
        if (isWanted(next)) {
            found.push_back(next);
            continue;
        }
        for (const ObjHandle kid : ObjElementsReversed(ObjDictFind(FieldNodeGetObj(next), key::Kids))) {
            unvisited.push_back(FieldNodeFromDict(kid));
        }
    }
    return found;
}

std::vector<FieldNode> FieldList(ModelDoc doc, FieldEnumFilter filter) {
    FieldIndexBuildIfAsked(doc);
    return FieldIndex::Of(doc).List(filter.leavesOnly, filter.firstOfNameOnly);
}

void FieldEnum(ModelDoc doc, FieldEnumFilter filter, const std::function<bool(FieldNode)>& visit) {
    for (const FieldNode node : FieldList(doc, filter)) {
        if (Node::Find(node) && !visit(node)) return;
    }
}

bool FieldIndexIsUsable(ModelDoc doc) { return FieldIndex::Of(doc).usable; }

uint64_t FieldIndexStamp(ModelDoc doc) {
    FieldIndexBuildIfAsked(doc);
    const FieldIndex& index = FieldIndex::Of(doc);
    return index.usable ? index.stamp : 0;
}

void FieldIndexRemoveNode(FieldNode handle) {
    Node* node = Node::Find(handle);
    if (!node) return;
    const ModelDoc doc = node->index.doc;
    const bool isSignature = node->type == key::Sig;
    const std::vector<Node*>& namesakes = node->entry.nodes;
    const FieldNode survivor = namesakes.size() == 2 ? namesakes[namesakes[0] == node]->handle() : nullptr;
    const FieldNode emptiedParent = UnlinkFromTree(*node) ? node->parent->handle() : nullptr;
    node->index.Erase(*node);

    const OnFailure removeParentAnyway{[&] { FieldIndexRemoveNode(emptiedParent); }};
    if (FieldNodeIsTerminal(survivor)) {
        FieldEventData event{.doc = doc, .field = survivor};
        BroadcastFire(Broadcast::FieldAlone, event);
    }
    if (isSignature && SignatureTable::IsPresent()) SigDocFieldRemoved(doc);
    FieldIndexRemoveNode(emptiedParent);
}

}  // namespace folivo::forms
