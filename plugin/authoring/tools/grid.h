// The layout grid, of which the application has one: its menu items, and its lines on a page.
#pragma once

#include "plugin/authoring/tools/grid_settings.h"
#include "sdk/types.h"

namespace folivo::forms {

bool GridInit();

GridSettings& GridGetSettings();
/// The grid of the page that the view shows, with axes and offsets in that page's own space.
GridSettings GridPageOrigin(GridSettings grid, PageView view);

}  // namespace folivo::forms
