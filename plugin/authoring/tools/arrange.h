// Aligning, centring, distributing and sizing the selected widgets, in the terms of the screen.
#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// Appends the submenus Align, Center, Distribute and Size.
void ArrangeMenusAdd(Menu menu);

}  // namespace folivo::forms
