#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// The menu that a right click on a widget pops up under the form tool. Built at first use.
Menu FieldsMenu();

}  // namespace folivo::forms
