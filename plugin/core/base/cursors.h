#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// A place in the table of cursors. The last four are the host's.
enum class CursorId : int32_t {
    Calculating = 0,
    DragField = 3,
    DragFields = 4,
    FormTool = 7,
    Signature = 8,
    FormToolPressed = 10,
    Wait = 11,
    IBeam = 12,
    Arrow = 13,
    PointingHand = 14,
};

/// Loaded at first use.
ViewCursor CursorGet(CursorId id);

}  // namespace folivo::forms
