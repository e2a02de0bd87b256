// All that speech asks of the folders after it. Their owners include this file and define these.
#pragma once

#include <string>

namespace folivo::forms {

// script/

/// A variable of the script files in the host encoding, loading them first; empty when it is undefined. Never raises.
std::string JSGetGlobalString(std::string_view name);

}  // namespace folivo::forms
