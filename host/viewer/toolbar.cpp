#include "host/viewer/toolbar.h"

#include <algorithm>
#include <deque>

#include "host/support/language.h"
#include "host/viewer/frame.h"
#include "host/viewer/viewer.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

ToolButtonNode& NewButton() {
    // Never destroyed: an icon must not outlive Qt's own statics.
    static auto* buttons = new std::deque<ToolButtonNode>;
    return buttons->emplace_back();
}

void Changed() {
    ++gToolbar.revision;
    Frame::RefreshAllSoon();
}

}  // namespace

void PressToolButtonByKey(KeyCode key) {
    const auto keyOf = [](ToolButton button) { return ToolButtonNode::From(button).key; };
    const auto found = std::ranges::find(gToolbar.buttons, key, keyOf);
    if (found != gToolbar.buttons.end()) ToolButtonNode::From(*found).command.Run();
}

Toolbar ViewGetToolbar() { return Toolbar{1}; }

ToolButton ViewToolbarGetButton(Toolbar, Atom name) {
    const auto nameOf = [](ToolButton button) { return ToolButtonNode::From(button).name; };
    const auto found = std::ranges::find(gToolbar.buttons, name, nameOf);
    return found != gToolbar.buttons.end() ? *found : nullptr;
}

void ViewToolbarAddButton(Toolbar, ToolButton button, bool before, ToolButton neighbour) {
    ViewToolButtonRemove(button);
    const auto place = std::ranges::find(gToolbar.buttons, neighbour);
    gToolbar.buttons.insert(before || place == gToolbar.buttons.end() ? place : place + 1, button);
}

ToolButton ViewToolButtonCreate(Atom name, const ui::Image& picture) {
    ToolButtonNode& button = NewButton();
    button.name = name;
    if (picture) button.icon = QPixmap::fromImage(ui::ToQt(picture));
    return button.handle();
}

void ViewToolButtonRemove(ToolButton button) {
    std::erase(gToolbar.buttons, ToolButtonNode::From(button).handle());
    Changed();
}

void ViewToolButtonSetExecuteProc(ToolButton button, ExecuteProc execute, void* client) {
    ToolButtonNode::From(button).command.execute = Bind(execute, client);
}

void ViewToolButtonSetEnabledProc(ToolButton button, PredicateProc isEnabled, void* client) {
    ToolButtonNode::From(button).command.enabled = Bind(isEnabled, client);
}

void ViewToolButtonSetMarkedProc(ToolButton button, PredicateProc isMarked, void* client) {
    ToolButtonNode::From(button).command.marked = Bind(isMarked, client);
}

void ViewToolButtonSetHelpText(ToolButton button, std::string_view text) {
    ToolButtonNode& node = ToolButtonNode::From(button);
    const QString whole = ui::ToQt(HostToUtf8(text));
    const QString key = whole.section('|', 1);
    node.tip = whole.section('|', 0, 0);
    node.key = key.isEmpty() ? 0 : key.front().unicode();
    Changed();
}

}  // namespace folivo::host
