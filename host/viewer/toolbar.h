// The toolbar, as plug-ins see it. Each frame shows the buttons before "endToolsGroup" at its side, and the rest on
// top.
#pragma once

#include <QIcon>
#include <vector>

#include "host/viewer/command.h"
#include "sdk/tracked.h"
#include "sdk/viewer.h"

namespace folivo::host {

struct ToolButtonNode : Tracked<ToolButtonNode, ToolButton> {
    Atom name;
    /// Null for a separator.
    QIcon icon;
    QString tip;
    /// 0 for none.
    KeyCode key = 0;
    Command command;
};

struct ToolbarModel {
    std::vector<ToolButton> buttons;
    /// Grows with each change.
    uint64_t revision = 1;
};
inline ToolbarModel gToolbar;

/// Presses the button that the key stands for, if any.
void PressToolButtonByKey(KeyCode key);

}  // namespace folivo::host
