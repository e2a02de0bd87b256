#include "plugin/exchange/automation/field_access.h"

#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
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

std::vector<FieldNode> NodesAtOrBelow(FieldNode node, bool (*isWanted)(FieldNode)) {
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

void FieldApplyToWidgets(FieldNode node, const std::function<void(ModelAnnot)>& change) {
    // Both steps may run scripts, which may remove any of the widgets.
    for (const FieldNode widget : NodesAtOrBelow(node, FieldNodeIsWidget)) {
        if (FieldNodeIsValid(widget)) change(FieldNodeGetAnnot(widget));
        if (FieldNodeIsValid(widget)) FieldRefreshAppearance(widget);
    }
}

void RefreshWidgets(FieldNode node) {
    FieldApplyToWidgets(node, [](ModelAnnot) {});
}

void ChangeTextProps(FieldNode node, const std::function<void(TextFieldProps&)>& change) {
    RequireKind(FieldNodeGetType(node) == key::Tx);
    FieldApplyToWidgets(node, [&](ModelAnnot widget) {
        // A kid may have a type of its own, which the record of a text field would overwrite.
        RequireKind(FieldGetKind(widget) == key::Text);
        WidgetRecord record = TextFieldGetProps(widget);
        change(RequirePart<TextFieldProps>(record));
        TextFieldSetProps(widget, record);
    });
}

}  // namespace folivo::forms::field_members
