/*
 * Loads dialog templates and pictures from the resources, runs dialogs modally and remembers where
 * their windows were. DialogRun wraps the caller's procedure: it sets the icon and places the
 * window around the Init message, and stores the position when the window is being destroyed.
 * Positions are kept in the preferences under the dialog's name and are checked against the
 * present screen when they are read back, since they may come from a larger one. The rest fills
 * lists, picks a font and asks for a file.
 */
#include "plugin/core/base/dialogs.h"

#include "platform/ui/desktop.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/text.h"
#include "sdk/viewer_scopes.h"
#include "sdk/windows.h"

namespace folivo::forms {
namespace {

constexpr int32_t kPlugInIcon = 460;
constexpr StringId kAllFiles = IDS_ALL_FILES;
constexpr std::string_view kPositions = "Positions";

std::string_view TemplateText(int32_t id) {
    const std::optional<std::string_view> text = ResourceFind("dialogs", id);
    if (!text) Raise(kErrBadArgument);
    return *text;
}

/// Appends the lines of a template, each after `indent`, and for an include those of the template that it names.
void AppendLines(std::string& out, std::string_view text, const std::string& indent, bool withDialogLine) {
    constexpr std::string_view kInclude = "include ";
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        // Steps over the line and its line break; the minimum covers a last line without one.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        // A line of blanks, or an empty one, has no first character, so its depth is its length.
        const size_t depth = std::min(line.find_first_not_of(' '), line.size());
        const std::string_view content = line.substr(depth);
        if (content.starts_with(kInclude)) {
            // An include at depth 4 adds 2 blanks to the indent, so an included line at depth 2
            // lands at 4, level with the include. The maximum keeps a depth below 2 from wrapping
            // round, as size_t has no negative values.
            const int32_t included = StrToInt(content.substr(kInclude.size()));
            // The included lines are indented below their own dialog line, by one step that they lose here.
            AppendLines(out, TemplateText(included), indent + std::string(std::max<size_t>(depth, 2) - 2, ' '), false);
        } else if (withDialogLine || depth > 0) {
            // Within an include, lines at depth 0 are left out, which drops the included
            // template's own dialog line and keeps its controls.
            out.append(indent).append(line).push_back('\n');
        }
    }
}

}  // namespace

ui::DialogTemplate DialogTemplateLoad(int32_t id) {
    ui::DialogTemplate layout{.id = id};
    AppendLines(layout.text, TemplateText(id), "", true);
    return layout;
}

ui::Image BitmapLoad(int32_t id) { return ui::Image::FromData(ResourceFind("images", id).value_or("")); }

ui::Window DialogOwner(ViewDoc window) { return ui::Window{WinGetPlatformWindow(window)}; }

void DialogSetIcon(ui::Window dialog) { dialog.SetImage(BitmapLoad(kPlugInIcon)); }

int32_t DialogRun(int32_t id, ui::Window owner, ui::Procedure procedure, std::string_view positionName) {
    // Lives until RunDialog returns, so the modal state covers the whole run of the dialog.
    const ModalScope modal;
    return ui::RunDialog(DialogTemplateLoad(id), owner, [&](ui::Window dialog, const ui::Message& message) {
        const bool opening = std::holds_alternative<ui::msg::Init>(message);
        const bool remembered = !positionName.empty();
        // Comes before the caller's procedure sees Init, so the procedure can still set another
        // picture.
        if (opening) DialogSetIcon(dialog);
        // Stored before the procedure handles the message, while the window still has its bounds.
        if (remembered && std::holds_alternative<ui::msg::Destroying>(message))
            PrefsSaveWindowPos(dialog, positionName);
        const bool handled = procedure(dialog, message);
        // Only now has the dialog its size. One that cannot be resized keeps that, whatever was stored.
        if (opening) remembered ? PrefsRestoreWindowPos(dialog, positionName, true) : WindowCenterOnScreen(dialog);
        return handled;
    });
}

void PrefsSaveWindowPos(ui::Window window, std::string_view name) {
    const DevRect bounds = window.bounds();
    // Left, top, width, height: PrefsRestoreWindowPos reads them in the same order. A null window
    // stores nothing.
    if (window) Prefs{kPositions}.Write(name, bounds.left, bounds.top, bounds.width(), bounds.height());
}

void PrefsRestoreWindowPos(ui::Window window, std::string_view name, bool withSize) {
    const DevRect now = window.bounds();
    // A width or height that stays 0 fails the test for a positive size below, and the window
    // keeps its present one.
    int32_t left = now.left, top = now.top, width = 0, height = 0;
    if (Prefs{kPositions}.Read(name, left, top, width, height)) {
        // Limits stored numbers to 16 bits, so that left + width cannot overflow whatever the
        // preferences hold.
        const auto sane = [](int32_t pixels) { return std::clamp<int32_t>(pixels, INT16_MIN, INT16_MAX); };
        width = withSize && width > 0 ? sane(width) : now.width();
        height = withSize && height > 0 ? sane(height) : now.height();
        left = sane(left), top = sane(top);
        // A stored size larger than the screen becomes the screen's, from its edge, so that all of the window and
        // its buttons are on the screen.
        const DevRect screen = ui::ScreenBounds();
        // On a screen from 0 to 1920, a stored width of 2500 gives left 0 and width 1920.
        if (width > screen.width()) std::tie(left, width) = std::pair{screen.left, screen.width()};
        if (height > screen.height()) std::tie(top, height) = std::pair{screen.top, screen.height()};
        window.SetBounds({left, top, left + width, top + height});
    } else {
        WindowCenterOnScreen(window);
    }
    // Done on both paths; a position stored on a larger screen may have its corner outside this
    // one.
    WindowClampToScreen(window);
}

void WindowCenterOnScreen(ui::Window window) {
    const DevRect screen = ui::ScreenBounds(), bounds = window.bounds();
    // For a window larger than the screen the half difference is negative, and it sticks out
    // equally on both sides.
    window.Move(
        {screen.left + (screen.width() - bounds.width()) / 2, screen.top + (screen.height() - bounds.height()) / 2});
}

void WindowClampToScreen(ui::Window window) {
    const DevRect screen = ui::ScreenBounds(), bounds = window.bounds();
    // Only the start counts. On a screen from 0 to 1920, a window 300 wide moves from -50 to 0 and
    // from 2000 to 1620, but at 1800 it stays, although its right part is off the screen.
    const auto within = [](int32_t start, int32_t length, int32_t lowest, int32_t highest) {
        return start < lowest ? lowest : start > highest ? highest - length : start;
    };
    window.Move({within(bounds.left, bounds.width(), screen.left, screen.right),
                 within(bounds.top, bounds.height(), screen.top, screen.bottom)});
}

void ListFillFromIds(ui::List list, std::span<const StringId> ids, int32_t selection) {
    for (int32_t position = 0; const StringId id : ids) list.Add({StringLoadUtf8(id), position++});
    // Found by its text and not by its position, so it does not matter where the list has put the
    // entry. A selection outside `ids`, such as -1, selects nothing.
    if (selection >= 0 && selection < std::ssize(ids)) list.Select(list.Find(StringLoadUtf8(ids[selection])));
}

std::optional<ui::Font> DialogFontCreate() {
    constexpr int32_t kPoints = 10;
    if (!AppLanguageIsJapanese()) return std::nullopt;
    // A point is 1/72 inch: at 144 dots per inch, 10 points are 20 pixels.
    return ui::Font{ui::Face::Gothic, static_cast<double>(ui::ScreenDotsPerInch() * kPoints / 72)};
}

std::optional<std::string> OpenFileDialogRun(ui::Window owner, const OpenFileRequest& request) {
    ui::FileChooser chooser{.title = request.title, .folder = request.folder, .name = request.name};
    // Without `allFiles` the request's own filter is offered in any case; with it, only when both
    // parts are there. "Text" and "txt" make "Text (*.txt)".
    if (!request.allFiles || (!request.description.empty() && !request.extension.empty())) {
        const std::string pattern = "*." + request.extension;
        chooser.filters.push_back({request.description + " (" + pattern + ")", pattern});
    }
    if (request.allFiles) chooser.filters.push_back({StringLoadUtf8(kAllFiles) + " (*.*)", "*.*"});
    const ModalScope modal;
    return ui::ChooseFile(owner, chooser);
}

}  // namespace folivo::forms
