// All that the data exchange asks of the folders after it. Their owners include this file and define these.
#pragma once

#include "plugin/exchange/submit/action_dicts.h"

namespace folivo::forms {

// authoring/. Each dialog answers whether the user confirmed it, and only then changes its argument.

/// Edits the address, the format and the fields of a submission.
bool SubmitFormSelectionsDialogRun(ViewDoc window, SubmitSettings& settings);
/// Edits which fields are reset.
bool FieldSelectionDialogRun(ViewDoc window, FieldChoice& fields);

}  // namespace folivo::forms
