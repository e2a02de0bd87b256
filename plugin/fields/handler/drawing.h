// Widgets in a page view while the form is being filled in.
#pragma once

#include "plugin/core/model/upcalls.h"
#include "sdk/document.h"

namespace folivo::forms {

// WidgetDrawHighlight is declared in plugin/core/model/upcalls.h, for the model.

/// Draws the appearance N, D or R of a state (kNoAtom for none), and answers whether there was one. Never raises.
bool WidgetDrawAppearance(PageView view, ModelAnnot widget, Atom kind, Atom state);

/// The focus frame of a text field or combo box.
void WidgetDrawFocusFrame(ModelAnnot widget, PageView view);

/// Shows a button as pressed, or as released again, in the way that its highlight mode says.
void WidgetShowPressed(PageView view, ModelAnnot widget, bool down);
/// Shows the rollover appearance of a widget that has one, or the normal one again.
void WidgetShowRollover(PageView view, ModelAnnot widget, bool entered);

/// Shows the appearance N, D or R of the widget's present state in place of what was shown. Only a background covers
/// that, so a widget without one has its part of the page repainted, and its type picks the appearance.
void WidgetSwitchAppearance(PageView view, ModelAnnot widget, Atom kind);

/// Builds the appearance again after a change of the widget's properties or rectangle. That is no change of value, so
/// no value event runs and the field's other widgets stay as they are.
void WidgetRefreshAppearance(ModelAnnot widget);

}  // namespace folivo::forms
