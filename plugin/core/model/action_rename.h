#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "sdk/types.h"

namespace folivo::forms {

/// Makes the mouse actions of these annotation dictionaries, and all that follow them, name a field by its new full
/// name. In a list of fields only the first mention changes.
void ActionsRenameFields(std::span<const ObjHandle> annots, std::string_view oldName, std::string_view newName);
/// Those of the annotation dictionaries that have actions, which are all that ActionsRenameFields can change.
std::vector<ObjHandle> AnnotsWithActions(std::span<const ObjHandle> annots);

}  // namespace folivo::forms
