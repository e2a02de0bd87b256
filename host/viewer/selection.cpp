/*
 * Keeps the registered selection servers and routes edit commands, keys and changes of selection
 * to them. A window's selection is a server and a data pointer that the server understands.
 * Setting one clears the old through Lose, stores the new and then calls Gain. Commands first look
 * for a taker, the selection's server or for some commands the active tool's, and CanPerform and
 * Perform share that search. Servers can run scripts that change the selection or close the
 * window, so the state is looked up again after such calls.
 */
#include "host/viewer/selection.h"

#include <algorithm>
#include <unordered_map>

#include "host/viewer/annot_handlers.h"
#include "host/viewer/doc_window.h"

namespace folivo::host {
namespace {

using Selection = DocWindow::Selection;
using Procs = SelectionServerProcs;

/// Losing a selection runs scripts, which may make another. That is cleared in turn, but not for ever.
constexpr int kMostClearings = 8;

// Selections hold pointers to these entries. They stay valid as the map grows, because an
// unordered_map does not move its elements, and registering a type again overwrites its entry in
// place.
std::unordered_map<Atom, Procs> gServers;

// A closed window counts as one without a selection.
Selection SelectionOf(ViewDoc window) {
    const DocWindow* shown = DocWindow::Find(window);
    return shown ? shown->selection : Selection{};
}

/// Calls a procedure that the server may lack.
template <class Result, class... Args>
Result Call(const Procs* server, Result (*Procs::*procedure)(Args...), std::type_identity_t<Args>... args) {
    // A missing procedure gives the empty result, so a server without CanCopy does not offer Copy,
    // and one without KeyDown leaves the key unused.
    return server && server->*procedure ? (server->*procedure)(args...) : Result();
}

bool Offers(ViewDoc window, Selection to, EditCommand command) {
    if (!to.server) return false;
    switch (command) {
        case EditCommand::Cut: return Call(to.server, &Procs::CanCut, window, to.data);
        case EditCommand::Copy: return Call(to.server, &Procs::CanCopy, window, to.data);
        case EditCommand::Paste: return Call(to.server, &Procs::CanPaste, window);
        case EditCommand::Delete: return Call(to.server, &Procs::CanDelete, window, to.data);
        case EditCommand::SelectAll: return Call(to.server, &Procs::CanSelectAll, window, to.data);
        case EditCommand::Properties: return Call(to.server, &Procs::CanShowProperties, window, to.data);
    }
    return false;
}

/// Who takes the command; without a server, nobody.
Selection Taker(ViewDoc window, EditCommand command) {
    if (!ViewDocIsValid(window)) return {};
    if (const Selection current = SelectionOf(window); Offers(window, current, command)) return current;
    // These two make sense with nothing selected, so the active tool's server may take them, with
    // null data. The other commands need a selection to work on.
    if (command != EditCommand::Paste && command != EditCommand::SelectAll) return {};
    const Tool tool = ViewGetActiveTool();
    const Selection ofTool{tool->GetSelectionServer ? tool->GetSelectionServer() : nullptr};
    return Offers(window, ofTool, command) ? ofTool : Selection{};
}

void ForgetIfFreed(ViewDoc window, Selection selection, bool freed) {
    // The server has freed the data already, so the selection is dropped without Lose. If the
    // command led to another selection, or closed the window, the comparison fails and nothing is
    // touched.
    if (freed && SelectionOf(window) == selection) DocWindow::From(window).selection = {};
}

// The "Annotation" selection leaves everything to the annotation's handler.

ModelAnnot AnnotIn(void* data) { return *static_cast<ModelAnnot*>(data); }

void GainAnnot(ViewDoc window, void* data) {
    const ModelAnnot annot = AnnotIn(data);
    if (const auto show = HandlerOf(annot).ShowFocus) show(annot, ViewDocGetPageView(window));
}

void LoseAnnot(ViewDoc window, void* data) {
    const ModelAnnot annot = AnnotIn(data);
    // The annotation was copied out first, as `data` is gone from here on. The block must come
    // from the allocator that SupMemFree serves.
    SupMemFree(data);
    if (const auto hide = HandlerOf(annot).HideFocus) hide(annot, ViewDocGetPageView(window));
}

bool CanShowAnnotProperties(ViewDoc window, void* data) {
    const Permissions permissions = ModelDocGetPermissions(ViewDocGetModelDoc(window));
    return HandlerOf(AnnotIn(data)).DoProperties && permissions.has({Permission::Edit, Permission::EditNotes});
}

// Calls DoProperties unchecked: Perform gets here only after CanShowAnnotProperties has found it
// present.
void ShowAnnotProperties(ViewDoc window, void* data) { HandlerOf(AnnotIn(data)).DoProperties(AnnotIn(data), window); }

bool AnnotKeyDown(ViewDoc, void* data, KeyCode key, Modifiers modifiers) {
    const auto keyDown = HandlerOf(AnnotIn(data)).DoKeyDown;
    return keyDown && keyDown(AnnotIn(data), key, modifiers);
}

/// A server's failure is told over the window while it is open, not raised.
template <class Call>
void Telling(ViewDoc window, const Call& call) {
    const auto error = Try(call);
    if (error && ViewDocIsValid(window)) Alert(ErrorText(*error));
}

}  // namespace

void SelectionsStart() {
    // Must run before anything selects an annotation, or ViewDocSetSelection raises for the
    // unknown type. Cut, Copy, Delete and the rest are left out, so this selection never offers
    // them.
    ViewRegisterSelectionServer({
        .GetType = [] { return "Annotation"_name; },
        .Gain = GainAnnot,
        .Lose = LoseAnnot,
        .CanShowProperties = CanShowAnnotProperties,
        .ShowProperties = ShowAnnotProperties,
        .KeyDown = AnnotKeyDown,
    });
}

bool CanPerform(ViewDoc window, EditCommand command) { return Taker(window, command).server != nullptr; }

void Perform(ViewDoc window, EditCommand command) {
    // Without a taker the server is null, and each Call below does nothing.
    const Selection to = Taker(window, command);
    switch (command) {
        case EditCommand::Cut: return ForgetIfFreed(window, to, Call(to.server, &Procs::Cut, window, to.data));
        case EditCommand::Copy: return Call(to.server, &Procs::Copy, window, to.data);
        case EditCommand::Paste: return Call(to.server, &Procs::Paste, window);
        case EditCommand::Delete: return ForgetIfFreed(window, to, Call(to.server, &Procs::Delete, window, to.data));
        case EditCommand::SelectAll: return Call(to.server, &Procs::SelectAll, window, to.data);
        case EditCommand::Properties: return Call(to.server, &Procs::ShowProperties, window, to.data);
    }
}

bool SelectionKeyDown(ViewDoc window, KeyCode key, Modifiers modifiers) {
    // Keys go to the selection's own server and never fall back to the tool's.
    const auto [server, data] = SelectionOf(window);
    return Call(server, &Procs::KeyDown, window, data, key, modifiers);
}

// GetType is called without a check, so unlike the others it must be given.
void ViewRegisterSelectionServer(const Procs& procs) { gServers[procs.GetType()] = procs; }

const Procs* ViewGetSelectionServer(Atom type) {
    const auto found = gServers.find(type);
    return found != gServers.end() ? &found->second : nullptr;
}

void ViewDocSetSelection(ViewDoc window, Atom type, void* data) {
    const Selection selection{ViewGetSelectionServer(type), data};
    if (!selection.server) Raise(kErrBadArgument);
    // The same server with the same pointer is no change: neither Lose nor Gain runs.
    if (SelectionOf(window) == selection) return;
    // Has to come before the new selection is stored, since it clears whatever the window holds.
    ViewDocClearSelection(window);
    DocWindow::From(window).selection = selection;
    // From here on the window owns `data`, so a failing Gain is told and not raised: the caller must not free it.
    Telling(window, [&] { Call(selection.server, &Procs::Gain, window, data); });
}

void ViewDocClearSelection(ViewDoc window) {
    DocWindow* shown = &DocWindow::From(window);
    for (int count = 0; shown && shown->selection.server && count < kMostClearings; ++count) {
        // The window's selection is emptied before Lose runs, so a script that clears it again
        // from within cannot have the same data freed twice.
        const Selection lost = std::exchange(shown->selection, {});
        // A script that closes the window cuts the server short, and that is no error to speak of.
        Telling(window, [&] { Call(lost.server, &Procs::Lose, window, lost.data); });
        // Null if the window was closed meanwhile, which ends the loop.
        shown = DocWindow::Find(window);
    }
}

Atom ViewDocGetSelectionType(ViewDoc window) {
    const Procs* server = SelectionOf(window).server;
    // Finds the type by the entry's address. A null server matches no entry and gives kNoAtom.
    const auto found = std::ranges::find(gServers, server, [](const auto& entry) { return &entry.second; });
    return found != gServers.end() ? found->first : kNoAtom;
}

void* ViewDocGetSelection(ViewDoc window) { return SelectionOf(window).data; }

void ViewDocShowSelectionProperties(ViewDoc window) { Perform(window, EditCommand::Properties); }

}  // namespace folivo::host
