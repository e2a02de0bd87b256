#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// A place in the table of cursors. The last four are the host's.
enum class CursorId : int32_t {
    Calculating,
    DragField,
    DragFields,
    CopyField,
    CopyFields,
    /// Over the top left and bottom right handles, and over the other two.
    SizeFalling,
    SizeRising,
    FormTool,
    Signature,
    TabOrder,
    FormToolPressed,
    Wait,
    IBeam,
    Arrow,
    PointingHand,
};

/// Loaded at first use.
ViewCursor CursorGet(CursorId id);

}  // namespace folivo::forms
