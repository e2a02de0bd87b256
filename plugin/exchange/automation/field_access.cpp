#include "plugin/exchange/automation/field_access.h"

#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/exchange/automation/field_object.h"
#include "plugin/fields/types/text_field.h"

namespace folivo::forms::field_members {

void RequireTerminal(FieldNode node) {
    if (!FieldNodeIsTerminal(node)) ReportError(FieldObject::Description(), AutomationError::NotTerminal);
}

ModelAnnot RequireFirstWidget(FieldNode node) {
    const FieldNode widget = FieldNodeFirstWidget(node);
    if (!FieldNodeIsWidget(widget)) ReportError(FieldObject::Description(), AutomationError::NotTerminal);
    return FieldNodeGetAnnot(widget);
}

void RequireKind(bool applies) {
    if (!applies) ReportError(FieldObject::Description(), AutomationError::WrongFieldType);
}

void RefreshWidgets(FieldNode node) {
    FieldChangeWidgets(node, [](ModelAnnot) {});
}

void ChangeTextProps(FieldNode node, const std::function<void(TextFieldProps&)>& change) {
    RequireKind(FieldNodeGetType(node) == key::Tx);
    FieldChangeWidgets(node, [&](ModelAnnot widget) {
        // A kid may have a type of its own, which the record of a text field would overwrite.
        RequireKind(FieldGetKind(widget) == key::Text);
        WidgetRecord record = TextFieldGetProps(widget);
        change(RequirePart<TextFieldProps>(record));
        TextFieldSetProps(widget, record);
    });
}

}  // namespace folivo::forms::field_members
