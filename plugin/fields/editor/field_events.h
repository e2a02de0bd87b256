// What the editors and lists announce on the broadcast lists. The listeners may run scripts.
#pragma once

#include "plugin/fields/editor/text_edit.h"

namespace folivo::forms {

/// Offers a change to the editor's text to the Keystroke listeners, who may rewrite it. False when they refuse.
bool EditKeystrokeEvent(ViewDoc window, ModelAnnot widget, const TextEdit& editor, TextEditChange& change);
/// Speaks the host-encoded text of an option that the user chose, and tells the Keystroke listeners. False when they
/// refuse.
bool ChoiceSelChangeEvent(ViewDoc window, ModelAnnot widget, std::string_view text);
/// Describes a field that gains the focus, and tells the Focus or Blur listeners.
void EditFocusEvent(ViewDoc window, ModelAnnot widget, bool focused);

}  // namespace folivo::forms
