// Temporary files that stay until the plug-in unloads. TempFileWithExt is declared in the script layer's upcalls.h.
#pragma once

#include "plugin/core/base/temporary_file.h"

namespace folivo::forms {

void PendingDeleteAdd(TemporaryFile file);
/// Removes them all.
void PendingFileListFree();

}  // namespace folivo::forms
