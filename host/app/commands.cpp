/*
 * Builds the menu bar and the toolbar out of commands, each pairing an action with optional tests
 * for being enabled and being marked. Small factories make the commands, the menu functions list
 * them as entries, and AddEntry turns each entry into a menu item that holds its command. The
 * toolbar is filled last, because a button takes its command from the menu item of the same name.
 * Commands keep no document of their own: they look up the active one whenever they run or are
 * tested, so one set serves whichever window is in front.
 */
#include "host/app/commands.h"

#include "host/app/icons.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/menus.h"
#include "host/viewer/navigation.h"
#include "host/viewer/selection.h"
#include "host/viewer/toolbar.h"
#include "host/viewer/viewport.h"
#include "platform/ui/desktop.h"

namespace folivo::host {
namespace {

// Commands

bool HasDocument() { return static_cast<bool>(ViewGetActiveDoc()); }
// This and the two helpers after it pass on the active document without testing it, so call them
// only where one is known to be open, as behind ForDocument.
PageView FrontView() { return ViewDocGetPageView(ViewGetActiveDoc()); }
ModelDoc FrontDoc() { return ViewDocGetModelDoc(ViewGetActiveDoc()); }
// Counted from zero: the first page is 0, and the last of three is 2.
int32_t PageNumber() { return ViewPageViewGetPageNum(FrontView()); }

/// A command for the front window, which is enabled when there is one and `applies` holds.
Command ForDocument(std::function<void()> execute, bool (*applies)() = nullptr) {
    // The order of the tests matters: HasDocument comes first, so `applies` is not called without
    // a document and may use FrontView and FrontDoc freely. A null `applies` leaves only the first
    // test.
    return {std::move(execute), [applies] { return HasDocument() && (!applies || applies()); }};
}

// Unlike ForDocument this adds no test for a document: CanPerform is handed whatever is active,
// even when that is none, and decides alone.
Command Editing(EditCommand command) {
    return {[command] { Perform(ViewGetActiveDoc(), command); },
            [command] { return CanPerform(ViewGetActiveDoc(), command); }};
}

Command Zooming(ZoomType type) {
    // The factor 1 is passed with each type; together with NoVary it is what the menu offers as
    // Actual Size.
    return ForDocument([type] { ViewPageViewZoomTo(FrontView(), type, 1_fx); });
}

Command Toggling(Pref pref) {
    // Any value but zero counts as on, and a switch stores 0 or 1. The mark is read from the
    // preference each time, so it also follows a change made elsewhere.
    return {.execute = [pref] { ViewSetPref(pref, !ViewGetPref(pref)); },
            .marked = [pref] { return ViewGetPref(pref) != 0; }};
}

bool HasPageBefore() { return PageNumber() > 0; }
// With three pages, page 1 gives 2 < 3 and has a successor; page 2 gives 3 < 3 and has none.
bool HasPageAfter() { return PageNumber() + 1 < ModelDocGetPageCount(FrontDoc()); }
bool CanGoBack() { return !Viewport::From(FrontView()).viewsBehind.empty(); }
bool CanGoForward() { return !Viewport::From(FrontView()).viewsAhead.empty(); }
bool MayPrint() { return ModelDocGetPermissions(FrontDoc()).has(Permission::Print); }

std::optional<std::string> ChooseFileToOpen() {
    // Held until the function returns, so it covers the whole time that the dialog is up.
    const ModalScope modal;
    // The next file is most often beside the one in front.
    const ViewDoc front = ViewGetActiveDoc();
    // With no document in front the folder is left empty. Cancelling gives no path, and Open then
    // does nothing.
    return ui::ChooseFile(
        ui::Window{WinGetPlatformWindow(nullptr)},
        {.title = "Open",
         .folder = front ? Document::From(ViewDocGetModelDoc(front)).path().parent_path().native() : "",
         .filters = {{"PDF Files (*.pdf)", "*.pdf"}, {"Form Data (*.fdf)", "*.fdf"}, {"All Files (*.*)", "*.*"}}});
}

void Open() {
    if (const auto path = ChooseFileToOpen()) OpenWithUser(*path);
}

// The range is inclusive and counted from zero, so a document of three pages has 2 as its last.
void Print() { ViewDocPrint(ViewGetActiveDoc(), {.lastPage = ModelDocGetPageCount(FrontDoc()) - 1}); }

// Closes the active document again and again until none is left, and only then ends the program.
// If one refuses to close, the program stays open, but those closed before it stay closed.
void Quit() {
    while (const ViewDoc window = ViewGetActiveDoc()) {
        if (!ViewCloseDoc(window, false)) return;
    }
    ui::Quit();
}

void GoToNumberedPage() {
    // The answer goes to the view unchanged, so AskForPage takes and gives numbers counted from
    // zero. No answer leaves the page as it is.
    if (const auto page = AskForPage(ViewGetActiveDoc(), PageNumber())) ViewPageViewGoToPage(FrontView(), *page);
}

void ToggleFullScreen() {
    ViewIsFullScreen() ? ViewLeaveFullScreen() : ViewEnterFullScreen(ViewGetPrefColor(Pref::FullScreenColor));
}

void ShowGuide() {
    Alert(
        "Click a field to fill it in. Tab and Shift+Tab move between fields, Return accepts what you typed, and "
        "Escape takes it back.\n\nDrag the page to move it; hold Control and turn the wheel to zoom.",
        ui::Icon::Information);
}

void ShowAbout() { Alert("Folivo 4.05\n\nA viewer for PDF documents and their forms.", ui::Icon::Information); }

// Menus

struct Entry {
    std::string_view name;
    // An entry that gives only a name, such as "endSaveGroup", keeps this title, an empty command
    // and no key. Its name still matters, since the toolbar looks up some of these too.
    std::string_view title = "-";
    Command command;
    /// With Control; a capital letter with Shift as well.
    char key = 0;
    /// It holds a submenu of its own name, for plug-ins to fill.
    bool holdsSubmenu = false;
};

void AddEntry(Menu menu, const Entry& entry) {
    const Menu submenu = entry.holdsSubmenu ? ViewMenuCreate(entry.title, entry.name) : nullptr;
    // 's' gives Control+S and 'S' gives Control+Shift+S. An entry without a key passes 0, which is
    // not a capital.
    const Modifiers modifiers = Modifiers{Modifier::Control}.with(Modifier::Shift, std::isupper(entry.key));
    const MenuItem item = ViewMenuItemCreate(entry.title, entry.name, submenu, {entry.key, modifiers});
    Command& command = MenuItemNode::From(item).command = entry.command;
    // Must follow the assignment above, which would otherwise overwrite it. The item is disabled
    // while its submenu is empty and becomes enabled once something is added.
    if (submenu) command.enabled = [submenu] { return !MenuNode::From(submenu).items.empty(); };
    ViewMenuAddItem(menu, item, kMenuEnd);
}

void AddMenu(std::string_view name, std::string_view title, std::initializer_list<Entry> entries) {
    const Menu menu = ViewMenuCreate(title, name);
    gMenuBar.shown.push_back(menu);
    for (const Entry& entry : entries) AddEntry(menu, entry);
}

void AddFileMenu() {
    AddMenu("File", "&File",
            {
                {"Open", "&Open...", {Open}, 'o'},
                {"Close", "&Close", ForDocument([] { ViewCloseDoc(ViewGetActiveDoc(), false); }), 'w'},
                {"Save", "&Save", ForDocument([] { SaveWithUser(ViewGetActiveDoc(), false); }), 's'},
                {"SaveAs", "Save &As...", ForDocument([] { SaveWithUser(ViewGetActiveDoc(), true); }), 'S'},
                {"endSaveGroup"},
                {.name = "Import", .title = "&Import", .holdsSubmenu = true},
                {.name = "Export", .title = "&Export", .holdsSubmenu = true},
                {"endImportGroup"},
                {"Print", "&Print...", ForDocument(Print, MayPrint), 'p'},
                {"endPrintGroup"},
                {.name = "Prefs", .title = "Pre&ferences", .holdsSubmenu = true},
                {"Quit", "&Quit", {Quit}, 'q'},
            });
    // The submenu exists only once AddMenu has handled the "Prefs" entry, so it is fetched by name
    // afterwards. This item also makes it non-empty, which enables its parent.
    AddEntry(ViewMenubarGetMenu(ViewGetMenubar(), "Prefs"),
             {"SkipWarnings", "Skip &Warnings When Editing", Toggling(Pref::SkipWarnings)});
}

void AddEditMenu() {
    AddMenu("Edit", "&Edit",
            {
                {"Cut", "Cu&t", Editing(EditCommand::Cut), 'x'},
                {"Copy", "&Copy", Editing(EditCommand::Copy), 'c'},
                {"Paste", "&Paste", Editing(EditCommand::Paste), 'v'},
                {"Clear", "&Delete", Editing(EditCommand::Delete)},
                {"SelectAll", "Select &All", Editing(EditCommand::SelectAll), 'a'},
                {"endEditGroup"},
                {"Properties", "P&roperties...", Editing(EditCommand::Properties), 'i'},
            });
}

void AddDocumentMenu() {
    // Captures nothing, so the commands can copy it and outlive this function. It checks no range:
    // Previous and Next rely on the tests beside them, and Last Page passes INT32_MAX, relying on
    // the view to stop at the last page.
    const auto turnTo = [](int32_t page) { ViewPageViewGoToPage(FrontView(), page); };
    AddMenu(
        "Document", "&Document",
        {
            {"FirstPage", "&First Page", ForDocument([=] { turnTo(0); }, HasPageBefore)},
            {"PrevPage", "&Previous Page", ForDocument([=] { turnTo(PageNumber() - 1); }, HasPageBefore)},
            {"NextPage", "&Next Page", ForDocument([=] { turnTo(PageNumber() + 1); }, HasPageAfter)},
            {"LastPage", "&Last Page", ForDocument([=] { turnTo(INT32_MAX); }, HasPageAfter)},
            {"endPageGroup"},
            {"GoBack", "Go &Back", ForDocument([] { ViewPageViewGoBack(FrontView()); }, CanGoBack), '['},
            {"GoForward", "Go F&orward", ForDocument([] { ViewPageViewGoForward(FrontView()); }, CanGoForward), ']'},
            {"endHistoryGroup"},
            {"NumberPages", "Page N&umber...", ForDocument(GoToNumberedPage)},
        });
}

void AddViewMenu() {
    AddMenu("View", "&View",
            {
                {"ZoomIn", "Zoom &In", ForDocument([] { ZoomStep(FrontView(), true); }), '+'},
                {"ZoomOut", "Zoom &Out", ForDocument([] { ZoomStep(FrontView(), false); }), '-'},
                {"FitPage", "Fit &Page", Zooming(ZoomType::FitPage), '0'},
                {"ActualSize", "&Actual Size", Zooming(ZoomType::NoVary), '1'},
                {"FitWidth", "Fit &Width", Zooming(ZoomType::FitWidth), '2'},
                {"endZoomGroup"},
                {"FullScreen", "&Full Screen", ForDocument(ToggleFullScreen), 'l'},
                {"ShowToolbar", "&Toolbar", Toggling(Pref::ShowToolbar)},
                {"ShowToolPalette", "Tool Pa&lette", Toggling(Pref::ShowToolPalette)},
                {"endViewGroup"},
            });
}

void AddToolsAndHelpMenus() {
    const Command hand{.execute = [] { ViewSetActiveTool(ViewGetDefaultTool(), true); },
                       .enabled = HasDocument,
                       .marked = [] { return ViewGetActiveTool() == ViewGetDefaultTool(); }};
    AddMenu("Tools", "&Tools", {{"Hand", "&Hand", hand}, {"endToolsGroup"}});
    AddMenu("Help", "&Help",
            {
                {"HelpTutorial", "&Getting Started", {ShowGuide}},
                {"endGuideGroup"},
                {"About", "&About Folivo", {ShowAbout}},
                {.name = "AboutExtensions", .title = "About &Plug-Ins", .holdsSubmenu = true},
            });
}

/// Each button does what the menu item of its name does. One without a tip is a separator.
constexpr std::pair<std::string_view, std::string_view> kButtons[] = {
    {"Hand", "Hand Tool (H)|h"},
    {"endToolsGroup", ""},
    {"Open", "Open"},
    {"Save", "Save"},
    {"Print", "Print"},
    {"endPrintGroup", ""},
    {"PrevPage", "Previous Page"},
    {"NextPage", "Next Page"},
    {"endPageGroup", ""},
    {"ZoomOut", "Zoom Out"},
    {"ZoomIn", "Zoom In"},
    {"FitPage", "Fit Page"},
    {"FitWidth", "Fit Width"},
};

void AddButtons() {
    for (const auto& [name, tip] : kButtons) {
        const ToolButton button = ViewToolButtonCreate(CoreAtomFromString(name), {});
        ViewToolButtonSetHelpText(button, tip);
        ToolButtonNode& node = ToolButtonNode::From(button);
        // A separator has no drawing of its name, so IconOf gives it an empty icon.
        node.icon = IconOf(name);
        // Each name in kButtons must belong to a menu item that is already installed. Renaming or
        // removing a menu entry therefore means changing the table as well.
        node.command = MenuItemNode::From(ViewMenubarGetItem(ViewGetMenubar(), name)).command;
        ViewToolbarAddButton(ViewGetToolbar(), button, false, nullptr);
    }
}

}  // namespace

// The order of the calls is the order in which the menus join the bar. AddButtons has to stay
// last.
void CommandsInstall() {
    AddFileMenu();
    AddEditMenu();
    AddDocumentMenu();
    AddViewMenu();
    AddToolsAndHelpMenus();
    AddButtons();
}

void OpenWithUser(const std::filesystem::path& path) {
    // An error raised while opening ends here and becomes an alert with the file's name, without
    // its folder, so callers need not handle it.
    if (const auto error = Try([&] { OpenFile(path); })) {
        Alert("\"" + path.filename().string() + "\" could not be opened. " + ErrorText(*error));
    }
}

}  // namespace folivo::host
