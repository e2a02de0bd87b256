// What the handler asks about a widget before it acts.
#pragma once

#include "sdk/document.h"

namespace folivo::forms {

/// Whether the window is still open and the widget still there: to be asked after whatever may run a script.
bool WidgetIsAlive(ViewDoc window, ModelAnnot widget);

bool WidgetIsReadOnly(ModelAnnot widget);
/// Whether it takes clicks and keys. Push buttons do so even in a form that may not be filled in.
bool WidgetIsFillable(ModelDoc doc, ModelAnnot widget);
/// Whether Tab gives it the focus. False for any other annotation.
bool WidgetIsTabStop(ModelAnnot annot);

/// The index of the visible page that holds the widget.
int32_t WidgetPageInView(PageView view, ModelAnnot widget);

}  // namespace folivo::forms
