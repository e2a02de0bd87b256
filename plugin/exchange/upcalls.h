// All that the data exchange asks of the folders after it, and that fdf/ asks of submit/. Their owners include this
// file and define these.
#pragma once

#include "plugin/exchange/submit/action_dicts.h"

namespace folivo::forms {

// submit/

/// Sends `data` through the browser that shows the document. Raises when the target cannot be opened.
void SubmitPostInBrowser(ModelDoc doc, ObjHandle fileSpec, File data, std::string_view contentType);

// authoring/. Each dialog answers whether the user confirmed it, and only then changes its argument.

/// Edits the address, the format and the fields of a submission.
bool SubmitFormSelectionsDialogRun(ViewDoc window, SubmitSettings& settings);
/// Edits which fields are reset.
bool FieldSelectionDialogRun(ViewDoc window, FieldChoice& fields);

}  // namespace folivo::forms
