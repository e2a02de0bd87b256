// What must not reach the saved file.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"

namespace folivo::forms {
namespace {

/// Removes the hidden widgets that no field claims, and the fields' widgets that are on no page.
void ReconcileWidgets(ModelDoc doc) {
    // Found first and by the dictionary alone, so that no error can make a widget look homeless.
    ObjVisited onPages;
    for (int32_t index = 0; index < ModelDocGetPageCount(doc); ++index) {
        for (const ModelAnnot widget : PageAnnotsOfSubtype(AcquiredPage{doc, index}, key::Widget)) {
            onPages.FirstVisit(ModelAnnotGetObj(widget));
        }
    }

    EnumAnnotsOfSubtype(doc, key::Widget, [](ModelAnnot widget, ModelPage page) {
        const bool hidden = ModelAnnotGetFlags(widget).has({AnnotFlag::Invisible, AnnotFlag::Hidden});
        if (!FieldNodeIsValid(FieldNodeFromAnnot(widget)) && hidden) PageRemoveAnnot(page, widget);
        return true;
    });

    const std::vector<FieldNode> leaves = FieldList(doc, {.leavesOnly = true});
    for (auto leaf = leaves.rbegin(); leaf != leaves.rend(); ++leaf) {
        if (FieldNodeIsWidget(*leaf) && !onPages.contains(FieldNodeGetObj(*leaf))) FieldIndexRemoveNode(*leaf);
    }
}

void StripValue(ObjHandle field) {
    ObjDictRemove(field, key::V);
    for (const FieldNode node : FieldNodesOfName(FieldNodeFindByDict(field))) FieldNodeSetAttr(node, Attr::V, {});
}

void ClearPasswords(ObjHandle form) {
    const auto listed = [&] { return ObjElementsReversed(ObjDictGet(form, key::PrivateVo)); };
    for (const ObjHandle field : listed()) BestEffort([&] { FieldSetValue(FieldNodeFromDict(field), {}); });
    // A listener may have refused the empty value, replaced it, or filled another password field.
    for (const ObjHandle field : listed()) BestEffort([&] { StripValue(field); });
    ObjDictRemove(form, key::PrivateVo);
}

}  // namespace

void FormDictPrepareSave(ObjHandle form) {
    if (!FormDictIsValid(form)) return;
    BestEffort([&] {
        if (!ObjDictHasKey(form, key::PrivateWa)) return;
        const ScopeExit unmark{[&] { ObjDictRemove(form, key::PrivateWa); }};
        ReconcileWidgets(ObjGetModelDoc(form));
    });
    ClearPasswords(form);
    ObjDictRemove(form, key::MaxLen);
}

}  // namespace folivo::forms
