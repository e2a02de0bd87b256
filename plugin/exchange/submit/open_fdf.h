// Opening an FDF file as if it were a document: that opens the form which it names, and fills it.
#pragma once

#include <string_view>

#include "plugin/core/base/resources.h"

namespace folivo::forms {

/// Replaces the viewer's ViewOpenFile by a procedure that takes the FDF files and passes on all others.
void OpenFileFdfHookInstall();

/// Whether it begins with kFdfHeader. False for a file that cannot be read.
bool FileIsFdf(std::string_view path);
/// Opens the form that an FDF names. Raises kErrNotPdf when that is an FDF again, which might name itself.
ViewDoc OpenFormFile(std::string_view path);
/// Asks whether to look for a missing file. `question` has a place for its name.
bool AskToBrowse(ViewDoc window, StringId question, ObjHandle fileSpec);

}  // namespace folivo::forms
