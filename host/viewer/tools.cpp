// The registered tools, and which is active.
#include <deque>

#include "host/viewer/doc_window.h"
#include "host/viewer/frame.h"
#include "host/viewer/viewer.h"

namespace folivo::host {
namespace {

/// It has no use for the mouse of its own: what it does is what happens to any click that a tool passes on.
constexpr ToolProcs kHand{.GetType = [] { return "Hand"_name; }};

std::deque<ToolProcs> gTools;
Tool gActive = &kHand;
Tool gLastActive = &kHand;

}  // namespace

Tool ViewRegisterTool(const ToolProcs& procs) { return &gTools.emplace_back(procs); }

Tool ViewGetActiveTool() { return gActive; }
Tool ViewGetDefaultTool() { return &kHand; }
Tool ViewGetLastActiveTool() { return gLastActive; }

void ViewSetActiveTool(Tool tool, bool persistent) {
    if (!tool) Raise(kErrBadArgument);
    if (tool->IsEnabled && !tool->IsEnabled()) return;
    if (tool != gActive) {
        for (const ViewDoc window : OpenWindows()) {
            if (ViewDocIsValid(window)) ViewDocClearSelection(window);
        }
        gLastActive = std::exchange(gActive, tool);
        if (gLastActive->Deactivate) gLastActive->Deactivate();
    }
    if (tool->Activate) tool->Activate(persistent);
    Frame::RefreshAllSoon();
}

Atom ViewToolGetType(Tool tool) { return tool ? tool->GetType() : kNoAtom; }

bool ViewToolIsPersistent(Tool tool) { return tool && (!tool->IsPersistent || tool->IsPersistent()); }

}  // namespace folivo::host
