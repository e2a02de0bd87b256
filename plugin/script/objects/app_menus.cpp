// What `app` does with menus and the toolbar.
#include <algorithm>
#include <list>

#include "plugin/core/base/viewer.h"
#include "plugin/script/events/event_record.h"
#include "plugin/script/objects/app_methods.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/objects.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;

constexpr std::string_view kForbiddenItems[] = {"SaveAs", "Close", "Quit"};
/// Nor these for a document from the network, which must neither write over the user's files nor read what the user
/// copied: a pasted text lands in its own field, which it can send home.
constexpr std::string_view kForbiddenFromNetwork[] = {"Save", "Paste"};
constexpr std::string_view kHiddenMenuName = "FoliForm:ConfigHiddenMenu";

MenuItem AppendItem(Menu menu, std::string_view text, Menu submenu) {
    const MenuItem item = ViewMenuItemCreate(text, text, submenu, {});
    const ScopeExit release{[item] { ViewMenuItemRelease(item); }};
    ViewMenuAddItem(menu, item, kMenuEnd);
    return item;
}

/// A menu made of texts and of arrays, each of which is a title and the entries of a submenu.
class PopUp {
public:
    PopUp() = default;
    PopUp(const PopUp&) = delete;
    ~PopUp() { ViewMenuRelease(menu_); }

    void Add(const Value& entry) { Add(menu_, entry, 0); }

    /// The text that the user chose; null for none.
    Value Show(PageView view) {
        ViewDoPopupMenu(view, menu_, ViewPageViewGetMousePos(view));
        const auto chosen = std::ranges::find_if(choices_, &Choice::chosen);
        return chosen != choices_.end() ? Value::Utf16(chosen->text) : Value{nullptr};
    }

private:
    /// An array may hold itself.
    static constexpr int32_t kMaxDepth = 32;

    struct Choice {
        std::u16string text;
        bool chosen = false;
    };

    void Add(Menu menu, const Value& entry, int32_t depth) {
        if (entry.isArray()) return AddSubmenu(menu, entry.elements(), depth + 1);
        if (entry.isNull() || entry.isObject()) return;
        const std::u16string text = entry.utf16();
        if (text == u"-") return MenuAddSeparator(menu);
        if (text.empty()) return;
        const auto choose = [](void* choice) { static_cast<Choice*>(choice)->chosen = true; };
        ViewMenuItemSetExecuteProc(AppendItem(menu, ViewerTextOf(entry), nullptr), choose,
                                   &choices_.emplace_back(text));
    }

    void AddSubmenu(Menu menu, const std::vector<Value>& entries, int32_t depth) {
        js::Require(depth <= kMaxDepth, js::Error::InvalidArguments);
        if (entries.size() < 2) return;
        const std::string title = ViewerTextOf(entries[0]);
        if (title == "-") return MenuAddSeparator(menu);
        if (title.empty()) return;
        const Menu submenu = ViewMenuCreate(title, title);
        const ScopeExit release{[submenu] { ViewMenuRelease(submenu); }};
        for (const Value& entry : std::span{entries}.subspan(1)) Add(submenu, entry, depth);
        AppendItem(menu, title, submenu);
    }

    Menu menu_ = ViewMenuCreate("JavaScript PopUp", "FoliForm:JSPopUp");
    std::list<Choice> choices_;
};

Menu HiddenMenu(Menubar bar) {
    if (const Menu known = ViewMenubarGetMenu(bar, kHiddenMenuName)) return known;
    const Menu menu = ViewMenuCreate("ConfigHiddenMenu", kHiddenMenuName);
    ViewMenubarAddHiddenMenu(bar, menu);
    return menu;
}

}  // namespace

Value AppPopUpMenu(const Call& call) {
    const ViewDoc window = RequireEventView();
    PopUp popUp;
    for (const Value& entry : call.arguments()) popUp.Add(entry);
    return popUp.Show(ViewDocGetPageView(window));
}

void AppExecMenuItem(const Call& call) {
    call.RequireCount(1);
    const std::string name = call[0].text();
    js::Require(!name.empty(), js::Error::InvalidArguments);
    if (std::ranges::count(kForbiddenItems, name) > 0) return;
    // A menu item acts on the front window, which for a document from the network must be its own.
    const ViewDoc caller = EventCurrentView();
    if (caller && DocIsFromNetwork(ViewDocGetModelDoc(caller)) &&
        (std::ranges::count(kForbiddenFromNetwork, name) > 0 || caller != ViewGetActiveDoc())) {
        return;
    }
    const MenuItem item = ViewMenubarGetItem(ViewGetMenubar(), name);
    js::Require(static_cast<bool>(item), js::Error::InvalidArguments);
    ViewMenuItemExecute(item);
}

void AppHideMenuItem(const Call& call) {
    const Menubar bar = ViewGetMenubar();
    js::Require(static_cast<bool>(bar));
    call.RequireCount(1);
    const std::string name = call[0].text();
    const Menu hidden = HiddenMenu(bar);
    const Menu menu = ViewMenubarGetMenu(bar, name);
    if (menu == hidden) return;

    if (const MenuItem item = menu ? ViewMenuGetParentItem(menu) : ViewMenubarGetItem(bar, name)) {
        ViewMenuItemRemove(item);
        ViewMenuAddItem(hidden, item, kMenuEnd);
    } else if (menu) {
        ViewMenuRemove(menu);
        AppendItem(hidden, name, menu);
    }
}

void AppHideToolbarButton(const Call& call) {
    const Toolbar bar = ViewGetToolbar();
    js::Require(static_cast<bool>(bar));
    call.RequireCount(1);
    if (const ToolButton button = ViewToolbarGetButton(bar, CoreAtomFromString(call[0].text())))
        ViewToolButtonRemove(button);
}

}  // namespace folivo::forms
