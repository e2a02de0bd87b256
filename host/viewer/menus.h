// The menus, as plug-ins see them. Each frame shows them through Qt's.
#pragma once

#include <string>
#include <vector>

#include "host/viewer/command.h"
#include "sdk/tracked.h"
#include "sdk/viewer.h"

class QMenu;

namespace folivo::host {

struct MenuItemNode : Tracked<MenuItemNode, MenuItem> {
    /// In UTF-8.
    std::string title;
    std::string name;
    Shortcut shortcut;
    Command command;
    Menu parent;
    Menu submenu;
};

struct MenuNode : Tracked<MenuNode, Menu> {
    /// In UTF-8.
    std::string title;
    std::string name;
    MenuItem parent;
    std::vector<MenuItem> items;
};

struct MenuBarModel {
    std::vector<Menu> shown, hidden;
    /// Grows with each change to a menu.
    uint64_t revision = 1;
};
inline MenuBarModel gMenuBar;

/// The items of the menus and of their submenus, in the order in which one reads them.
std::vector<MenuItem> ItemsBelow(const std::vector<Menu>& menus);
/// The same for the whole menu bar, hidden menus too.
std::vector<MenuItem> AllMenuItems();

/// Qt's number for the keys.
int KeysOf(Shortcut shortcut);
/// Makes `widget` show the menu as it is whenever it opens.
void Mirror(Menu menu, QMenu& widget);

/// Chooses by name in a pop-up menu when no person is there.
inline std::function<std::string(const std::vector<std::string>& names)> gPopupStandIn;

}  // namespace folivo::host
