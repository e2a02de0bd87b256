// The way from Qt's event loop into the viewer, and the time between events.
#pragma once

#include <functional>

#include "host/viewer/viewer.h"

namespace folivo::host {

/// While one lives the viewer is not idle. After the last, the frames catch up with what has happened.
class [[nodiscard]] Busy : Scope {
public:
    Busy();
    ~Busy();
};

/// Whether the viewer is neither busy nor modal.
bool IsIdle();

/// Handles one event. No raise gets past this: it is shown to the user.
void Dispatch(const std::function<void()>& handler);

/// Runs the idle procedures that are due, if the viewer is idle, and answers whether there were any.
bool RunIdleProcs();

}  // namespace folivo::host
