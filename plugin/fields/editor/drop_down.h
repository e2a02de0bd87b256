// The list that drops from a combo box while it is being edited. A document window has at most one. What is chosen
// in it goes into the editor; only the end of the edit stores a value.
#pragma once

#include "plugin/core/model/widget_record.h"
#include "plugin/fields/editor/text_edit.h"

namespace folivo::forms {

/// Makes it, hidden, unless the window has one.
void ComboListCreate(ModelAnnot widget, PageView view, const WidgetRecord& record, TextEdit& editor);
void ComboListDestroy(ViewDoc window);

/// Closing puts the selected item into the editor.
void ComboListToggle(ViewDoc window);
/// Fits it to the widget again.
void ComboListRefresh(ViewDoc window);
/// Opens it and chooses the item above or below. Beeps where there is none.
void ComboListStep(ViewDoc window, bool up);
/// The index of the option that shows `text`, by preference the one chosen in the list; -1 without one.
int32_t ComboListFindOption(ViewDoc window, std::string_view text);

}  // namespace folivo::forms
