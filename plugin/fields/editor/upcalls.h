// All that the editors ask of the Widget handler, which builds on them.
#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// Ends the widget's edit or focus, and for Tab moves on to the next or previous field.
void FieldNavigateByKey(PageView view, ModelAnnot widget, KeyCode key, Modifiers modifiers);

}  // namespace folivo::forms
