// Moving about in a document.
#pragma once

#include "sdk/viewer.h"

namespace folivo::host {

/// A destination as a file holds it: an array, or a name or string that stands for one. Anything else is ignored.
void GoToDestination(PageView view, ObjHandle destination);

/// Moves the view over the page, as far as the page allows.
void ScrollBy(PageView view, DevPoint distance);
/// Downwards for a positive distance. At the page's edge it turns the page instead.
void ScrollOrTurn(PageView view, int32_t distance);

/// Asks the user for a page by its number. Nothing when they cancel or name a page that does not exist.
std::optional<int32_t> AskForPage(ViewDoc window, int32_t initial);

/// To the next larger or smaller of the usual magnifications.
void ZoomStep(PageView view, bool in);

}  // namespace folivo::host
