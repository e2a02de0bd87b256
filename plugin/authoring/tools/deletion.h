// Deleting selected widgets. Their fields follow by themselves.
#pragma once

#include "plugin/authoring/tools/field_selection.h"

namespace folivo::forms {

enum class Deletion { Nothing, TheseWidgets, AllOfTheirNames };

/// Asks the user what is to go.
Deletion FieldSelAskDelete(const FieldSelection& selection);

/// Removes widgets from the shown page.
void FieldSelDeleteWidgets(ViewDoc window, const std::vector<ModelAnnot>& widgets);
/// Removes every widget that has the full name of one of these, page by page, until the user cancels.
void FieldSelDeleteByName(ViewDoc window, const std::vector<ModelAnnot>& widgets);

}  // namespace folivo::forms
