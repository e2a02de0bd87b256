// The text field's properties and appearance.
#pragma once

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// A record with TextFieldProps and the value.
WidgetRecord TextFieldGetProps(ModelAnnot widget);
void TextFieldCompareProps(WidgetRecord& record, const WidgetRecord& other);
/// Cuts the record's value and default value to its maximum length, and writes it.
void TextFieldSetProps(ModelAnnot widget, WidgetRecord& record);

/// Shows `text`, the formatted value.
void TextFieldBuildAppearance(ModelAnnot widget, Atom state, const TextStr& text, bool rebuild);

}  // namespace folivo::forms
