#include "plugin/core/model/field_node.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/node.h"

namespace folivo::forms {
namespace {

FieldNode HandleOf(const Node* node) { return node ? node->handle() : nullptr; }

template <class Iterator>
std::vector<FieldNode> HandlesOf(Iterator first, Iterator last) {
    std::vector<FieldNode> handles;
    std::transform(first, last, std::back_inserter(handles), HandleOf);
    return handles;
}

bool IsTerminal(Node& node) {
    if (node.state.has(NodeState::NotTerminal)) return false;
    const bool terminal =
        std::ranges::all_of(node.kids, [&](Node* kid) { return node.HasNameOf(kid) && IsTerminal(*kid); });
    node.state.set(NodeState::NotTerminal, !terminal);
    return terminal;
}

ObjHandle OwnAttr(const Node& node, Attr attr) { return ObjDictGet(node.dict, InheritBitToKey(attr)); }

/// A value belongs to a name, not to an ancestry.
ObjHandle ValueOfName(const Node& node, Attr attr) {
    if (node.attrs.has(attr)) return OwnAttr(node, attr);
    for (const Node* namesake : node.entry.nodes) {
        if (namesake->attrs.has(attr)) return OwnAttr(*namesake, attr);
    }
    const bool toggles = node.type == key::Btn && !node.fieldFlags.has(FieldFlag::PushButton);
    return toggles ? ObjNewName(ObjGetDoc(node.dict), Storage::Direct, key::Off) : ObjHandle{};
}

void WriteAnnotFlags(FieldNode node, AnnotFlags flags) {
    if (!FieldNodeIsWidget(node)) return;
    const bool revealed = FieldNodeGetAnnotFlags(node).has(AnnotFlag::Hidden) && !flags.has(AnnotFlag::Hidden);
    ModelAnnotSetFlags(FieldNodeGetAnnot(node), flags);
    FieldSetFlagsDeep(node);
    if (revealed && ObjIsNull(ObjDictFind(FieldNodeGetObj(node), key::AP))) {
        FieldBuildValueAppearance(node, FieldGetValue(node));
    }
}

void WriteFieldFlags(Node& node, FieldFlags flags) {
    for (const Node* namesake : node.entry.nodes) ObjDictRemove(namesake->dict, key::Ff);
    const Node& field = node.Field();
    if (flags != (field.parent ? field.parent->fieldFlags : FieldFlags{})) {
        ObjDictPutInteger(field.dict, key::Ff, static_cast<int32_t>(flags.word()));
    }
    // The field comes first. The others may have lost an Ff of their own, which the field knows nothing of.
    for (const Node* namesake : node.entry.nodes) FieldSetFlagsDeep(namesake->handle());
}

}  // namespace

bool FieldNodeIsValid(FieldNode node) { return Node::Valid(node) != nullptr; }

bool FieldNodeIsConsistent(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node && (!node->type || std::ranges::all_of(node->entry.nodes, [&](const Node* namesake) {
               return !namesake->type || namesake->type == node->type;
           }));
}

bool FieldNodeIsTerminal(FieldNode handle) {
    Node* node = Node::Valid(handle);
    return node && IsTerminal(*node);
}

bool FieldNodeIsWidget(FieldNode handle) {
    const Node* node = Node::Find(handle);
    return node && DictIsWidget(node->dict);
}

bool FieldNodeHasSiblingWidgets(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node && node->HasNameOf(node->parent) && node->parent->kids.size() > 1;
}

bool FieldNodeSharesName(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node && node->entry.nodes.size() > 1;
}

ObjHandle FieldNodeGetObj(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node ? node->dict : ObjHandle{};
}

ModelAnnot FieldNodeGetAnnot(FieldNode node) {
    return ModelAnnotFromObj(FieldNodeIsWidget(node) ? FieldNodeGetObj(node) : ObjHandle{});
}

ObjDoc FieldNodeGetObjDoc(FieldNode handle) {
    const Node* node = Node::Find(handle);
    if (!node) Raise(kErrBadFieldTree);
    return ObjGetDoc(node->dict);
}

ModelDoc FieldNodeGetDoc(FieldNode handle) {
    const Node* node = Node::Find(handle);
    return node ? node->index.doc : nullptr;
}

ObjHandle FieldNodeGetFormDict(FieldNode node) {
    return FieldNodeIsValid(node) ? FormDictGet(FieldNodeGetDoc(node)) : ObjHandle{};
}

std::string_view FieldNodeGetName(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node ? node->entry.name.view() : std::string_view{};
}

Atom FieldNodeGetType(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node ? node->type : kNoAtom;
}

uint32_t FieldNodeGetFlags(FieldNode handle, FlagWord word) {
    const Node* node = Node::Valid(handle);
    if (node && word == FlagWord::Annot) return node->annotFlags.word();
    return node && word == FlagWord::Field ? node->fieldFlags.word() : 0;
}

void FieldSetFlags(FieldNode node, FlagWord word, uint32_t value) {
    if (!FieldNodeIsConsistent(node) || FieldNodeGetFlags(node, word) == value) return;
    if (word == FlagWord::Annot) WriteAnnotFlags(node, AnnotFlags::FromWord(value));
    if (word == FlagWord::Field) WriteFieldFlags(Node::From(node), FieldFlags::FromWord(value));
}

void FieldSetFlagsDeep(FieldNode handle) {
    Node* node = Node::Find(handle);
    if (!node) return;
    node->annotFlags = AnnotFlags::FromWord(ObjDictGetInteger(node->dict, key::F).value_or(0));

    const uint32_t inherited = node->parent ? node->parent->fieldFlags.word() : 0;
    const auto flags = FieldFlags::FromWord(ObjDictGetInteger(node->dict, key::Ff).value_or(inherited));
    if (std::exchange(node->fieldFlags, flags) != flags) {
        for (const Node* kid : node->kids) {
            if (FieldNodeIsConsistent(kid->handle())) FieldSetFlagsDeep(kid->handle());
        }
    }

    if (const auto needed = ObjDictGetBoolean(node->dict, key::NeedAppearances)) {
        FieldMarkNeedsAppearance(handle);
        if (*needed) ObjDictRemove(node->dict, key::NeedAppearances);
    }
}

FieldNode FieldNodeGetParent(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node ? HandleOf(node->parent) : nullptr;
}

std::vector<FieldNode> FieldNodeGetKids(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node ? HandlesOf(node->kids.rbegin(), node->kids.rend()) : std::vector<FieldNode>{};
}

FieldNode FieldNodeGetFirstKid(FieldNode node) {
    return FieldNodeCountKids(node) > 0 ? Node::From(node).kids.back()->handle() : nullptr;
}

size_t FieldNodeCountKids(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node ? node->kids.size() : 0;
}

std::vector<FieldNode> FieldNodesOfName(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node ? HandlesOf(node->entry.nodes.begin(), node->entry.nodes.end()) : std::vector<FieldNode>{};
}

FieldNode FieldIndexFirstOfName(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node ? node->entry.nodes.front()->handle() : nullptr;
}

FieldNode FieldNodeGetField(FieldNode handle) {
    Node* node = Node::Valid(handle);
    return node ? node->Field().handle() : nullptr;
}

FieldNode FieldNodeAbovePureWidget(FieldNode handle) {
    const Node* node = Node::Valid(handle);
    return node && node->kids.empty() && node->HasNameOf(node->parent) ? node->parent->handle() : handle;
}

FieldNode FieldNodeFirstWidget(FieldNode node) {
    if (!FieldNodeIsTerminal(node)) return nullptr;
    return FieldNodeIsWidget(node) ? node : FieldNodeGetFirstKid(node);
}

ObjHandle FieldGetInheritable(FieldNode handle, Attr attr) {
    const Node* node = Node::Valid(handle);
    if (!node || attr == Attr::VT || !InheritBitToKey(attr)) return {};
    if (attr == Attr::V || attr == Attr::DV) return ValueOfName(*node, attr);
    for (const Node* ancestor = node; ancestor; ancestor = ancestor->parent) {
        if (ancestor->attrs.has(attr)) return OwnAttr(*ancestor, attr);
    }
    return FormDictGetAttr(FormDictGet(node->index.doc), attr);
}

ObjHandle FieldGetInherited(FieldNode handle, Atom key) {
    const Node* node = Node::Valid(handle);
    if (!node) return {};
    for (const Node* ancestor = node; ancestor; ancestor = ancestor->parent) {
        if (ObjDictHasKey(ancestor->dict, key)) return ObjDictGet(ancestor->dict, key);
    }
    return node->kids.empty() ? ObjHandle{} : ObjDictGet(node->kids.back()->dict, key);
}

bool FieldNodeHasAttr(FieldNode handle, Attr attr) {
    const Node* node = Node::Valid(handle);
    return node && node->attrs.has(attr);
}

void FieldNodeSetAttr(FieldNode handle, Attr attr, ObjHandle value) {
    Node* node = Node::Valid(handle);
    if (!node) return;
    const bool present = !ObjIsNull(value);
    ObjDictPut(node->dict, InheritBitToKey(attr), value);
    node->attrs.set(attr, present);
}

void FieldNodeReadAttrBits(FieldNode handle) {
    Node* node = Node::Find(handle);
    if (!node) return;
    for (const Attr attr : kAllAttrs) node->attrs.set(attr, ObjDictHasKey(node->dict, InheritBitToKey(attr)));
}

void FieldNodeRefresh(FieldNode handle) {
    Node* node = Node::Find(handle);
    if (!node) return;
    FieldSetFlagsDeep(handle);
    FieldNodeReadAttrBits(handle);
    const ObjHandle type = ObjDictGet(node->dict, key::FT);
    if (ObjIsName(type)) node->type = ObjGetName(type);
    if (ObjIsNull(type)) node->type = node->parent ? node->parent->type : kNoAtom;
}

bool FieldNodeHasState(FieldNode handle, NodeState state) {
    const Node* node = Node::Find(handle);
    return node && node->state.has(state);
}

void FieldNodeSetState(FieldNode handle, NodeState state, bool on) {
    if (Node* node = Node::Find(handle)) node->state.set(state, on);
}

void FieldMarkNeedsAppearance(FieldNode node) {
    if (FieldNodeIsWidget(node)) FieldNodeSetState(node, NodeState::NeedsAppearance, true);
}

void FieldNodeSetFlag80(ModelAnnot widget, bool on) {
    // Not by the annotation: while it moves, it is on no page and so not valid.
    const FieldNode node = FieldNodeFromDict(ModelAnnotGetObj(widget));
    if (FieldNodeIsConsistent(node)) FieldNodeSetState(node, NodeState::Moving, on);
}

}  // namespace folivo::forms
