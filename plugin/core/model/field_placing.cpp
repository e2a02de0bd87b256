// Putting a dictionary into the field tree under a full name.
#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/node.h"

namespace folivo::forms {
namespace {

/// Null removes the name.
void SetPartialName(ObjHandle dict, ObjHandle name) {
    if (ObjIsNull(name) && !ObjDictHasKey(dict, key::T)) return;
    const bool isAnnot = ObjDictHasKey(dict, key::Subtype);
    if (isAnnot) ModelAnnotNotifyWillChange(ModelAnnotFromObj(dict), key::T);
    ObjDictPut(dict, key::T, name);
    if (isAnnot) ModelAnnotNotifyDidChange(ModelAnnotFromObj(dict), key::T, 0);
}

/// Makes `kid` the last kid of `parent`, or with a null parent the last top-level field.
void AppendKid(ObjHandle parent, ObjHandle kid) {
    ObjDictPut(kid, key::Parent, parent);
    if (ObjIsNull(parent)) {
        return FieldIndex::Of(ObjGetModelDoc(kid))
            .topLevel.Append(ObjDictGetArray(FormDictOfObj(kid), key::Fields), kid);
    }
    const ObjHandle kids = ObjDictGetArray(parent, key::Kids);
    ObjArrayRemove(kids, kid);
    ObjArrayAppend(kids, kid);
}

/// Nothing when no kid has the name; null when the one that has it can have no node. Nameless kids are transparent.
std::optional<FieldNode> FieldTreeFindChild(ObjHandle kids, std::string_view part, ObjVisited& visited) {
    for (int32_t i = ObjIsArray(kids) ? ObjArrayLength(kids) - 1 : -1; i >= 0; --i) {
        const ObjHandle kid = ObjArrayGet(kids, i);
        if (const ObjHandle name = ObjDictFind(kid, key::T); ObjIsString(name)) {
            if (TextStrEqual({ObjGetString(name), Encoding::PdfText}, {part, Encoding::PdfText}))
                return FieldNodeFromDict(kid);
        } else if (ObjIsArray(ObjDictFind(kid, key::Kids)) && visited.size() < kDeepestField &&
                   visited.FirstVisit(kid)) {
            if (const auto found = FieldTreeFindChild(ObjDictGet(kid, key::Kids), part, visited)) return found;
        }
    }
    return std::nullopt;
}

/// The field `part` under `enclosing`, or with a null one at the top; `fullName` is the name it would have. Only a
/// field that Fields and Kids lead to counts: a dictionary that has a node but lies outside them, such as a widget
/// of a hidden template, is no field of the form.
FieldNode FindField(ModelDoc doc, FieldNode enclosing, std::string_view part, std::string_view fullName) {
    const ObjHandle kids =
        enclosing ? ObjDictFind(FieldNodeGetObj(enclosing), key::Kids) : ObjDictFind(FormDictGet(doc), key::Fields);
    // Most names are new, and the index knows that without reading every kid.
    FieldIndex& index = FieldIndex::Of(doc);
    if (const Node* named = Node::Find(index.FirstOfText(fullName))) {
        const bool alone = named->entry.nodes.size() == 1 || named->HasNameOf(named->entry.nodes.back()->parent);
        const bool listed = enclosing ? ObjArrayHolds(kids, named->dict) : index.topLevel.Lists(kids, named->dict);
        if (alone && listed && named->parent == Node::Find(enclosing)) return named->handle();
    } else if (index.built && !index.passedOver) {
        return nullptr;
    }
    ObjVisited visited;
    return FieldTreeFindChild(kids, part, visited).value_or(nullptr);
}

FieldNode NewParentField(ObjDoc objects, FieldNode enclosing, std::string_view part) {
    const ObjHandle dict = ObjNewDict(objects, Storage::Indirect);
    ObjDictPutString(dict, key::T, part);
    ObjDictGetArray(dict, key::Kids);
    AppendKid(FieldNodeGetObj(enclosing), dict);
    const FieldNode node = FieldNodeFromDict(dict);
    if (FieldNodeIsConsistent(node)) FieldNodeSetState(node, NodeState::NotTerminal, true);
    return node;
}

/// Links and reads again a node whose dictionary has moved. Null when its new parent can have no node.
FieldNode Relink(FieldNode node, ObjHandle dict) {
    FieldNodeSetState(node, NodeState::NotValid, true);
    const OnFailure forget{[&] { FieldNodeForget(node); }};
    const ObjHandle parentDict = ObjDictGet(dict, key::Parent);
    Node* parent = Node::Find(FieldNodeFromDict(parentDict));
    Node::From(node).SetParent(parent);
    if (!parent && !ObjIsNull(parentDict)) {
        FieldIndexRemoveNode(node);
        return nullptr;
    }
    FieldNodeFinish(node);
    return node;
}

/// A kid keeps no copy of what it inherits.
void DropInherited(FieldNode node, FieldNode parent) {
    const ObjHandle dict = FieldNodeGetObj(node);
    for (const Attr attr : kAllAttrs) {
        if (!FieldNodeHasAttr(node, attr)) continue;
        // A value that the name has from this very node is not one that it inherits.
        const ObjHandle own = ObjDictGet(dict, InheritBitToKey(attr));
        const ObjHandle inherited = FieldGetInheritable(parent, attr);
        const bool fromItself = (attr == Attr::V || attr == Attr::DV) && !FieldNodeHasAttr(parent, attr);
        if (!fromItself && ObjEqualDeep(own, inherited)) FieldNodeSetAttr(node, attr, {});
    }
    if (FieldNodeGetType(parent) == FieldNodeGetType(node)) ObjDictRemove(dict, key::FT);
    if (FieldNodeGetFieldFlags(parent) == FieldNodeGetFieldFlags(node)) ObjDictRemove(dict, key::Ff);
    FieldSetAnnotFlags(node, FieldNodeGetAnnotFlags(parent) | FieldNodeGetAnnotFlags(node));
}

/// The one step that gives a dictionary both its place in Fields or Kids and its node. A null name is none.
FieldNode FieldTreeAttach(ObjHandle dict, ObjHandle name) {
    if (!FormDictIsValid(FormDictOfObj(dict))) return nullptr;
    if (ObjDictHasKey(dict, key::Subtype) && !DictIsWidget(dict)) return nullptr;
    SetPartialName(dict, name);
    if (ObjIsNull(name) && !ObjDictHasKey(dict, key::Parent)) return nullptr;

    Node* known = Node::Find(FieldNodeFindByDict(dict));
    // Listed before it has a node: else it could pass for a duplicate, whose repair is to be placed all over again.
    if (!ObjDictHasKey(dict, key::Parent)) AppendKid({}, dict);
    if (known && FieldDictFullName(dict) != known->entry.name.view())
        known->index.Erase(*std::exchange(known, nullptr));
    const FieldNode node = known ? Relink(known->handle(), dict) : FieldNodeFromDict(dict);
    const FieldNode parent = FieldNodeGetParent(node);
    if (!parent || !FieldNodeIsConsistent(node)) return node;

    AppendKid(FieldNodeGetObj(parent), dict);
    DropInherited(node, parent);
    return node;
}

void MoveEntry(ObjHandle from, ObjHandle to, Atom key) {
    ObjDictPut(to, key, ObjDictGet(from, key));
    ObjDictRemove(from, key);
}

/// The field's own triggers go to `field`; those of a widget stay where they are.
void MoveFieldTriggers(ObjHandle merged, ObjHandle field, ObjHandle joining) {
    const ObjHandle actions = ObjDictGet(merged, key::AA);
    const ObjHandle joiningActions = ObjDictGet(joining, key::AA);
    for (const Atom trigger : FieldTriggers()) {
        if (ObjIsNull(ObjDictFind(actions, trigger))) continue;
        MoveEntry(actions, ObjDictGetDict(field, key::AA, Storage::Indirect), trigger);
        if (ObjIsDict(joiningActions)) ObjDictRemove(joiningActions, trigger);
    }
    if (!ObjDictHasKey(field, key::AA)) return;
    for (const ObjHandle widget : {merged, joining}) {
        if (ObjDictCount(ObjDictGet(widget, key::AA)) == 0) ObjDictRemove(widget, key::AA);
    }
}

/// Moves into `field` all that a merged field's widgets have in common.
void ExtractField(ObjHandle merged, ObjHandle joining, ObjHandle field) {
    // The length limit and the top index belong to the field too, or its other widgets would go without them.
    for (const Atom key : {key::FT, key::Ff, key::MaxLen, key::TI}) MoveEntry(merged, field, key);
    for (const Attr attr : kAllAttrs) MoveEntry(merged, field, InheritBitToKey(attr));
    MoveEntry(merged, field, key::Opt);
    for (const Atom key : {key::TU, key::TM}) {
        if (!ObjDictHasKey(merged, key)) continue;
        if (!TextStrFromObj(ObjDictGet(merged, key)).empty()) MoveEntry(merged, field, key);
        ObjDictRemove(merged, key);
        ObjDictRemove(joining, key);
    }
    MoveFieldTriggers(merged, field, joining);
}

/// A dictionary's entries, and those of its AA, which a split changes in place.
struct DictState {
    explicit DictState(ObjHandle dict)
        : dict(dict), entries(ObjEntries(dict)), actions(ObjDictGet(dict, key::AA)), triggers(ObjEntries(actions)) {}

    void Restore() const {
        const auto put = [](ObjHandle target, const std::vector<ObjEntry>& saved) {
            for (const ObjEntry& entry : ObjEntries(target)) {
                if (std::ranges::count(saved, entry.key, &ObjEntry::key) == 0) ObjDictRemove(target, entry.key);
            }
            for (const ObjEntry& entry : saved) ObjDictPut(target, entry.key, entry.value);
        };
        if (ObjIsDict(actions)) put(actions, triggers);
        put(dict, entries);
    }

    ObjHandle dict;
    std::vector<ObjEntry> entries;
    ObjHandle actions;
    std::vector<ObjEntry> triggers;
};

/// Gives back a merged field that a split left half-way: the new field leaves the tree, and the widget gets its
/// entries, its place and its node again.
void UndoSplit(ModelDoc doc, FieldNode node, const DictState& merged, ObjHandle field) {
    FieldNodeForget(FieldNodeFindByDict(field));
    merged.Restore();
    if (const ObjHandle parent = ObjDictGet(merged.dict, key::Parent); ObjIsDict(parent)) {
        const ObjHandle kids = ObjDictGetArray(parent, key::Kids);
        ObjArrayRemove(kids, field);
        AppendKid(parent, merged.dict);
    } else {
        FieldIndex::Of(doc).topLevel.Remove(ObjDictGet(FormDictGet(doc), key::Fields), field);
        AppendKid({}, merged.dict);
    }
    // A failure while the node was relinked has freed it.
    Node::Find(node) ? Relink(node, merged.dict) : FieldNodeFromDict(merged.dict);
}

/// Turns a merged field into a field with one widget, and makes that field the parent of `joining`.
bool SplitMergedField(FieldNode node, ObjHandle joining) {
    const ModelDoc doc = FieldNodeGetDoc(node);
    const ObjHandle merged = FieldNodeGetObj(node);
    const ObjHandle field = ObjNewDict(ObjGetDoc(merged), Storage::Indirect);
    // A split that fails half-way is undone: else the field could be left without its widget, or its widget
    // without its value.
    FieldEventData event{.doc = doc};
    {
        const DictState before{merged};
        const OnFailure undo{[&] { UndoSplit(doc, node, before, field); }};
        ExtractField(merged, joining, field);
        FieldNodeReadAttrBits(node);

        if (const ObjHandle parent = ObjDictGet(merged, key::Parent); ObjIsDict(parent)) {
            ObjDictPut(field, key::Parent, parent);
            ObjArrayRemove(ObjDictGetArray(parent, key::Kids), merged);
        } else {
            FieldIndex::Of(doc).topLevel.Remove(ObjDictGet(FormDictGet(doc), key::Fields), merged);
        }
        Node::From(node).SetParent(nullptr);
        ObjDictPut(merged, key::Parent, field);
        ObjDictPut(joining, key::Parent, field);
        ObjDictGetArray(field, key::Kids);

        // The clean-up before a save knows a changed password by its field's dictionary.
        const std::vector<ObjHandle> passwords = ObjElements(ObjDictGet(FormDictGet(doc), key::PrivateVo));
        const auto same = [&](ObjHandle each) { return ObjEqual(each, merged); };
        const bool holdsPassword = std::ranges::any_of(passwords, same);

        event.field = FieldTreeAttach(field, ObjDictGet(merged, key::T));
        if (holdsPassword) FormDictTouchVo(event.field);
        if (!FieldNodeIsConsistent(event.field) || !FieldNodeIsConsistent(FieldTreeAttach(merged, {}))) return false;
    }
    // Listeners may act on the split, so from here on it stands.
    BroadcastFire(Broadcast::FieldSplit, event);
    return event.refusal == 0;
}

/// Makes `joining` a kid of an existing field, which wins every shared attribute. False when it is refused.
bool FieldCopyAttributes(FieldNode existing, ObjHandle joining) {
    if (!FieldNodeIsTerminal(existing)) Raise(kErrBadArgument);
    const Atom type = ObjDictGetName(joining, key::FT);
    if (type && type != FieldNodeGetType(existing)) return false;
    for (const Atom key : {key::FT, key::Ff, key::Opt, key::V, key::DV}) ObjDictRemove(joining, key);

    if (!FieldNodeSharesName(existing)) return SplitMergedField(existing, joining);
    for (const FieldNode namesake : FieldNodesOfName(existing)) {
        if (FieldNodeCountKids(namesake) == 0) continue;
        AppendKid(FieldNodeGetObj(namesake), joining);
        return true;
    }
    return false;
}

FieldNode LeaveNameless(ObjHandle dict) {
    ObjDictRemove(dict, key::T);
    ObjDictRemove(dict, key::Parent);
    return nullptr;
}

}  // namespace

FieldNode FieldTreeCreatePath(ObjHandle dict, std::string_view fullName) {
    const std::vector<std::string> parts = FieldNameSplit(fullName);
    const std::vector<std::string> path = FieldNamePath(parts);
    if (!ObjIsDict(dict) || parts.empty() || path.back().size() > kLongestFullName) return nullptr;
    const ModelDoc doc = ObjGetModelDoc(dict);
    FieldIndexBuildIfAsked(doc);
    if (ObjIsNull(FormDictGetOrEnsure(doc))) return nullptr;
    FieldIndexBuild(doc);

    FieldNode enclosing;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        FieldNode field = FindField(doc, enclosing, parts[i], path[i]);
        if (!field && FieldNodeIsTerminal(enclosing)) return nullptr;
        if (!field) field = NewParentField(ObjGetDoc(dict), enclosing, parts[i]);
        if (!FieldNodeIsValid(field)) return LeaveNameless(dict);
        enclosing = field;
    }

    if (const FieldNode existing = FindField(doc, enclosing, parts.back(), path.back())) {
        return FieldCopyAttributes(existing, dict) ? FieldTreeAttach(dict, {}) : LeaveNameless(dict);
    }
    const ObjHandle parent = FieldNodeGetObj(enclosing);
    if (FieldNodeIsWidget(enclosing) && !ObjIsArray(ObjDictGet(parent, key::Kids))) return nullptr;
    ObjDictPut(dict, key::Parent, parent);
    return FieldTreeAttach(dict, ObjNewString(ObjGetDoc(dict), Storage::Direct, parts.back()));
}

FieldNode FieldNodeForAnnotByName(ModelAnnot widget, std::string_view fullName) {
    if (StrLength(fullName) == 0 || !ModelAnnotIsValid(widget) || ModelAnnotGetSubtype(widget) != key::Widget)
        return nullptr;
    if (const FieldNode node = FieldNodeFromAnnot(widget)) return node;
    const FieldNode node = FieldTreeCreatePath(ModelAnnotGetObj(widget), fullName);
    if (FieldNodeIsConsistent(node)) FieldRefreshAppearance(node);
    return node;
}

}  // namespace folivo::forms
