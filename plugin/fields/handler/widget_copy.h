// Making a widget anew, with its field's name, properties, scripts and actions, in the same document or another.
#pragma once

#include "sdk/document.h"

namespace folivo::forms {

/// The copy is on no page yet. Not valid when the target cannot take a field of that name and kind.
ModelAnnot WidgetCopyToPage(ViewDoc source, ModelAnnot widget, ViewDoc target, int32_t rotation, const FixedRect& rect);
/// The same with the widget's own rotation and rectangle.
ModelAnnot WidgetCopyToView(ViewDoc source, ModelAnnot widget, ViewDoc target);

}  // namespace folivo::forms
