#pragma once

namespace folivo::forms {

/// Adds "Set Page Action..." to the host's menus, and registers the handlers of the Hide and SetState actions. A
/// SetState handler that is there already stays.
void ActionsRegisterHandlers();

}  // namespace folivo::forms
