// An open editor as its document's selection. The viewer sends the Edit commands and its keys there, and ends the
// edit by taking the selection away.
#pragma once

#include <any>

#include "plugin/fields/editor/text_edit.h"

namespace folivo::forms {

/// "TvLuTextEditSelection".
Atom TextEditSelType();

struct TextEditSelHooks {
    /// The selection is lost and the editor has lost the focus. This is where the client frees it. Optional.
    std::function<void(ViewDoc, TextEdit&)> deselect;
};

struct TextEditSelection {
    std::shared_ptr<TextEdit> editor;
    /// What is selected in the editor at first.
    ByteRange range = kWholeText;
    TextEditSelHooks hooks;
    /// The client's own. Its type tells whose edit this is.
    std::any client;
};

void TextEditSelServerRegister();
void TextSelMakeCurrent(ViewDoc window, TextEditSelection selection);
/// Null when the window's selection is of another type. Valid until the selection changes.
const TextEditSelection* TextSelCurrent(ViewDoc window);
bool TextSelViewIsActive(ViewDoc window);

/// Performs an Edit command, with its sound cue, if the editor offers it now.
void TextSelPerform(TextEdit& editor, ui::msg::EditCommand command);

}  // namespace folivo::forms
