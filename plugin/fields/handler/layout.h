// Mouse and keys while the form tool is active: widgets are named frames, to be selected, moved and resized.
// Each function that answers a bool says whether it handled the event.
#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

void LayoutDraw(ModelAnnot widget, PageView view);
bool LayoutClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
/// Selects the widget, unless it is selected, and pops up the menu of commands.
bool LayoutRightClick(ModelAnnot widget, PageView view, DevPoint at);
bool LayoutAdjustCursor(ModelAnnot widget, PageView view, DevPoint at);

/// Tab selects the next widget of the page, hidden and read-only ones too.
bool WidgetFormToolKey(PageView view, ModelAnnot widget, KeyCode key, Modifiers modifiers);
/// Follows a press on a selected widget: a handle resizes it, and anything else drags the whole selection.
void WidgetTrackResize(PageView view, ModelAnnot widget, DevPoint from);

}  // namespace folivo::forms
