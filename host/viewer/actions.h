// Actions: their handlers, and the occasions on which the viewer itself performs one.
#pragma once

#include <string>
#include <vector>

#include "sdk/viewer.h"

namespace folivo::host {

struct ActionType {
    Atom type;
    /// In the host encoding.
    std::string uiName;
    ActionHandlerProcs procs;
};
/// In the order of their registration.
std::vector<ActionType> ActionTypes();

/// Registers the handlers of GoTo, URI and Named.
void BuiltInActionsRegister();

/// The document's open action, and then that of the page which it leaves on show.
void PerformOpenActions(ViewDoc window);

enum class PageEvent { Open, Close };
/// The shown page's action for the event. Open and Close take turns: the same event twice counts once.
void PerformPageAction(ViewDoc window, PageEvent event);

}  // namespace folivo::host
