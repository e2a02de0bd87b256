// The list that lies over a list box while it has the focus. A document window has at most one.
#pragma once

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// What a list showed when it went. After Escape it tells nothing.
struct ListWinChoice {
    std::optional<int32_t> topIndex;
    /// An index into the field's options, or -1.
    int32_t option = -1;
};

/// Makes the list unless it is there or the form may not be filled in, and gives it the keyboard.
void ListWinOpen(ModelAnnot widget, PageView view, const WidgetRecord& record);
/// Destroys the window's list; nothing when it has none. The choice is looked for among `options`.
std::optional<ListWinChoice> ListWinClose(ViewDoc window, const OptList& options = {});
/// Fits the list to the widget again after the view has changed.
void ListWinRefresh(ModelAnnot widget, PageView view, const WidgetRecord& record);
/// A click that reached the widget instead of the list chooses the row under it, provided that some row is chosen.
void ListWinClick(ModelAnnot widget, PageView view, DevPoint at);

}  // namespace folivo::forms
