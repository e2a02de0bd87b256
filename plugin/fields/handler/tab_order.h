// Showing and changing the tab order of a page.
#pragma once

#include "sdk/document.h"

namespace folivo::forms {

/// How many widgets come before this one on its page; -1 when it is on none. Never raises.
int32_t WidgetTabIndex(PageView view, ModelAnnot widget);

/// Moves the widget to that index among all annotations of its page. After an error it is where it was.
void WidgetMoveInTabOrder(PageView view, ModelAnnot widget, int32_t index);

/// The box in the widget's top left corner that shows its place in the order.
DevRect WidgetTabLabelRect(PageView view, ModelAnnot widget);
/// Invalidates the labels of the annotations from that index on, on every visible page.
void ViewRedrawWidgets(PageView view, int32_t from);

}  // namespace folivo::forms
