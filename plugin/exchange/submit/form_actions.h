// The handlers of the actions that work on a form's data as a whole.
#pragma once

#include <initializer_list>
#include <string_view>

#include "sdk/document.h"

namespace folivo::forms {

void SubmitActionRegister();
void ResetActionRegister();
void ImportActionRegister();

/// A copy with those entries, of which Fields gets full names in place of field dictionaries.
Action FormActionCopy(ViewDoc source, Action action, ViewDoc target, std::initializer_list<Atom> keys);
/// How the action editor shows where an action's data goes to or comes from.
HostText FormActionDescribe(std::string_view location);

}  // namespace folivo::forms
