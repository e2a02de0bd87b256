// What keeps the form in step with the host.
#pragma once

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Listens for documents that open, are saved and close, and for changed form attributes.
bool DocNotifyRegister();
/// Listens for annotations and pages that come and go.
void PageNotifyRegister();

/// Rebuilds a widget from its field's value, or resets a field that has none.
void WidgetRegenAppearance(ModelAnnot widget);

}  // namespace folivo::forms
