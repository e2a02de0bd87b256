// What the field types ask the Widget handler to draw.
#pragma once

#include "sdk/document.h"

namespace folivo::forms {

/// Draws the appearance N, D or R of a state (kNoAtom for none), and answers whether there was one.
bool WidgetDrawAppearance(PageView view, ModelAnnot widget, Atom kind, Atom state);

/// The focus frame of a text field or combo box.
void WidgetDrawFocusFrame(ModelAnnot widget, PageView view);

}  // namespace folivo::forms
