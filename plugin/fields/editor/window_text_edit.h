// The editor's back end: an edit control over the page. The control only shows the text and moves the caret. Every
// character and Edit command is taken away from it and sent through the editor, so that no change escapes the filter.
#pragma once

#include "plugin/core/base/edit_filter.h"
#include "plugin/fields/editor/text_edit.h"

namespace folivo::forms {

/// For TextEditSetProcs.
std::unique_ptr<TextEditProcs> WinTECreate(TextEdit& editor);

/// Gives the editor a key that a window received: a navigation key or keypad Enter marked, a character byte by byte.
void TextEditKeyFromWindow(TextEdit& editor, const FilteredKey& key);

inline Modifiers ModifiersOf(const FilteredKey& key) { return Modifiers::FromWord(key.modifiers.word()); }

}  // namespace folivo::forms
