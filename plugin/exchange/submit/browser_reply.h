#pragma once

#include <string_view>

#include "sdk/types.h"

namespace folivo::forms {

/// Takes the FDF that a browser has received for the window's document, and answers whether it was handled.
bool BrowserFdfDataHandler(std::string_view data, ViewDoc window);

}  // namespace folivo::forms
