// The properties and appearances of combo boxes and list boxes.
#pragma once

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// A record with ChoiceProps and the value.
WidgetRecord ComboBoxGetProps(ModelAnnot widget);
void ComboBoxCompareProps(WidgetRecord& record, const WidgetRecord& other);
void ComboBoxSetProps(ModelAnnot widget, WidgetRecord& record);
/// Shows `text`, the formatted value. The drop-down button is drawn on the screen only.
void ComboBoxBuildAppearance(ModelAnnot widget, Atom state, const TextStr& text, bool rebuild);

/// A record with ChoiceProps and the value.
WidgetRecord ListBoxGetProps(ModelAnnot widget);
/// The top index is not compared.
void ListBoxCompareProps(WidgetRecord& record, const WidgetRecord& other);
void ListBoxSetProps(ModelAnnot widget, WidgetRecord& record);
/// Writes the top index and the value, when the record holds a value.
void ListBoxListSlot(ModelAnnot widget, WidgetRecord& record);
/// Shows the options from the top index on, after moving that so that the selected one can be seen.
void ListBoxBuildAppearance(ModelAnnot widget, Atom state, const TextStr& text, bool rebuild);

}  // namespace folivo::forms
