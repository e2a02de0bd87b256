// Mouse, keys and focus while the form is being filled in. Each function that answers a bool says whether it handled
// the event, and each ends the event when a script has removed the widget or closed the window.
#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// Performs the widget's action for the trigger U, D, E or X, if it has one. An error in the action is dropped.
void WidgetRunAction(ViewDoc window, ModelAnnot widget, Atom trigger);

void FillInDraw(ModelAnnot widget, PageView view);
bool FillInClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
bool FillInRightClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
bool FillInAdjustCursor(ModelAnnot widget, PageView view, DevPoint at);
bool FillInKey(ModelAnnot widget, PageView view, KeyCode key, Modifiers modifiers);
/// The pointer has entered the widget, or left it.
void FillInHover(ModelAnnot widget, PageView view, bool entered);

}  // namespace folivo::forms
