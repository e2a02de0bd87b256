#pragma once

#include "sdk/selection_server.h"

namespace folivo {

/// What the mouse does in a page view. Any procedure but GetType may be null.
struct ToolProcs {
    uint32_t size = sizeof(ToolProcs);
    /// It is the active tool already. One that is not `persistent` gives way after one use.
    void (*Activate)(bool persistent) = nullptr;
    /// It is no longer the active tool.
    void (*Deactivate)() = nullptr;
    /// In these two, false passes the event on to the annotation under the point.
    bool (*DoClick)(PageView view, DevPoint at, Modifiers modifiers) = nullptr;
    bool (*AdjustCursor)(PageView view, DevPoint at) = nullptr;
    Atom (*GetType)() = nullptr;
    bool (*IsPersistent)() = nullptr;
    /// A tool that is not enabled cannot be made active.
    bool (*IsEnabled)() = nullptr;
    const SelectionServerProcs* (*GetSelectionServer)() = nullptr;
};

/// A registered tool.
using Tool = const ToolProcs*;

}  // namespace folivo
