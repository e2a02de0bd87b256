// Check boxes and radio buttons. Each widget has the state Off and one on state, and the field's value names the
// state that is on.
#pragma once

#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

// WidgetGetOnState is declared in plugin/core/model/upcalls.h, for the model.

/// The last state but Off that has a normal appearance; kNoAtom when there is none.
Atom WidgetFindOnState(ModelAnnot widget);

/// Turns the widget on, or turns the field off when it is on and may be. Does nothing to a widget without an on state.
void CheckToggleValue(ModelAnnot widget);

/// A record with CheckProps and the value.
WidgetRecord CheckBoxGetProps(ModelAnnot widget);
void CheckBoxCompareProps(WidgetRecord& record, const WidgetRecord& other);
void CheckBoxSetProps(ModelAnnot widget, WidgetRecord& record);
/// Shows `state`, or Off when the widget lacks it. With `rebuild`, first replaces the appearances of a widget that is
/// described by its /MK.
void CheckBoxBuildAppearance(ModelAnnot widget, Atom state, const TextStr& text, bool rebuild);

/// As those of the check box. The circle style gives a radio button a round look.
WidgetRecord RadioGetProps(ModelAnnot widget);
void RadioCompareProps(WidgetRecord& record, const WidgetRecord& other);
void RadioSetProps(ModelAnnot widget, WidgetRecord& record);
void RadioBuildAppearance(ModelAnnot widget, Atom state, const TextStr& text, bool rebuild);

}  // namespace folivo::forms
