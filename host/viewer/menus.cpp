/*
 * Keeps the tree of menus and items that callers build through handles, and shows it in Qt menus.
 * gMenus and gItems own the nodes, while the links between menu, item and submenu are plain
 * handles that must be kept in step on both sides. A menu has at most one place, under an item or
 * in the menu bar, and an item at most one parent menu. Removing only detaches a node; releasing
 * destroys it, and does nothing while it is still attached. Changes to the tree's structure go
 * through Changed, and Qt menus are filled afresh whenever they open.
 */
#include "host/viewer/menus.h"

#include <QMenu>
#include <algorithm>
#include <unordered_map>

#include "host/support/language.h"
#include "host/viewer/events.h"
#include "host/viewer/frame.h"
#include "host/viewer/page_widget.h"
#include "host/viewer/viewport.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

// Nodes are held by pointer so that their addresses stay the same when the map grows.
template <class Node>
using Owned = std::unordered_map<decltype(std::declval<Node>().handle()), std::unique_ptr<Node>>;

Owned<MenuNode> gMenus;
Owned<MenuItemNode> gItems;

// The reference stays good after the move into the map, since only the pointer moves and the node
// stays where it is.
template <class Node>
Node& NewNode(Owned<Node>& owner, std::string_view title, std::string_view name) {
    auto made = std::make_unique<Node>();
    Node& node = *made;
    node.title = HostOrUtf16ToUtf8(title);
    node.name = name;
    owner[node.handle()] = std::move(made);
    return node;
}

// The higher revision marks the menus as changed, and the refresh is put off until the current
// event is over, so a run of additions need not redraw the frames each time.
void Changed() {
    ++gMenuBar.revision;
    Frame::RefreshAllSoon();
}

std::vector<Menu> TopMenus() {
    std::vector<Menu> all = gMenuBar.shown;
    all.insert(all.end(), gMenuBar.hidden.begin(), gMenuBar.hidden.end());
    return all;
}

bool IsOwned(const MenuNode& menu) { return menu.parent || std::ranges::count(TopMenus(), menu.handle()) > 0; }

bool IsWithin(Menu menu, MenuItem item) {
    const MenuNode* node = MenuNode::Find(menu);
    return node && node->parent && (node->parent == item || IsWithin(MenuItemNode::From(node->parent).parent, item));
}

void Fill(QMenu& widget, Menu menu) {
    widget.clear();
    // Clearing the widget removes its actions but not the submenus, which are its child widgets.
    // Without this they would pile up with each opening.
    for (QMenu* old : widget.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    // The menu may have been released since the widget was tied to it, and then shows nothing.
    const MenuNode* node = MenuNode::Find(menu);
    for (const MenuItem item : node ? node->items : std::vector<MenuItem>{}) {
        const MenuItemNode& entry = MenuItemNode::From(item);
        QString title = ui::ToQt(entry.title);
        // Qt sets the text after the tab apart as the shortcut. It is only a label here and binds
        // no key.
        if (entry.shortcut.key) title += '\t' + QKeySequence{KeysOf(entry.shortcut)}.toString(QKeySequence::NativeText);
        QAction* action = entry.title == "-" ? widget.addSeparator() : widget.addAction(title);
        // The item travels as a plain number, which AskUser turns back into a handle.
        action->setData(QVariant::fromValue(item.word()));
        action->setEnabled(entry.command.IsEnabled());
        action->setCheckable(entry.command.marked != nullptr);
        action->setChecked(entry.command.IsMarked());
        if (!entry.submenu) continue;
        auto* submenu = new QMenu{&widget};
        // The submenu is only connected here and gets its items when it opens itself, so a deep
        // tree is not built all at once.
        Mirror(entry.submenu, *submenu);
        action->setMenu(submenu);
    }
}

MenuItem AskStandIn(Menu menu) {
    const std::vector<MenuItem> items = ItemsBelow({menu});
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const MenuItem item : items) names.push_back(MenuItemNode::From(item).name);
    if (!gPopupStandIn) return nullptr;
    const auto chosen = std::ranges::find(names, gPopupStandIn(names));
    return chosen != names.end() ? items[chosen - names.begin()] : nullptr;
}

MenuItem AskUser(Menu menu, QPoint where) {
    QMenu widget;
    Mirror(menu, widget);
    const ModalScope modal;
    const QAction* chosen = widget.exec(where);
    // Closing the menu without a choice gives null, and the caller then runs nothing.
    return chosen ? MenuItem{chosen->data().toULongLong()} : nullptr;
}

}  // namespace

// An item comes before the contents of its submenu: Open, Recent with A and B inside, then Quit
// gives Open, Recent, A, B, Quit.
std::vector<MenuItem> ItemsBelow(const std::vector<Menu>& menus) {
    std::vector<MenuItem> found;
    for (const Menu menu : menus) {
        for (const MenuItem item : MenuNode::From(menu).items) {
            found.push_back(item);
            const Menu submenu = MenuItemNode::From(item).submenu;
            if (submenu) std::ranges::copy(ItemsBelow({submenu}), std::back_inserter(found));
        }
    }
    return found;
}

std::vector<MenuItem> AllMenuItems() { return ItemsBelow(TopMenus()); }

// Qt numbers letter keys by their capitals, so 'o' (0x6F) must become 'O' (0x4F) to match
// Qt::Key_O.
int KeysOf(Shortcut shortcut) {
    const auto modifiers = ui::Modifiers::FromWord(static_cast<uint8_t>(shortcut.modifiers.word()));
    return QKeyCombination{ui::ToQt(modifiers), static_cast<Qt::Key>(QChar::toUpper(shortcut.key))}.toCombined();
}

void Mirror(Menu menu, QMenu& widget) {
    // The menu is captured by value and looked up at each opening. The connection ends with the
    // widget, so the captured reference is never used after it.
    QObject::connect(&widget, &QMenu::aboutToShow, [&widget, menu] { BestEffort([&] { Fill(widget, menu); }); });
}

// There is a single menu bar, so the functions that take this handle ignore its value.
Menubar ViewGetMenubar() { return Menubar{1}; }

// Top-level menus come first in the search, so one of them wins over a submenu of the same name.
Menu ViewMenubarGetMenu(Menubar, std::string_view name) {
    std::vector<Menu> menus = TopMenus();
    for (const MenuItem item : AllMenuItems()) {
        if (const Menu submenu = MenuItemNode::From(item).submenu) menus.push_back(submenu);
    }
    const auto found = std::ranges::find_if(menus, [&](Menu menu) { return MenuNode::From(menu).name == name; });
    return found != menus.end() ? *found : nullptr;
}

MenuItem ViewMenubarGetItem(Menubar, std::string_view name) {
    const std::vector<MenuItem> items = AllMenuItems();
    const auto found =
        std::ranges::find_if(items, [&](MenuItem item) { return MenuItemNode::From(item).name == name; });
    return found != items.end() ? *found : nullptr;
}

void ViewMenubarAddHiddenMenu(Menubar, Menu menu) {
    if (IsOwned(MenuNode::From(menu))) Raise(kErrBadArgument);
    gMenuBar.hidden.push_back(menu);
    Changed();
}

Menu ViewMenuCreate(std::string_view title, std::string_view name) { return NewNode(gMenus, title, name).handle(); }

// Destroys a detached menu with all that hangs below it. Each item loses its parent first, because
// ViewMenuItemRelease leaves an attached item alone.
void ViewMenuRelease(Menu menu) {
    const MenuNode* node = MenuNode::Find(menu);
    if (!node || IsOwned(*node)) return;
    for (const MenuItem item : node->items) {
        MenuItemNode::From(item).parent = nullptr;
        ViewMenuItemRelease(item);
    }
    gMenus.erase(menu);
}

// Takes the menu off the bar but keeps it alive, so it can be added again or released.
void ViewMenuRemove(Menu menu) {
    std::erase(gMenuBar.shown, menu);
    std::erase(gMenuBar.hidden, menu);
    Changed();
}

void ViewMenuAddItem(Menu menu, MenuItem item, int32_t position) {
    std::vector<MenuItem>& items = MenuNode::From(menu).items;
    MenuItemNode& node = MenuItemNode::From(item);
    if (node.parent || IsWithin(menu, item)) Raise(kErrBadArgument);
    // The position is limited to the valid range: in a menu of three items, -1 inserts at the
    // front and 99 at the end.
    items.insert(items.begin() + std::clamp<ptrdiff_t>(position, 0, std::ssize(items)), item);
    node.parent = menu;
    Changed();
}

int32_t ViewMenuGetItemIndex(Menu menu, MenuItem item) {
    const std::vector<MenuItem>& items = MenuNode::From(menu).items;
    const auto found = std::ranges::find(items, item);
    return found != items.end() ? static_cast<int32_t>(found - items.begin()) : -1;
}

MenuItem ViewMenuGetParentItem(Menu menu) { return MenuNode::From(menu).parent; }

// The chosen item runs only after the pop-up has closed and its widget is gone.
void ViewDoPopupMenu(PageView view, Menu menu, DevPoint at) {
    const QPoint where = Viewport::From(view).widget().mapToGlobal(ui::ToQt(at));
    if (const MenuItem chosen = gAttended ? AskUser(menu, where) : AskStandIn(menu)) ViewMenuItemExecute(chosen);
}

// A submenu that already has a place is refused before anything is made, so a failed call leaves
// no item behind. Otherwise the two are linked in both directions.
MenuItem ViewMenuItemCreate(std::string_view title, std::string_view name, Menu submenu, Shortcut shortcut) {
    if (submenu && IsOwned(MenuNode::From(submenu))) Raise(kErrBadArgument);
    MenuItemNode& item = NewNode(gItems, title, name);
    item.shortcut = shortcut;
    item.submenu = submenu;
    if (submenu) MenuNode::From(submenu).parent = item.handle();
    return item.handle();
}

void ViewMenuItemRelease(MenuItem item) {
    const MenuItemNode* node = MenuItemNode::Find(item);
    if (!node || node->parent) return;
    // The submenu must be detached before its release, since ViewMenuRelease does nothing for a
    // menu that still has a parent.
    if (MenuNode* submenu = MenuNode::Find(node->submenu)) submenu->parent = nullptr;
    ViewMenuRelease(node->submenu);
    gItems.erase(item);
}

// Cuts the link on both sides. The item lives on without a parent and can be added elsewhere or
// released.
void ViewMenuItemRemove(MenuItem item) {
    if (MenuNode* menu = MenuNode::Find(std::exchange(MenuItemNode::From(item).parent, nullptr))) {
        std::erase(menu->items, item);
    }
    Changed();
}

Menu ViewMenuItemGetParentMenu(MenuItem item) { return MenuItemNode::From(item).parent; }
Menu ViewMenuItemGetSubmenu(MenuItem item) { return MenuItemNode::From(item).submenu; }

void ViewMenuItemSetExecuteProc(MenuItem item, ExecuteProc execute, void* client) {
    MenuItemNode::From(item).command.execute = Bind(execute, client);
}

void ViewMenuItemSetEnabledProc(MenuItem item, PredicateProc isEnabled, void* client) {
    MenuItemNode::From(item).command.enabled = Bind(isEnabled, client);
}

void ViewMenuItemSetMarkedProc(MenuItem item, PredicateProc isMarked, void* client) {
    // Once this is set, Fill shows the item as checkable and asks for its mark at each opening.
    MenuItemNode::From(item).command.marked = Bind(isMarked, client);
}

bool ViewMenuItemIsEnabled(MenuItem item) { return MenuItemNode::From(item).command.IsEnabled(); }

void ViewMenuItemExecute(MenuItem item) { MenuItemNode::From(item).command.Run(); }

}  // namespace folivo::host
