// Form data that waits for the document at an address to be shown. A browser opens a form afresh at each visit.
// BrowserDataSave and BrowserDataRestore are declared in the model's upcalls.h.
#pragma once

#include <string>
#include <variant>

#include "plugin/core/base/temporary_file.h"
#include "sdk/owned.h"

namespace folivo::forms {

/// A reply, a file of the user's, or values of our own. Those stay in memory, as there may be passwords among them.
using WaitingFdf = std::variant<TemporaryFile, std::string, OwnedObjDoc>;

/// The data is imported after all that waits there already. If it holds more than values and flags, then at every
/// later showing too. Addresses are compared without regard to case.
void BrowserDataRemember(std::string_view address, WaitingFdf data);
void BrowserDataFreeAll();

}  // namespace folivo::forms
