#pragma once

#include "plugin/authoring/tools/grid_settings.h"

namespace folivo::forms {

/// Runs Grid Settings, and answers whether the user confirmed it. The custom colours change even after Cancel.
bool GridSettingsDialogRun(GridSettings& settings);

}  // namespace folivo::forms
