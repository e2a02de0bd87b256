/*
 * Carries a field's value across a rewrite of its properties. A ValueKeeper must be made before
 * the properties are written, and its Write called after them.
 */
#include "plugin/fields/types/properties.h"

#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"

namespace folivo::forms {

WidgetRecord ReadRecordAs(ModelAnnot widget, Atom kind) {
    WidgetRecord record = WidgetRecordRead(widget);
    record.kind = kind;
    return record;
}

ValueKeeper::ValueKeeper(ModelAnnot widget)
    : widget_(widget), text_(FieldGetValueString(widget)), object_(FieldGetValue(FieldNodeFromAnnot(widget))) {}

void ValueKeeper::Write(const WidgetRecord& record) const {
    // A name is the state of the button that the widget was until now.
    if (record.value && record.value == text_ && !ObjIsName(object_)) {
        FieldSetValue(FieldNodeFromAnnot(widget_), object_);
    } else if (record.value) {
        // Reached for edited text, and also for a name whose text is unchanged, which is thereby
        // replaced by a string.
        FieldSetValueFromText(widget_, ObjType::String, *record.value);
    }
    // Runs even when the record holds no value, since the property writes before it may have left
    // the mark.
    WidgetRefreshIfMarked(widget_);
}

void WidgetRefreshIfMarked(ModelAnnot widget) {
    if (const FieldNode node = FieldNodeFromAnnot(widget); FieldNeedsAppearance(node)) FieldRefreshAppearance(node);
}

}  // namespace folivo::forms
