// JavaScript actions. JSActionGetText and JSActionNew are declared in the model's upcalls.h.
#pragma once

#include "plugin/core/model/upcalls.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {

/// Registers the handler of the action type "JavaScript".
void JSActionRegister();

/// Stores a script, a long one as a compressed stream. The text that the action has already changes nothing.
void JSActionSetText(Action action, const TextStr& script);

/// The script's first syntax error, announced with a beep.
std::optional<TextProblem> JSCheckSyntax(const TextStr& script);
/// Runs the script editor. Nothing when the user cancels.
std::optional<TextStr> JSEditScript(const TextStr& initial);
/// Lets the user edit the action's script. False when a change could not be stored.
bool JSActionEdit(Action action);

}  // namespace folivo::forms
