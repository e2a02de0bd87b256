// Readers of the parts of a hostile document that the host reads for the plug-in (its page tree, name trees, page
// labels and file specifications), and of the files around a document: CMaps, the sound cues' wave files, the batch
// form's command line, whose steps are run.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "fuzz/documents.h"
#include "host/app/batch.h"
#include "host/siblings/tools.h"
#include "host/viewer/frame.h"
#include "host/viewer/menus.h"
#include "host/viewer/toolbar.h"
#include "host/viewer/viewer.h"
#include "platform/speech/wave_file.h"
#include "plugin/core/base/resources.h"
#include "plugin/script/context/script_files.h"
#include "plugin/script/engine/runtime.h"
#include "plugin/script/objects/objects.h"
#include "sdk/document.h"
#include "sdk/viewer.h"

namespace folivo::fuzz {
namespace {

/// The name trees that the plug-in and the viewer read.
constexpr std::string_view kTrees[] = {"JavaScript", "Templates", "Pages", "Dests", "EmbeddedFiles", "AP"};

struct Entries {
    std::string report;
    int count = 0;
};

bool NoteEntry(ObjHandle key, ObjHandle value, void* client) {
    auto& entries = *static_cast<Entries*>(client);
    if (++entries.count > 64) return false;
    if (ObjGetType(key) == ObjType::String) entries.report += std::string{ObjGetString(key)} + " ";
    // Each value as a file specification too: the embedded files' are, and a hostile one may be anything.
    const FileSpec spec = ModelFileSpecFromObj(value);
    if (ModelFileSpecIsValid(spec)) {
        entries.report += "file " + std::string{ModelFileSpecGetText(spec).view()} + " ";
        BestEffort(
            [&] { entries.report += std::string{ModelFileSpecAcquirePath(spec, "/base/form.pdf").view()} + " "; });
    }
    return true;
}

/// A PDF file, opened without a window: its pages and their labels, its name trees and the files that they name, and
/// then pages added, turned and deleted, which the page tree must take.
std::string Document(test::Viewer& viewer, std::string_view input) {
    std::string report;
    report += Raised(Try([&] {
        const ModelDoc doc = OpenWindowless(viewer, InMemory(input));
        const ScopeExit closed{[&] { CloseWindowless(doc); }};
        const int32_t count = ModelDocGetPageCount(doc);
        report += std::to_string(count) + " pages\n";
        // What its information dictionary and its encryption say, and the title set again.
        report += Raised(Try([&] {
            report += "title " + ModelDocGetInfo(doc, "Title").value_or(HostText{"(none)"}).str() + ", " +
                      (ModelDocGetPermissions(doc).has(Permission::FillForms) ? "fills" : "does not fill") + "\n";
            ModelDocSetInfo(doc, "Title", "changed");
        }));
        for (int32_t index = 0; index < std::min(count, 32); ++index) {
            report += Raised(Try([&] {
                const std::string label{ModelDocGetPageLabel(doc, index).view()};
                report += label + " " + std::to_string(ModelDocFindPageLabel(doc, label)) + " ";
                const ModelPage page = ModelDocAcquirePage(doc, index);
                const ScopeExit released{[&] { ModelPageRelease(page); }};
                report += std::to_string(ModelPageGetRotate(page)) + " " +
                          std::to_string(ModelPageGetAnnotCount(page)) + "\n";
                ModelPageGetCropBox(page);
            }));
        }
        for (const std::string_view name : kTrees) {
            const NameTree tree = ModelDocGetNameTree(doc, CoreAtomFromString(name));
            if (!ModelNameTreeIsValid(tree)) continue;
            Entries entries;
            report += Raised(Try([&] { ModelNameTreeEnum(tree, NoteEntry, &entries); }));
            report += std::string{name} + ": " + entries.report + "\n";
            BestEffort([&] { ModelNameTreeGet(tree, "a"); });
            BestEffort([&] {
                ModelNameTreePut(tree, ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "added"), ObjNewNull());
                ModelNameTreeRemove(tree, "added");
            });
        }
        report += Raised(Try([&] {
            ModelDocCreatePage(doc, count - 1, {0_fx, 200_fx, 240_fx, 0_fx});
            const ModelPage first = ModelDocAcquirePage(doc, 0);
            const ScopeExit released{[&] { ModelPageRelease(first); }};
            ModelPageSetRotate(first, 90);
            ModelDocDeletePages(doc, 0, 0);
            report += std::to_string(ModelDocGetPageCount(doc)) + " pages after\n";
        }));
    }));
    return report;
}

/// A CMap file: the collection that it maps into.
std::string CMap(test::Viewer&, std::string_view input) { return host::RegistryIn(input); }

/// A wave file, as the sound cues are: its samples at two rates.
std::string Wave(test::Viewer&, std::string_view input) {
    std::string report;
    for (const int rate : {22050, 8000}) {
        BestEffort([&] { report += std::to_string(platform::WaveDecode(input, rate).size()) + " samples\n"; });
    }
    return report;
}

/// A language library, the string table of the plug-in's texts beside its file: a few of its texts as the plug-in
/// loads them, the first from the table itself. The plug-in's own texts are back after the input.
std::string Strings(test::Viewer& viewer, std::string_view input) {
    static const std::filesystem::path library = viewer.PlugInFolder() / "foliform.ENU";
    std::string report;
    viewer.Write(library.lexically_relative(viewer.folder()), input);
    BestEffort([&] {
        forms::ResLibraryLoad();
        for (const int32_t id : {1, 3, 100, 1000}) report += forms::StringLoadUtf8(forms::StringId{id}) + "\n";
    });
    std::filesystem::remove(library);
    BestEffort(forms::ResLibraryLoad);
    return report;
}

/// Puts back, as it ends, the menus and the toolbar as they were: "config.js" may move any menu item or menu into a
/// hidden menu and take any button off the toolbar, which the viewer keeps for its run, and the target runs it for
/// every input. What the input made (the hidden menu, the items that hold the menus it moved) is let go of.
class MenusKept {
public:
    MenusKept() : bar_(host::gMenuBar), buttons_(host::gToolbar.buttons), toolbar_(host::gToolbar.revision) {
        for (const Menu menu : Menus()) {
            const host::MenuNode& node = host::MenuNode::From(menu);
            menus_.push_back({menu, node.parent, node.items});
        }
        for (const MenuItem item : host::AllMenuItems())
            items_.emplace_back(item, host::MenuItemNode::From(item).parent);
    }
    MenusKept(const MenusKept&) = delete;
    MenusKept& operator=(const MenusKept&) = delete;
    ~MenusKept() {
        if (host::gMenuBar.revision != bar_.revision) PutBackMenus();
        if (host::gToolbar.revision == toolbar_) return;
        const Toolbar toolbar = ViewGetToolbar();
        for (const ToolButton button : std::vector{host::gToolbar.buttons}) ViewToolButtonRemove(button);
        // Each goes to the end, so that they are in their order again.
        for (const ToolButton button : buttons_) ViewToolbarAddButton(toolbar, button, false, nullptr);
    }

private:
    struct Kept {
        Menu menu;
        MenuItem parent;
        std::vector<MenuItem> items;
    };

    /// Those of the menu bar, hidden ones too, and their submenus.
    static std::vector<Menu> Menus() {
        std::vector<Menu> menus = host::gMenuBar.shown;
        menus.insert(menus.end(), host::gMenuBar.hidden.begin(), host::gMenuBar.hidden.end());
        for (const MenuItem item : host::AllMenuItems()) {
            if (const Menu submenu = host::MenuItemNode::From(item).submenu) menus.push_back(submenu);
        }
        return menus;
    }

    bool IsKept(Menu menu) const { return std::ranges::count(menus_, menu, &Kept::menu) > 0; }
    bool IsKept(MenuItem item) const { return std::ranges::count(items_, item, &std::pair<MenuItem, Menu>::first) > 0; }

    void PutBackMenus() const {
        std::vector<Menu> made;
        std::ranges::copy_if(Menus(), std::back_inserter(made), [&](Menu menu) { return !IsKept(menu); });
        std::vector<MenuItem> madeItems;
        std::ranges::copy_if(host::AllMenuItems(), std::back_inserter(madeItems),
                             [&](MenuItem item) { return !IsKept(item); });
        // A menu that the input made holds only what it made, so that letting it go frees none of the others.
        for (const Menu menu : made)
            std::erase_if(host::MenuNode::From(menu).items, [&](MenuItem item) { return IsKept(item); });
        for (const Kept& kept : menus_) {
            host::MenuNode& node = host::MenuNode::From(kept.menu);
            node.parent = kept.parent;
            node.items = kept.items;
        }
        for (const auto& [item, parent] : items_) host::MenuItemNode::From(item).parent = parent;
        host::gMenuBar.shown = bar_.shown;
        host::gMenuBar.hidden = bar_.hidden;
        for (const MenuItem item : madeItems) {
            host::MenuItemNode& node = host::MenuItemNode::From(item);
            node.parent = nullptr;
            if (IsKept(node.submenu)) node.submenu = nullptr;
        }
        for (const MenuItem item : madeItems) ViewMenuItemRelease(item);
        for (const Menu menu : made) ViewMenuRelease(menu);
        ++host::gMenuBar.revision;
        host::Frame::RefreshAllSoon();
    }

    const host::MenuBarModel bar_;
    std::vector<Kept> menus_;
    std::vector<std::pair<MenuItem, Menu>> items_;
    const std::vector<ToolButton> buttons_;
    const uint64_t toolbar_;
};

/// The application's script files, separated by NULs: "config.js", "glob.js", and one more of the user's, run as
/// the plug-in runs them for a new engine, after its own. They are the user's again after the input.
std::string AppScripts(test::Viewer& viewer, std::string_view input) {
    static const std::filesystem::path folder = viewer.PlugInFolder() / "JavaScripts";
    static const char* const kFiles[] = {"config.js", "glob.js", "user.js"};
    const std::vector<std::string> parts = PartsOf(input);
    const MenusKept menus;
    std::optional<RootKept> root{std::in_place};
    for (size_t index = 0; index < std::size(kFiles) && index < parts.size(); ++index) {
        viewer.Write((folder / kFiles[index]).lexically_relative(viewer.folder()), parts[index]);
    }
    BestEffort([&] {
        forms::JSScriptFilesReset();
        forms::JSLoadAppScripts();
        // As the viewer starts: "config.js" alone may hide menu items and toolbar buttons.
        forms::AppRestoreConfigMethods();
        const ScopeExit removed{forms::AppRemoveConfigMethods};
        forms::JSLoadConfig();
    });
    for (const char* file : kFiles) std::filesystem::remove(folder / file);
    root.reset();
    // What the engine keeps of the texts that it compiled, which a document's closing would let go.
    if (forms::js::EngineIsStarted()) forms::js::ForgetCompiledTexts();
    CollectScriptGarbage();
    return std::string{viewer.console};
}

/// A name of the folder of a batch input, for a file that the input names: its last part, so that no file outside the
/// folder is read or written.
std::string Confined(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path last = std::filesystem::path{name}.filename();
    return (folder / (last.empty() || last == "." || last == ".." ? "file" : last)).string();
}

/// The arguments with each file that they name in the folder, and each wait cut to a tenth of a second.
std::vector<std::string> ConfinedArguments(std::vector<std::string> arguments, const std::filesystem::path& folder) {
    for (size_t at = 0; at + 1 < arguments.size(); at += 2) {
        const std::string& option = arguments[at];
        std::string& value = arguments[at + 1];
        if (option == "--import" || option == "--export" || option == "--save") {
            value = Confined(folder, value);
        } else if (option == "--render") {
            const size_t colon = std::min(value.find(':'), value.size());
            value = value.substr(0, colon + 1) + Confined(folder, std::string_view{value}.substr(colon + 1));
        } else if (option == "--wait") {
            value = std::to_string(std::min(std::atoi(value.c_str()), 100));
        }
    }
    return arguments;
}

}  // namespace

std::vector<std::string> PartsOf(std::string_view input) {
    std::vector<std::string> parts;
    for (std::string_view rest = input; !rest.empty();) {
        const size_t end = std::min(rest.find('\0'), rest.size());
        parts.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return parts;
}

/// The batch form's arguments after the file, separated by NULs: the steps that they make, run on a form of a field of
/// each kind in a folder of the input's own, which holds "in.fdf" too. The files that the steps write are listed.
std::string BatchRun(test::Viewer& viewer, std::string_view input) {
    const std::vector<std::string> arguments = PartsOf(input);
    const auto parsed = host::ParseSteps(arguments);
    if (!parsed) return "bad usage";
    std::string report = std::to_string(parsed->size()) + " steps\n";

    static const std::string form = test::Form()
                                        .PageEntries(0, kSmallPage)
                                        .Text("name", {.rect = "10 170 110 190"})
                                        .CheckBox("box", {.rect = "120 170 140 190"})
                                        .List("list", {.options = {"(x)", "(y)"}, .rect = "10 100 110 160"})
                                        .Bytes();
    const std::filesystem::path folder = viewer.folder() / "batch";
    std::filesystem::create_directories(folder);
    viewer.Write("batch/form.pdf", form);
    viewer.Write("batch/in.fdf",
                 "%FDF-1.2\n1 0 obj<</FDF<</Fields[<</T(name)/V(Imported)>><</T(box)/V/Yes>>]>>>>endobj\n"
                 "trailer<</Root 1 0 R>>\n%%EOF\n");
    const auto steps = host::ParseSteps(ConfinedArguments(arguments, folder));
    // Only the steps that render show a page, and a step that works on what the window shows has the windows painted:
    // each says so for the rest of the process, so both are as they were after the input.
    const bool drawn = host::gDrawsPageContent, held = host::gPaintsHeld;
    const RootKept root;
    if (steps) report += host::RunBatch(viewer.app(), (folder / "form.pdf").string(), *steps) ? "ran\n" : "stopped\n";
    host::gDrawsPageContent = drawn;
    host::gPaintsHeld = held;
    CloseOthers(viewer, nullptr);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator{folder}) written.push_back(entry.path().filename());
    std::ranges::sort(written);
    for (const std::string& name : written) report += "file " + name + "\n";
    std::filesystem::remove_all(folder);
    CollectScriptGarbage();
    return report;
}

Target FindPartReader(std::string_view name) {
    static const std::map<std::string_view, Target> kParts = {
        {"document", Document}, {"cmap", CMap}, {"wave", Wave}, {"strings", Strings}, {"app-scripts", AppScripts}};
    const auto found = kParts.find(name);
    return found == kParts.end() ? nullptr : found->second;
}

}  // namespace folivo::fuzz
