#pragma once

#include "platform/ui/window.h"
#include "plugin/core/model/widget_look.h"

namespace folivo::forms {

/// Lets the user say how an icon is fitted into its button. On Cancel it answers false and leaves `fit` alone.
bool IconPlacementDialogRun(ui::Window owner, IconFitRecord& fit);

}  // namespace folivo::forms
