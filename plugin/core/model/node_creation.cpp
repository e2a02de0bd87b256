// Making the node of a dictionary, and repairing on the way what other producers of forms leave behind.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/failures.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/node.h"
#include "plugin/core/model/object_copy.h"

namespace folivo::forms {
namespace {

constexpr AnnotFlags kUnclaimed{AnnotFlag::Invisible, AnnotFlag::Hidden};

enum class OnError { Raise, AnswerNull };
FieldNode NodeOf(ObjHandle dict, OnError onError);

/// Makes a widget one of the field of that name. One that no field takes is hidden until the next save removes it.
FieldNode AttachByName(ObjHandle widget, std::string_view fullName) {
    const ModelAnnot annot = ModelAnnotFromObj(widget);
    const ObjHandle partialName = ObjDictGet(widget, key::T);
    const ObjHandle parent = ObjDictGet(widget, key::Parent);
    const OnFailure keepName{[&] {
        if (FieldNodeFindByDict(widget)) return;
        ObjDictPut(widget, key::T, partialName);
        ObjDictPut(widget, key::Parent, parent);
    }};
    ObjDictRemove(widget, key::T);
    // Without its name, a widget that has a parent would pass for one of the parent's own.
    ObjDictRemove(widget, key::Parent);
    const FieldNode node = FieldNodeForAnnotByName(annot, fullName);
    if (!FieldNodeIsValid(node)) {
        ModelAnnotSetFlags(annot, kUnclaimed);
        FormDictMarkWidgetCheck(FormDictOfObj(widget));
    }
    return node;
}

/// Turns a second tree of an existing field into loose kids that carry their whole dotted names, so that each joins
/// the existing field when it is next asked for.
void FieldDictDissolve(ObjHandle dict, size_t depth = 0) {
    if (depth > kDeepestField || !ObjIsArray(ObjDictFind(dict, key::Kids))) return;
    if (!ObjDictHasKey(dict, key::T)) return ObjDestroy(dict);

    const std::string prefix = FieldDictFullName(dict).value_or("");
    const std::vector<ObjHandle> kids = ObjElementsReversed(ObjDictGet(dict, key::Kids));
    ObjDictRemove(dict, key::T);
    ObjDictRemove(dict, key::Kids);
    for (const ObjHandle kid : kids) {
        if (!ObjIsDict(kid) || ObjEqual(kid, dict)) continue;
        ObjDictRemove(kid, key::Parent);
        FieldIndex& index = FieldIndex::Of(ObjGetModelDoc(kid));
        if (Node* node = index.OfDict(kid)) index.Erase(*node);
        ObjDictPutString(kid, key::T, FieldFullNameAppend(prefix, FieldDictFullName(kid).value_or("")));
        ObjDictMergeMissing(dict, kid, Sharing::Share);
        if (!ObjIsArray(ObjDictGet(kid, key::Kids))) ObjDictRemove(kid, key::Kids);
        FieldDictDissolve(kid, depth + 1);
    }
}

/// Asking for one widget of a field brings in all of them.
void LoadSiblingWidgets(Node& widget) {
    const FieldNode field = widget.Field().handle();
    if (FieldNodeHasState(field, NodeState::LoadingKids)) return;
    FieldNodeSetState(field, NodeState::LoadingKids, true);
    const ScopeExit loaded{[&] { FieldNodeSetState(field, NodeState::LoadingKids, false); }};
    for (const ObjHandle kid : ObjElementsReversed(ObjDictGet(widget.Field().dict, key::Kids))) {
        PassOverFileFault([&] { FieldNodeFromDict(kid); });
    }
}

bool LinkToParent(FieldNode handle, ObjHandle parentDict) {
    // An error above a kid must not look like a kid without a field, which would be repaired away.
    Node* parent = Node::Find(NodeOf(parentDict, OnError::Raise));
    Node* node = Node::Find(handle);
    if (!parent || !node) return false;
    node->SetParent(parent);
    if (node->HasNameOf(parent) && parent->kids.size() == 1) LoadSiblingWidgets(*node);
    return true;
}

/// Whether a listed field already has the name of this top-level dictionary. Only a form or field that asks for
/// new appearances is examined; the dictionary is then listed when nothing claims it.
bool DuplicatesListedField(ObjHandle form, ObjHandle dict, std::string_view fullName) {
    if (!ObjDictHasKey(form, key::NeedAppearances) && !ObjDictHasKey(dict, key::NeedAppearances)) return false;
    if (FieldIndex::Of(ObjGetModelDoc(dict)).unlistedReads > 0) return false;
    TopLevelFields& topLevel = FieldIndex::Of(ObjGetModelDoc(dict)).topLevel;
    const ObjHandle fields = ObjDictGet(form, key::Fields);
    const ObjHandle claimant = topLevel.FindClaimant(fields, dict, fullName);
    if (ObjIsNull(claimant)) topLevel.Append(fields, dict);
    return !ObjIsNull(claimant) && !ObjEqual(claimant, dict);
}

FieldNode FieldNodeCreateLinked(ModelDoc doc, const std::string& fullName, ObjHandle dict) {
    const FieldNode node = FieldIndex::Of(doc).Insert(fullName, dict).handle();
    const OnFailure forget{[&] { FieldNodeForget(node); }};

    if (const ObjHandle parent = ObjDictGet(dict, key::Parent); ObjIsDict(parent)) {
        if (!LinkToParent(node, parent)) {
            FieldIndexRemoveNode(node);
            return nullptr;
        }
    } else {
        ObjDictRemove(dict, key::Parent);
        const ObjHandle form = FormDictGetOrEnsure(doc);
        if (ObjIsNull(form)) Raise(kErrBadFieldTree);
        if (DuplicatesListedField(form, dict, fullName)) {
            FieldIndexRemoveNode(node);
            FieldDictDissolve(dict);
            return DictIsWidget(dict) ? AttachByName(dict, fullName) : nullptr;
        }
    }
    FieldNodeFinish(node);
    return Node::Find(node) ? node : nullptr;
}

/// Whether the parts of the partial name as the file stores it, before it is cut to the length of a full name, would
/// make a tree deeper than the index reads. Such a name is never cut into a chain of parents that the file did not
/// name: the widget keeps it as a top-level field's own, as one with kids does.
bool NamesTooDeepATree(ObjHandle dict) {
    const std::string_view stored = StrTerminated(ObjGetString(ObjDictGet(dict, key::T)));
    return FieldNameFullStops(stored) >= kDeepestField;
}

FieldNode FieldNodeCreate(ModelDoc doc, const std::string& fullName, ObjHandle dict) {
    const bool isTop = !ObjIsDict(ObjDictGet(dict, key::Parent));
    const bool repairs = FieldIndex::Of(doc).unlistedReads == 0 && !(isTop && NamesTooDeepATree(dict));
    if (repairs && isTop && FieldNameHasFullStop(fullName) && !ObjDictHasKey(dict, key::Kids))
        return DictIsWidget(dict) ? AttachByName(dict, fullName) : nullptr;

    if (const FieldNode node = FieldNodeCreateLinked(doc, fullName, dict)) return node;
    if (const Node* known = FieldIndex::Of(doc).OfDict(dict)) return known->handle();
    if (!repairs || !DictIsWidget(dict) || !ObjDictHasKey(dict, key::T)) return nullptr;
    if (!ModelAnnotGetFlags(ModelAnnotFromObj(dict)).has(kUnclaimed)) return AttachByName(dict, fullName);
    ObjDictRemove(dict, key::T);
    return nullptr;
}

FieldNode NodeOf(ObjHandle dict, OnError onError) {
    if (!ObjIsDict(dict) || !ObjIsIndirect(dict)) return nullptr;
    const ModelDoc doc = ObjGetModelDoc(dict);
    if (!doc || !FieldIndex::Of(doc).usable) return nullptr;
    if (const Node* node = FieldIndex::Of(doc).OfDict(dict)) return node->handle();

    const std::optional<std::string> fullName = FieldDictFullName(dict);
    if (!fullName || FormDictIsRefused(FormDictGet(doc))) return nullptr;
    const auto create = [&] { return FieldNodeCreate(doc, *fullName, dict); };
    return onError == OnError::AnswerNull ? TryPassingOverOr(nullptr, create) : create();
}

}  // namespace

void FieldNodeFinish(FieldNode node) {
    FieldNodeRefresh(node);
    FieldNodeSetState(node, NodeState::NotValid, false);
    if (FieldNeedsAppearance(node)) FieldBuildValueAppearance(node, FieldGetValue(node));
}

FieldNode FieldNodeFromDict(ObjHandle dict) { return NodeOf(dict, OnError::AnswerNull); }

FieldNode FieldNodeFromAnnot(ModelAnnot annot) {
    const bool isWidget = ModelAnnotIsValid(annot) && ModelAnnotGetSubtype(annot) == key::Widget;
    return isWidget ? FieldNodeFromDict(ModelAnnotGetObj(annot)) : nullptr;
}

}  // namespace folivo::forms
