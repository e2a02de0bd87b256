// The tool with which fields are laid out. A drag on blank paper draws a new field, or with Control selects; what
// happens on a widget is the Widget handler's affair. What other folders ask of it is in their upcalls.h.
#pragma once

namespace folivo::forms {

/// Registers the tool, and adds its toolbar button and the Fields submenu.
bool FormToolRegister();

}  // namespace folivo::forms
