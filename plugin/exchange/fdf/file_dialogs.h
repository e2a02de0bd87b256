// Asking for files. The two dialogs for form data are declared in the script layer's upcalls.h.
#pragma once

#include "plugin/script/upcalls.h"

namespace folivo::forms {

/// The path of a PDF file; empty when the user cancels.
/// Starts in the folder of `beside`, a file.
std::string FormChooseFormFile(std::string_view beside);
/// Looks for a file of that name beside the program, in the working folder and along PATH. Empty without one.
std::string FileFindOnSystemPath(std::string_view name);

}  // namespace folivo::forms
