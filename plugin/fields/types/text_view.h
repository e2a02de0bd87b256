// Text fields, combo boxes and list boxes in a page view. Their editors and lists are in fields/editor.
#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// Draws a widget that is being edited, and leaves any other to the Widget handler.
bool FieldDrawPlain(ModelAnnot widget, PageView view, bool editing);
/// Of combo boxes too.
void TextFieldDrawFocus(ModelAnnot widget, PageView view, bool show);

/// The appearance, with the drop-down button over it.
bool ComboBoxDraw(ModelAnnot widget, PageView view, bool editing);
/// The arrow on the button, and the text cursor elsewhere.
bool ComboBoxAdjustCursor(ModelAnnot widget, PageView view, DevPoint at);

/// Lays the list over the widget, or takes it away and stores what was chosen in it.
void ListBoxDrawFocus(ModelAnnot widget, PageView view, bool show);
void ListBoxDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
void ListBoxViewZoomed(ModelAnnot widget, PageView view);

}  // namespace folivo::forms
