/*
 * Holds the editor's state and the order in which hooks and back end are called, and leaves the
 * text itself to the back end. Keys go to the key hook and then to the back end; replacing,
 * clearing and pasting all meet in one function that filters, applies and reports the change.
 * Since a hook may free the editor, calls that run one keep a shared reference and look at `freed`
 * again afterwards.
 */
#include "plugin/fields/editor/text_edit.h"

#include <algorithm>

namespace folivo::forms {
namespace {

std::unique_ptr<TextEditProcs> (*createProcs)(TextEdit&) = nullptr;

void TellClients(TextEdit& editor, bool focused) {
    const auto keep = editor.shared_from_this();
    // Walks a copy, because a hook that adds a client or frees the editor changes the original
    // vector. The copy also keeps each client alive during its call.
    for (const TextEditClient& client : std::vector{editor.clients}) {
        if (!editor.freed && client->focus) client->focus(editor, focused);
    }
}

/// Answers whether the state is a new one.
bool Become(const TextEdit& editor, bool& state, bool value) {
    // `freed` is tested first, so the state of a freed editor is no longer changed.
    return !editor.freed && std::exchange(state, value) != value;
}

}  // namespace

void TextEditSetProcs(std::unique_ptr<TextEditProcs> (*create)(TextEdit&)) { createProcs = create; }

std::shared_ptr<TextEdit> TextEditNew(TextEditCreateParams params, ui::Window owner, const DevRect& rect) {
    auto editor = std::make_shared<TextEdit>();
    editor->params = std::move(params);
    editor->owner = owner;
    editor->rect = rect;
    // Created last, so that the back end finds the parameters, the owner and the rectangle already
    // set.
    editor->procs = createProcs ? createProcs(*editor) : std::make_unique<TextEditProcs>();
    return editor;
}

void TextEditFree(TextEdit& editor) {
    // Marked before Destroy runs, so a call that comes back in from there finds the editor freed,
    // and a second free does nothing.
    if (std::exchange(editor.freed, true)) return;
    editor.procs->Destroy();
    editor.clients.clear();
}

void TextEditAddClient(TextEdit& editor, TextEditClient client) { editor.clients.push_back(std::move(client)); }

void TextEditSetRect(TextEdit& editor, const DevRect& rect) {
    editor.rect = rect;
    editor.procs->SetRect(rect);
}

void TextEditShow(TextEdit& editor, bool shown) {
    if (!Become(editor, editor.visible, shown)) return;
    editor.procs->Show(shown);
}

void TextEditSetFocus(TextEdit& editor, bool focused) {
    if (!Become(editor, editor.focused, focused)) return;
    // The back end learns of the change before the clients, whose hooks may free the editor.
    editor.procs->FocusChanged();
    TellClients(editor, focused);
}

void TextEditSetActive(TextEdit& editor, bool active) {
    if (Become(editor, editor.active, active)) editor.procs->FocusChanged();
}

void TextEditKeyInput(TextEdit& editor, KeyCode key, Modifiers modifiers) {
    if (editor.freed) return;
    const auto keep = editor.shared_from_this();
    // A reference into the editor, valid during the call even if the hook frees it, because `keep`
    // holds the object.
    const auto& hook = editor.params.hooks.key;
    if (hook && hook(editor, key, modifiers)) return;
    if (!editor.freed) editor.procs->CharInput(key);
}

void TextEditReplaceSel(TextEdit& editor, TextEditChange change) {
    if (editor.freed) return;
    const auto keep = editor.shared_from_this();
    const auto& filter = editor.params.hooks.filter;
    // The filter may allow the change and still have ended the edit, hence the second look at
    // `freed`.
    if ((filter && !filter(editor, change)) || editor.freed) return;
    if (!editor.params.editable) return ViewBeep(1);
    editor.procs->Replace(change);
    if (const auto& changed = editor.params.hooks.changed; changed && !editor.freed) changed(editor);
}

// A change without text deletes its range; it passes the filter like typed text.
void TextEditClearSel(TextEdit& editor) { TextEditReplaceSel(editor, {editor.procs->GetSel()}); }

void TextEditCopy(TextEdit& editor) {
    TextEditProcs& procs = *editor.procs;
    if (Try([&] { procs.Copy(procs.GetText(procs.GetSel())); })) Raise(kErrNoMemory);
}

bool TextEditCanPaste(const TextEdit& editor) {
    return editor.params.editable && !editor.procs->ClipboardText().value_or("").empty();
}

void TextEditPaste(TextEdit& editor) {
    // Without clipboard text nothing is replaced, and the selection stays.
    if (auto text = editor.procs->ClipboardText())
        TextEditReplaceSel(editor, {editor.procs->GetSel(), std::move(*text)});
}

}  // namespace folivo::forms
