// A `canvas button` that shows a colour. It paints itself; choosing another colour on a click is its dialog's affair.
#pragma once

#include "platform/ui/window.h"

namespace folivo::forms {

/// Makes it a black well. Does nothing to one that is a well already.
void ColorWellSubclass(ui::Window button);

/// The colour of a button's face for a window that is no well.
ui::Color ColorWellGetColor(ui::Window well);
void ColorWellSetColor(ui::Window well, ui::Color color);

/// A mixed well shows "?": the colour differs among what is being edited.
bool ColorWellGetMixed(ui::Window well);
void ColorWellSetMixed(ui::Window well, bool mixed);

}  // namespace folivo::forms
