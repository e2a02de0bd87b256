#pragma once

#include "sdk/document.h"

namespace folivo {

/// Performs, edits, describes and copies the actions of one type. Any procedure may be null.
struct ActionHandlerProcs {
    /// A text for the action editor, in the host encoding.
    using TextProc = HostText (*)(Action action);

    uint32_t size = sizeof(ActionHandlerProcs);
    /// One action: the viewer follows Next.
    void (*Perform)(Action action, ViewDoc window) = nullptr;
    /// Lets the user change the action in place. The editor offers only the types that have this.
    void (*Edit)(Action action, ViewDoc window) = nullptr;
    /// Gives a new action, which has nothing but its type, its first entries.
    void (*Initialize)(Action action, ViewDoc window) = nullptr;
    /// What actions of this type do.
    TextProc GetInstructions = nullptr;
    /// The label of the button that calls Edit; an empty one disables it.
    TextProc GetButtonText = nullptr;
    /// Two lines about this action.
    TextProc GetFirstDescription = nullptr;
    TextProc GetSecondDescription = nullptr;
    /// A copy in the target's document, usually begun with ViewCopyActionDefault.
    Action (*Copy)(ViewDoc source, Action action, ViewDoc target) = nullptr;
};

}  // namespace folivo
