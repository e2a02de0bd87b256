#pragma once

#include "platform/ui/window.h"
#include "plugin/core/base/resources.h"

namespace folivo::forms {

/// Lets the user pick among the document's fields. Each name is added, quoted, to the list in the edit control.
void PickFieldsInto(ui::Window edit, ModelDoc doc, StringId description);

}  // namespace folivo::forms
