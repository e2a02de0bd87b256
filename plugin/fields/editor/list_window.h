// The list that lies over a list box while it has the focus. A document window has at most one.
#pragma once

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// With `exists`, makes the list unless it is there or the form may not be filled in, and gives it the keyboard.
/// Without, puts its chosen value and top row into `record` (not after Escape) and destroys it.
/// Answers whether it destroyed a list.
bool ListWinSetExists(ModelAnnot widget, PageView view, WidgetRecord& record, bool exists);
/// Fits the list to the widget again after the view has changed.
void ListWinRefresh(ModelAnnot widget, PageView view, const WidgetRecord& record);
/// A click that reached the widget instead of the list chooses the row under it, provided that some row is chosen.
void ListWinClick(ModelAnnot widget, PageView view, DevPoint at);

}  // namespace folivo::forms
