// A window's selection, and the Edit commands that go to its server.
#pragma once

#include "sdk/viewer.h"

namespace folivo::host {

/// Registers the server of the type "Annotation".
void SelectionsStart();

enum class EditCommand { Cut, Copy, Paste, Delete, SelectAll, Properties };
bool CanPerform(ViewDoc window, EditCommand command);
/// Does nothing unless CanPerform holds.
void Perform(ViewDoc window, EditCommand command);

/// Answers whether the selection's server handled the key.
bool SelectionKeyDown(ViewDoc window, KeyCode key, Modifiers modifiers);

}  // namespace folivo::host
