/*
 * Small queries about a widget that go through its field node, so inherited field details and the
 * annotation's own flags are asked for in one place.
 */
#include "plugin/fields/handler/widget_state.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/permissions.h"
#include "plugin/core/model/view_helpers.h"
#include "sdk/viewer.h"

namespace folivo::forms {

bool WidgetIsAlive(ViewDoc window, ModelAnnot widget) { return ViewDocIsValid(window) && ModelAnnotIsValid(widget); }

bool WidgetIsReadOnly(ModelAnnot widget) {
    return FieldNodeGetFieldFlags(FieldNodeFromAnnot(widget)).has(FieldFlag::ReadOnly);
}

// The node is checked before its flags are read. Being read-only rules out every kind, while the
// document's permission is not needed for key::Button.
bool WidgetIsFillable(ModelDoc doc, ModelAnnot widget) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    return FieldNodeIsValid(node) && !FieldNodeGetAnnotFlags(node).has(AnnotFlag::Hidden) &&
           !WidgetIsReadOnly(widget) && (FieldNodeGetKind(node) == key::Button || DocCanFillForm(doc));
}

// Stricter than being fillable: a widget with NoView may pass that test but is skipped by Tab.
bool WidgetIsTabStop(ModelAnnot annot) {
    const FieldNode node = FieldNodeFromAnnot(annot);
    return FieldNodeIsValid(node) && !FieldNodeGetAnnotFlags(node).has(AnnotFlag::NoView) &&
           WidgetIsFillable(FieldNodeGetDoc(node), annot);
}

int32_t WidgetPageInView(PageView view, ModelAnnot widget) {
    return ModelPageGetNumber(AnnotGetPageRepair(view, widget));
}

}  // namespace folivo::forms
