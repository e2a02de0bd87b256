// The types of action that the viewer performs and edits without a plug-in.
#include <QUrl>

#include "host/support/language.h"
#include "host/viewer/actions.h"
#include "host/viewer/menus.h"
#include "host/viewer/navigation.h"
#include "host/viewer/prompt.h"
#include "host/viewer/viewer.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

// GoTo

void PerformGoTo(Action action, ViewDoc window) {
    // Lookup hands over whatever stands under "D", an array or the name of a destination, and
    // GoToDestination gets it as it is.
    GoToDestination(ViewDocGetPageView(window), Lookup(action.object, "D"_name));
}

// Replaces the action's destination. `page` counts from 0. The page dictionary is looked up in the
// window's document, while the array and its name are made in the document that holds the action.
void AimAtPage(Action action, ViewDoc window, int32_t page) {
    const ObjDoc doc = ObjGetDoc(action.object);
    const ObjHandle dict = Document::From(ViewDocGetModelDoc(window)).PageDict(page);
    // The page followed by Fit, the PDF destination that scales the page to show whole in the
    // window.
    ObjDictPut(action.object, "D"_name, NewArray(doc, {dict, NewName(doc, "Fit"_name)}));
}

/// -1 for a named destination.
int32_t PageOf(Action action) {
    // Only an explicit destination is an array, and its first element is the page; a name has no
    // elements, so the list is empty.
    const std::vector<ObjHandle> destination = ElementsOf(Lookup(action.object, "D"_name));
    return destination.empty() ? -1 : ModelPageNumFromObj(destination.front());
}

// A new action starts out aimed at the page now shown, so it has a valid destination before the
// user edits it.
void InitializeGoTo(Action action, ViewDoc window) {
    AimAtPage(action, window, ViewPageViewGetPageNum(ViewDocGetPageView(window)));
}

// For a named destination PageOf gives -1, which the dialog would not know as a page, so it starts
// at 0, the first one. A cancelled dialog leaves the action untouched; an answer replaces even a
// named destination by a page.
void EditGoTo(Action action, ViewDoc window) {
    if (const auto page = AskForPage(window, std::max(PageOf(action), 0))) AimAtPage(action, window, *page);
}

// Pages count from 0 inside and from 1 for the user: page 0 reads "Go to page 1."
HostText DescribeGoTo(Action action) {
    const int32_t page = PageOf(action);
    return HostText{page < 0 ? "Go to a named destination." : "Go to page " + std::to_string(page + 1) + "."};
}

// URI

std::string_view AddressOf(Action action) {
    // A missing or mistyped entry counts as an empty address, which PerformUri then refuses for
    // want of a scheme.
    const ObjHandle address = Lookup(action.object, "URI"_name);
    return IsA(address, ObjType::String) ? ObjGetString(address) : "";
}

void PerformUri(Action action, ViewDoc) {
    // With any other scheme a document could have the desktop start a program.
    static const QStringList kSchemes{"http", "https", "ftp", "mailto"};
    // The entry holds the address in its percent-encoded form, so it is parsed as such and not
    // encoded a second time.
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(std::string{AddressOf(action)}));
    // The scheme is tested first, so the desktop never sees an address that fails the test. One
    // without a scheme fails as well, and a desktop that cannot open the address leads to the same
    // warning.
    if (!kSchemes.contains(url.scheme()) || !OpenOnDesktop(url.toEncoded().toStdString())) {
        Alert("This link cannot be opened.", ui::Icon::Warning);
    }
}

void EditUri(Action action, ViewDoc) {
    const auto typed = AskForText("Edit Link", "&Address:", AddressOf(action));
    if (!typed) return;
    // The user may leave out the scheme: a bare host name gets http here, without which PerformUri
    // would refuse the stored address. The encoded form is what PerformUri reads back.
    const std::string address = QUrl::fromUserInput(ui::ToQt(*typed)).toEncoded().toStdString();
    ObjDictPut(action.object, "URI"_name, ObjNewString(ObjGetDoc(action.object), Storage::Direct, address));
}

// Named

std::string_view CommandOf(Action action) { return CoreAtomToString(NameOf(Lookup(action.object, "N"_name))); }

// The & marks the letter that the keyboard chooses, so "Save &As" becomes "Save As".
std::string WithoutMnemonic(std::string title) {
    std::erase(title, '&');
    return title;
}

/// With the menus above it, so that items of one title in different menus can be told apart.
std::string PlainTitle(MenuItem item) {
    std::string title = WithoutMnemonic(MenuItemNode::From(item).title);
    // Climbs from the item's menu to the top, putting each title in front: "&Open" in the menu
    // "&File" gives "File > Open".
    for (Menu menu = MenuItemNode::From(item).parent; menu;) {
        const MenuNode& node = MenuNode::From(menu);
        title = WithoutMnemonic(node.title) + " > " + title;
        // A submenu hangs from an item, so the next menu up is the one that holds that item. A
        // menu without a parent item ends the loop.
        menu = node.parent ? MenuItemNode::From(node.parent).parent : nullptr;
    }
    return title;
}

/// A menu item acts on the front window, which for a document from the network must be its own; nor may such a
/// document write over the user's files, end the viewer or paste what the user copied into a field it can send home.
bool MayRun(std::string_view command, ViewDoc window) {
    constexpr std::string_view kForbiddenFromNetwork[] = {"Save", "SaveAs", "Close", "Quit", "Paste"};
    // The limits below hold only for a window whose document came from the network; without a
    // window there is no such document to hold back.
    if (!window || !Document::From(ViewDocGetModelDoc(window)).CameFromNetwork()) return true;
    return window == ViewGetActiveDoc() && std::ranges::count(kForbiddenFromNetwork, command) == 0;
}

void PerformNamed(Action action, ViewDoc window) {
    if (!MayRun(CommandOf(action), window)) return;
    // A name that no menu item bears is passed over without a message.
    if (const MenuItem item = ViewMenubarGetItem(ViewGetMenubar(), CommandOf(action))) ViewMenuItemExecute(item);
}

void EditNamed(Action action, ViewDoc) {
    // The two lists run side by side: the title at an index belongs to the name at the same index,
    // so both must grow together.
    std::vector<std::string> names, titles;
    for (const MenuItem item : ItemsBelow(gMenuBar.shown)) {
        // Items with nothing to execute would make an action that does nothing, so they are not
        // offered.
        if (!MenuItemNode::From(item).command.execute) continue;
        names.push_back(MenuItemNode::From(item).name);
        titles.push_back(PlainTitle(item));
    }
    // If the present command is not in the list this equals the number of names, one past the last
    // index.
    const size_t present = std::ranges::find(names, CommandOf(action)) - names.begin();
    if (const auto chosen = AskForChoice("Choose a Menu Item", "&Menu item:", titles, present)) {
        // Stores the item's name and not its title, since PerformNamed finds the item by name.
        ObjDictPut(action.object, "N"_name, NewName(ObjGetDoc(action.object), CoreAtomFromString(names[*chosen])));
    }
}

// A command without a menu item here is described by its bare name.
HostText DescribeNamed(Action action) {
    const MenuItem item = ViewMenubarGetItem(ViewGetMenubar(), CommandOf(action));
    return HostText{item ? HostFromUtf8(PlainTitle(item)) : CommandOf(action)};
}

}  // namespace

void BuiltInActionsRegister() {
    // Only this type has an Initialize; a new action of the other two gets no entry of its own
    // until it is edited.
    ViewRegisterActionHandler({.Perform = PerformGoTo,
                               .Edit = EditGoTo,
                               .Initialize = InitializeGoTo,
                               .GetInstructions = [](Action) { return HostText{"Show a page of this document."}; },
                               .GetFirstDescription = DescribeGoTo},
                              "GoTo"_name, "Go to View");
    ViewRegisterActionHandler({.Perform = PerformUri,
                               .Edit = EditUri,
                               .GetInstructions = [](Action) { return HostText{"Open an address in the browser."}; },
                               .GetFirstDescription = [](Action action) { return HostText{AddressOf(action)}; }},
                              "URI"_name, "World Wide Web Link");
    ViewRegisterActionHandler({.Perform = PerformNamed,
                               .Edit = EditNamed,
                               .GetInstructions = [](Action) { return HostText{"Run a command of the menus."}; },
                               .GetFirstDescription = DescribeNamed},
                              "Named"_name, "Execute Menu Item");
}

}  // namespace folivo::host
