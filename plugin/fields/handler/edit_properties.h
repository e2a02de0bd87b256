#pragma once

#include <vector>

#include "sdk/document.h"

namespace folivo::forms {

/// Opens Field Properties on the first of the widgets, which are all on one page, and writes the result to each.
/// A widget that has no field yet is removed when the user cancels. Does nothing in a form that may not be edited.
void WidgetEditProperties(ViewDoc window, std::vector<ModelAnnot> widgets);

}  // namespace folivo::forms
