// Running without a person: batch mode and the tests.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"

namespace folivo::ui {

/// Takes the user's place wherever the program would wait for one. Where a member is empty, a message box gets its
/// default answer and everything else is cancelled.
struct StandIn {
    std::function<Answer(const MessageBox&)> message;
    /// Operates a modal dialog, which is on show and whose id is its template's. If it is still open afterwards it
    /// is cancelled.
    std::function<void(Window dialog)> dialog;
    std::function<std::optional<std::string>(const FileChooser&)> file;
    std::function<std::optional<Color>(Color initial)> color;
    std::function<void(BeepKind)> beep;
    std::function<void(std::string_view wave)> sound;
    /// Reads the script console. Without it the text goes to the standard error stream.
    std::function<void(std::string_view text)> log;
    /// What ModifiersDown answers.
    Modifiers modifiers;
    /// Takes the place of the person who would press Escape: asked now and then while a script holds the program,
    /// with how long it has done so (`held`) and whether it only formats a value for show, and answers whether to
    /// stop it. Without it the script goes on.
    std::function<bool(std::chrono::milliseconds held, bool formatting)> stopScript;
};

/// The stand-in, to be filled in. From the first call on, nothing waits for a person.
StandIn& Unattended();

/// Input as real events, which take the same road as a person's. A control that is hidden or disabled ignores it.
namespace user {

/// In the middle, or on the box of a check box or radio button.
void Click(Window control);
void Click(Window window, DevPoint at);
/// Types into `window`, and goes on wherever the focus moves. \t, \n, \b and \x1b are Tab, Return, Backspace, Escape.
void Type(Window window, std::string_view text, Modifiers modifiers = {});
void Press(Window window, Key key, Modifiers modifiers = {});
/// Types over all the text of an edit control or editable combo box.
void Fill(Window control, std::string_view text);
/// Chooses an item of a list or combo box, a tab, or a value of a slider or scroll bar.
void Choose(Window control, int32_t index, Modifiers modifiers = {});
void DoubleClick(List list, int32_t index);
void TurnWheel(Window window, int32_t delta);
/// Presses Escape while the program is busy: the key waits in the queue.
void PostEscape();

/// Brings to the front each tab's page that the control lies on, as a person would to reach it. A page without a
/// tab stays as it is.
void Reveal(Window control);
/// The dialog's controls that have an id, in the order of its template.
std::vector<Window> Controls(Window dialog);

/// A dialog of that template, shown or not; no window when there is none.
Window FindDialog(int32_t id);
/// Whether the dialog is there and has not been ended.
bool IsOpen(Window dialog);

}  // namespace user

}  // namespace folivo::ui
