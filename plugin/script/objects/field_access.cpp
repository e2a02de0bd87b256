/*
 * Leads from the node behind a Field object to terminal fields or widgets, and to a widget's
 * record through the procs of its field type. Callers either visit the widgets at or below a node
 * or require the first one. A record is changed in three steps: WidgetProps reads it, the caller
 * alters its part, and Write stores it. Until then the widget is unchanged.
 */
#include "plugin/script/objects/field_access.h"

#include "plugin/core/base/resources.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_types.h"
#include "plugin/script/objects/arguments.h"

namespace folivo::forms {
namespace {

const FieldTypeProcs* RequireType(FieldNode widget) {
    const FieldTypeProcs* type = FieldTypeFind(FieldNodeGetKind(widget));
    // Raises a host error rather than a script error.
    if (!type) Raise(kErrBadArgument);
    return type;
}

}  // namespace

std::vector<FieldNode> FieldTerminalsBelow(FieldNode node) { return FieldNodesAtOrBelow(node, FieldNodeIsTerminal); }

void FieldForEachWidget(FieldNode node, const std::function<void(FieldNode)>& visit) {
    // The list is complete before the first visit, so a widget that a visit adds is not reached.
    for (const FieldNode widget : FieldNodesAtOrBelow(node, FieldNodeIsWidget)) {
        if (FieldNodeIsValid(widget)) visit(widget);
    }
}

FieldNode FieldRequireFirstWidget(FieldNode node, js::Error error) {
    const FieldNode widget = FieldNodeFirstWidget(node);
    js::Require(FieldNodeIsValid(widget), error);
    return widget;
}

bool FieldWidgetIsChoice(FieldNode widget) {
    const Atom kind = FieldNodeGetKind(widget);
    return kind == key::ListBox || kind == key::ComboBox;
}

WidgetProps::WidgetProps(FieldNode widget)
    : widget_(widget), record_(FieldTypeGetProps(RequireType(widget), FieldNodeGetAnnot(widget))) {}

void WidgetProps::Write() {
    js::Require(FieldNodeIsValid(widget_));
    FieldTypeSetProps(RequireType(widget_), FieldNodeGetAnnot(widget_), record_);
}

Atom StateNameOf(const js::Value& text) {
    return CoreAtomFromString(AppLanguageIsJapanese() ? text.text() : std::string{PdfTextOf(text).bytes()});
}

}  // namespace folivo::forms
