// Dialogs from templates, and the standard ones. Each gives the focus back to the window that had it.
#pragma once

#include <vector>

#include "platform/ui/window.h"

namespace folivo::ui {

inline constexpr int32_t kOk = 1;
inline constexpr int32_t kCancel = 2;

struct DialogTemplate {
    int32_t id = 0;
    /// In the form that plugin/resources/dialogs/README.md describes.
    std::string text;
};

/// Runs a modal dialog until EndDialog, and answers what that was given. A Cancel that the procedure does not handle
/// ends it with 0. An Alt key that no label of the dialog marks types nothing and beeps. Throws
/// std::invalid_argument, naming the line, for a faulty template.
int32_t RunDialog(const DialogTemplate& layout, Window owner, Procedure procedure);
/// Ends the modal dialog that `window` is or is in, once the current message has been handled.
void EndDialog(Window window, int32_t result);
/// A modeless dialog, hidden, which lives until it is destroyed. A Cancel that is not handled hides it.
Window CreateDialog(const DialogTemplate& layout, Window owner, Procedure procedure);

enum class Icon { None, Stop, Question, Warning, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

/// The first button is the default one.
struct MessageBox {
    std::string title;
    std::string text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};
Answer ShowMessage(Window owner, const MessageBox& box);
constexpr Answer DefaultAnswer(Buttons buttons) {
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

struct FileFilter {
    /// "Form Data (*.fdf)"
    std::string label;
    /// "*.fdf"; "*.*" is every file.
    std::string pattern;
};

/// Paths are native bytes.
struct FileChooser {
    /// Saving asks before it overwrites; opening wants a file that exists.
    bool save = false;
    std::string title;
    std::string folder;
    std::string name;
    std::vector<FileFilter> filters;
    /// Without the dot, for a name that is typed without one.
    std::string extension;
    /// Empty for the usual one.
    std::string acceptLabel;
};
/// Nothing when the user cancels.
std::optional<std::string> ChooseFile(Window owner, const FileChooser& chooser);
/// The user may change the `custom` colours, of which there is room for 16, even when cancelling.
std::optional<Color> ChooseColor(Window owner, Color initial, std::span<Color> custom = {});

}  // namespace folivo::ui
