#pragma once

#include "platform/ui/window.h"
#include "plugin/exchange/submit/action_dicts.h"

namespace folivo::forms {

/// It decides which fields are offered: a submission leaves out NoExport fields, and a reset push buttons.
enum class FieldPurpose { Submit, Reset };

/// Lets the user move fields between an excluded and an included list, and answers the new choice. One that is left
/// without a list is all fields.
FieldChoice FieldSelectionListsDialogRun(ui::Window owner, ModelDoc doc, FieldPurpose purpose, FieldChoice choice);

}  // namespace folivo::forms
