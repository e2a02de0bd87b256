// The drop-down button of a combo box, which exists on the screen only.
#pragma once

#include "platform/ui/graphics.h"
#include "sdk/document.h"

namespace folivo::forms {

struct ComboParts {
    DevRect text;
    DevRect button;
};
int32_t ComboButtonWidth();
/// One column of pixels between the two parts belongs to neither.
ComboParts ComboSplitRect(const DevRect& rect);
/// The parts of what lies inside the widget's border, in device space.
ComboParts ComboWidgetParts(ModelAnnot widget, PageView view);

/// Whether the point is on the button or on the border around it.
bool ComboHitButton(ModelAnnot widget, PageView view, DevPoint at);

void ComboDrawButton(ModelAnnot widget, PageView view, bool pressed);
/// Opens or closes the drop-down list, and shows the button pressed while the mouse is down on it.
void ComboButtonTrack(ModelAnnot widget, PageView view);

}  // namespace folivo::forms
