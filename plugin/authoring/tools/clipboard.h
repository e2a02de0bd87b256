// The clipboard of fields: a hidden document of one page, into which widgets are copied and out of which they are
// pasted. There is one for all documents. No script runs meanwhile, and nothing here raises.
#pragma once

#include "plugin/authoring/tools/field_selection.h"

namespace folivo::forms {

/// Replaces what the clipboard holds, and answers the widgets that reached it. Beeps when none did.
std::vector<ModelAnnot> FieldClipboardCopy(ViewDoc window, const FieldSelection& selection);

bool FieldSelCanPaste(ViewDoc window);
/// Puts copies in the middle of what the window shows, and selects them. Beeps when the document can take none.
void FieldSelPaste(ViewDoc window);

void FieldClipboardClose();

}  // namespace folivo::forms
