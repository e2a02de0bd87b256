/*
 * Makes an open text editor the selection of its document window, so that the viewer's Edit
 * commands and keys reach it. TextSelMakeCurrent hands the window a heap copy of the selection,
 * callbacks that need it get it back as their data, and the loss of the selection frees it. Offers
 * alone decides whether a command is available; the enabling callbacks and TextSelPerform both ask
 * it, so that menu and action agree. The set of active windows is kept apart from the selections,
 * as a window may turn active before it has an editor.
 */
#include "plugin/fields/editor/text_selection.h"

#include <memory>
#include <set>

#include "plugin/core/base/atoms.h"
#include "plugin/speech/cues/cues.h"

namespace folivo::forms {
namespace {

using ui::msg::EditCommand;

std::set<ViewDoc> activeViews;

const TextEditSelection& Selection(void* data) { return *static_cast<TextEditSelection*>(data); }

bool Offers(const TextEdit& editor, EditCommand command) {
    const bool hasSelection = TextEditCanSelect(editor) && !editor.procs->GetSel().empty();
    switch (command) {
        case EditCommand::Copy: return hasSelection;
        case EditCommand::Cut:
        case EditCommand::Delete: return hasSelection && editor.params.editable;
        case EditCommand::Paste: return TextEditCanPaste(editor);
        // At most two bytes are read, enough to tell that there is text without copying all of it.
        case EditCommand::SelectAll: return TextEditCanSelect(editor) && !editor.procs->GetText({0, 2}).empty();
        case EditCommand::Undo:
        case EditCommand::Redo: return editor.params.editable;
    }
    return false;
}

template <EditCommand Command>
bool Can(ViewDoc, void* data) {
    return Offers(*Selection(data).editor, Command);
}

template <EditCommand Command>
void Do(ViewDoc, void* data) {
    TextSelPerform(*Selection(data).editor, Command);
}

/// Answers that the selection is still there.
template <EditCommand Command>
bool DoAndKeep(ViewDoc window, void* data) {
    Do<Command>(window, data);
    return false;
}

void TextSelGainSelection(ViewDoc window, void* data) {
    // The focus event may end the edit, and the selection with it.
    const std::shared_ptr<TextEdit> editor = Selection(data).editor;
    // The range goes in first, since taking the focus may free this data. After that only the
    // local copy of the pointer is used.
    editor->procs->SetSel(Selection(data).range);
    TextEditSetFocus(*editor, true);
    TextEditSetActive(*editor, TextSelViewIsActive(window));
}

void TextSelLoseSelection(ViewDoc window, void* data) {
    // Ownership comes back from the window here, so the data is freed on every way out, but not
    // before the deselect hook has had the editor.
    const std::unique_ptr<TextEditSelection> selection{static_cast<TextEditSelection*>(data)};
    // A blur listener that raises must not cost the user's text.
    BestEffort([&] { TextEditSetFocus(*selection->editor, false); });
    if (selection->hooks.deselect) selection->hooks.deselect(window, *selection->editor);
}

bool TextSelCanPaste(ViewDoc window) {
    // Paste comes without the selection's data, so the current one is looked up. A window with
    // another type of selection answers no.
    const TextEditSelection* selection = TextSelCurrent(window);
    return selection && Offers(*selection->editor, EditCommand::Paste);
}

void TextSelPaste(ViewDoc window) {
    if (const TextEditSelection* selection = TextSelCurrent(window))
        TextSelPerform(*selection->editor, EditCommand::Paste);
}

bool TextSelKeyDown(ViewDoc, void* data, KeyCode key, Modifiers modifiers) {
    TextEditKeyInput(*Selection(data).editor, key, modifiers);
    return true;
}

template <bool Active>
void ViewActivationChanged(ViewDoc window, void*) {
    if (Active) {
        activeViews.insert(window);
    } else {
        activeViews.erase(window);
    }
    // The set is updated even when the window has no editor: TextSelGainSelection reads it later
    // to give a new editor its state.
    if (const TextEditSelection* selection = TextSelCurrent(window)) TextEditSetActive(*selection->editor, Active);
}

// Drops a window that closes while still active. Erasing one that is not in the set does nothing.
void TextSelViewClosing(ViewDoc window, void*) { activeViews.erase(window); }

}  // namespace

Atom TextEditSelType() { return key::TextEditSelection; }

void TextEditSelServerRegister() {
    ViewRegisterSelectionServer({
        .GetType = Callback(TextEditSelType),
        .Gain = Callback(TextSelGainSelection),
        .Lose = Callback(TextSelLoseSelection),
        .CanSelectAll = Callback(Can<EditCommand::SelectAll>),
        .SelectAll = Callback(Do<EditCommand::SelectAll>),
        .CanDelete = Callback(Can<EditCommand::Delete>),
        .Delete = Callback(DoAndKeep<EditCommand::Delete>),
        .CanCopy = Callback(Can<EditCommand::Copy>),
        .Copy = Callback(Do<EditCommand::Copy>),
        .CanCut = Callback(Can<EditCommand::Cut>),
        .Cut = Callback(DoAndKeep<EditCommand::Cut>),
        .CanPaste = Callback(TextSelCanPaste),
        .Paste = Callback(TextSelPaste),
        .KeyDown = Callback(TextSelKeyDown),
    });
    Listen(notification::ViewDocDidActivate, ViewActivationChanged<true>);
    Listen(notification::ViewDocDidDeactivate, ViewActivationChanged<false>);
    Listen(notification::ViewDocDidClose, TextSelViewClosing);
}

void TextSelMakeCurrent(ViewDoc window, TextEditSelection selection) {
    auto data = std::make_unique<TextEditSelection>(std::move(selection));
    ViewDocSetSelection(window, TextEditSelType(), data.get());
    // Let go only after the call, so that the data is freed if the call raises. This touches the
    // pointer alone, which holds even when gaining the focus has already ended the edit and freed
    // the data.
    static_cast<void>(data.release());  // the window's now
}

const TextEditSelection* TextSelCurrent(ViewDoc window) {
    // The type guards the cast below, as other selections carry data of other types.
    if (ViewDocGetSelectionType(window) != TextEditSelType()) return nullptr;
    return static_cast<TextEditSelection*>(ViewDocGetSelection(window));
}

bool TextSelViewIsActive(ViewDoc window) { return activeViews.contains(window); }

void TextSelPerform(TextEdit& editor, EditCommand command) {
    // Asked here too, because the edit control sends its commands straight to this function
    // without asking whether they are enabled.
    if (!Offers(editor, command)) return;
    switch (command) {
        case EditCommand::Cut:
            // The copy must come first, as clearing removes the selection that it reads.
            TextEditCopy(editor);
            TextEditClearSel(editor);
            return SoundCuePlay("ActionCut", true);
        case EditCommand::Copy: TextEditCopy(editor); return SoundCuePlay("ActionCopy", true);
        case EditCommand::Paste: TextEditPaste(editor); return SoundCuePlay("ActionPaste", true);
        case EditCommand::Delete: TextEditClearSel(editor); return SoundCuePlay("ActionDelete", true);
        case EditCommand::SelectAll: return editor.procs->SetSel(kWholeText);
        case EditCommand::Undo: return editor.procs->Undo();
        case EditCommand::Redo: return editor.procs->Redo();
    }
}

}  // namespace folivo::forms
