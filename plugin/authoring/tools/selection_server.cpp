/*
 * Answers the viewer's calls about a selection of form widgets: gaining and losing it, adding and
 * removing, deleting, clipboard commands and keys. The viewer carries the selection as an untyped
 * pointer to a heap FieldSelection. Most calls borrow it, but losing a selection consumes it, and
 * adding or removing consumes the list passed in. Clearing the selection frees the data, so
 * commands that clear it, or may cause that, work from a copy. Changes are reported to each
 * widget's annotation handler, which shows or hides its focus.
 */
#include "plugin/authoring/tools/selection_server.h"

#include <algorithm>
#include <memory>

#include "plugin/authoring/tools/clipboard.h"
#include "plugin/authoring/tools/deletion.h"
#include "plugin/authoring/tools/selection_keys.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/fields/handler/edit_properties.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

using FocusProc = void (*AnnotHandlerProcs::*)(ModelAnnot, PageView);

/// A widget whose handler fails does not keep the others from theirs.
void TellHandlers(ViewDoc window, const std::vector<ModelAnnot>& widgets, FocusProc procedure) {
    const PageView view = ViewDocGetPageView(window);
    // Lives until the function returns, so it covers the calls for all the widgets.
    const DrawSuspension atOnce{view};
    for (const ModelAnnot widget : widgets) {
        BestEffort([&] {
            const AnnotHandlerProcs* handler = ViewGetAnnotHandler(ModelAnnotGetSubtype(widget));
            // A handler need not supply the procedure; its widget is then passed over.
            if (handler && handler->*procedure) (handler->*procedure)(widget, view);
        });
    }
}

// Takes over the ownership of data from the viewer, so the result must be the only owner and the
// raw pointer must not be used after it goes. Null gives an empty pointer.
std::unique_ptr<FieldSelection> Consume(void* data) {
    return std::unique_ptr<FieldSelection>{static_cast<FieldSelection*>(data)};
}

void ShowError(ViewDoc window, ErrorCode error) {
    // The window may have closed while the failing command ran, and then nothing is shown.
    if (ViewDocIsValid(window)) MsgBoxShow(window, ui::Icon::Stop, ui::Buttons::Ok, SupErrorGetText(error));
}

Atom FieldSelGetType() { return key::Fields; }

void FieldSelGainSelection(ViewDoc window, void* data) {
    // The braces copy the list, so the loop does not depend on the selection staying unchanged
    // while handlers run.
    if (data) TellHandlers(window, std::vector{FieldSelectionFromData(data).items()}, &AnnotHandlerProcs::ShowFocus);
}

void FieldSelLoseSelection(ViewDoc window, void* data) {
    // The selection lives to the end of this statement, so the handlers are told before it is
    // freed.
    if (const auto lost = Consume(data)) TellHandlers(window, lost->items(), &AnnotHandlerProcs::HideFocus);
}

// Takes ownership of `list` but changes `data` in place and returns the same pointer. A null list
// changes nothing.
void* FieldSelAddToSelection(ViewDoc window, void* data, void* list) {
    const auto more = Consume(list);
    if (!more) return data;
    FieldSelection& selection = FieldSelectionFromData(data);
    // A selection stays on one page: that of its anchor, or of the incoming list's anchor while it
    // is empty.
    const int32_t page = AnnotGetPage((selection.empty() ? *more : selection).anchor());
    std::vector<ModelAnnot> admitted = more->items();
    // Widgets already selected are dropped as well, so none is entered twice or told again to show
    // its focus.
    std::erase_if(admitted,
                  [&](ModelAnnot widget) { return selection.contains(widget) || AnnotGetPage(widget) != page; });

    std::vector<ModelAnnot> all = selection.items();
    all.insert(all.end(), admitted.begin(), admitted.end());
    selection = FieldSelection{all, selection.anchor()};
    TellHandlers(window, admitted, &AnnotHandlerProcs::ShowFocus);
    return data;
}

// Consumes `list` like FieldSelAddToSelection. Removing the last widget leaves an empty selection
// behind rather than null, so users of the data must test for both.
void* FieldSelRemoveFromSelection(ViewDoc window, void* data, void* list) {
    const auto less = Consume(list);
    if (!less) return data;
    FieldSelection& selection = FieldSelectionFromData(data);
    std::vector<ModelAnnot> kept, removed;
    for (const ModelAnnot widget : selection.items()) (less->contains(widget) ? removed : kept).push_back(widget);

    selection = FieldSelection{kept, selection.anchor()};
    if (!selection.empty())
        AnnotInvalidateRect(ViewDocGetPageView(window), selection.anchor(), 0_fx, Invalidate::Whole);
    TellHandlers(window, removed, &AnnotHandlerProcs::HideFocus);
    return data;
}

// Looks at the page in view alone, as does FieldSelSelectAll.
bool FieldSelCanSelectAll(ViewDoc window, void*) {
    return ViewDocFieldsEditable(window) &&
           !PageAnnotsOfSubtype(ViewPageViewGetPage(ViewDocGetPageView(window)), key::Widget).empty();
}

void FieldSelSelectAll(ViewDoc window, void*) {
    const PageView view = ViewDocGetPageView(window);
    const DevRect page = ViewPageViewRectToDevice(view, ModelPageGetBounds(ViewPageViewGetPage(view)));
    // When the page yields no widgets, the present selection is left in place.
    if (FieldSelection all = FieldSelectionFromRect(view, page); !all.empty())
        FieldSelectionSet(window, std::move(all));
}

/// What Properties, Copy and Cut ask for.
bool FieldSelCanEdit(ViewDoc window, void* data) {
    return data && ViewDocFieldsEditable(window) && !FieldSelectionFromData(data).empty();
}

void FieldSelShowProperties(ViewDoc window, void* data) {
    if (!FieldSelCanEdit(window, data)) return;
    // A copy, because cancelling a new field clears the selection.
    const std::vector<ModelAnnot> widgets = FieldSelectionFromData(data).items();
    const auto error = Try([&] { WidgetEditProperties(window, widgets); });
    if (!error) return;
    ShowError(window, *error);
    // There is a first widget, because FieldSelCanEdit refuses an empty selection.
    const ModelAnnot first = widgets.front();
    // A widget that still exists but has no valid field after the failure is removed. The
    // selection is cleared first, so that it does not go on holding a deleted widget.
    if (ModelAnnotIsValid(first) && !FieldNodeIsValid(FieldNodeFromAnnot(first))) {
        ViewDocClearSelection(window);
        FieldSelDeleteWidgets(window, {first});
    }
}

bool FieldSelCanDelete(ViewDoc window, void* data) {
    if (!FieldSelCanEdit(window, data)) return false;
    const SelectionServerProcs* annots = ViewGetSelectionServer(key::Annotation);
    if (!annots || !annots->CanDelete) return true;
    // The annotation server is handed the address of a single ModelAnnot as its data, not a
    // FieldSelection, so the widgets are put to it one at a time.
    const auto mayGo = [&](ModelAnnot widget) { return annots->CanDelete(window, &widget); };
    return TryOr(true, [&] { return std::ranges::all_of(FieldSelectionFromData(data).items(), mayGo); });
}

bool FieldSelDelete(ViewDoc window, void* data) {
    if (!FieldSelCanDelete(window, data)) return false;
    // A copy, needed because both the deletion and its list of widgets outlast the data freed
    // below.
    const FieldSelection selection = FieldSelectionFromData(data);
    const Deletion deletion = FieldSelAskDelete(selection);
    if (deletion == Deletion::Nothing) return false;

    // This frees the data, whatever happens next.
    ViewDocClearSelection(window);
    // The user's answer decides between removing just these widgets and removing by field name;
    // both take the same arguments.
    const auto remove = deletion == Deletion::TheseWidgets ? FieldSelDeleteWidgets : FieldSelDeleteByName;
    if (const auto error = Try([&] { remove(window, selection.items()); })) ShowError(window, *error);
    return true;
}

void FieldSelCopy(ViewDoc window, void* data) {
    if (FieldSelCanEdit(window, data)) FieldClipboardCopy(window, FieldSelection{FieldSelectionFromData(data)});
}

/// The selection stays, with whatever could not be copied.
bool FieldSelCut(ViewDoc window, void* data) {
    if (!FieldSelCanEdit(window, data)) return false;
    // The copy returns the widgets to delete, so the clipboard is filled before anything is
    // removed.
    FieldSelDeleteWidgets(window, FieldClipboardCopy(window, FieldSelection{FieldSelectionFromData(data)}));
    return false;
}

void FieldSelEnumItems(ViewDoc window, void* data, SelectionEnumProc visit, void* client) {
    // Iterates over a copy, so `visit` may change the selection. The loop variable is not const
    // because its address goes out as an untyped pointer.
    for (ModelAnnot widget : std::vector{FieldSelectionFromData(data).items()}) {
        if (!visit(window, &widget, client)) return;
    }
}

void FieldSelShowSelection(ViewDoc window, void* data) {
    const FieldSelection& selection = FieldSelectionFromData(data);
    if (selection.empty()) return;
    const PageView view = ViewDocGetPageView(window);
    ViewPageViewScrollToRect(view, ViewPageViewGetAnnotRect(view, selection.anchor()));
}

bool FieldSelKeyDown(ViewDoc window, void* data, KeyCode key, Modifiers modifiers) {
    // Copied because Escape frees the data, and Properties can do so too, while this call is still
    // running.
    const FieldSelection selection = FieldSelectionFromData(data);
    // While the tab order is being set, no key is handled here.
    if (FormToolGetTabOrderMode() != kTabOrderOff || selection.empty()) return false;
    switch (key) {
        case kKeyReturn: FieldSelShowProperties(window, data); return true;
        case kKeyEscape: ViewDocClearSelection(window); return true;
        case kKeyLeft:
        case kKeyRight:
        case kKeyUp:
        case kKeyDown: FieldSelNudge(window, selection, key, modifiers); return true;
        case '+': FieldSelRenameStep(window, selection, 1); return true;
        case '-': FieldSelRenameStep(window, selection, -1); return true;
        default: break;
    }
    // Keys without a command here go to the widget handler, for the anchor alone.
    const AnnotHandlerProcs* handler = ViewGetAnnotHandler(key::Widget);
    return handler && handler->DoKeyDown && handler->DoKeyDown(selection.anchor(), key, modifiers);
}

}  // namespace

bool FieldSelectionInit() {
    // FieldSelCanEdit answers for Properties, Copy and Cut alike, so a change to it affects all
    // three.
    ViewRegisterSelectionServer({
        .GetType = Callback(FieldSelGetType),
        .Gain = Callback(FieldSelGainSelection),
        .Add = Callback(FieldSelAddToSelection),
        .Lose = Callback(FieldSelLoseSelection),
        .Remove = Callback(FieldSelRemoveFromSelection),
        .CanSelectAll = Callback(FieldSelCanSelectAll),
        .SelectAll = Callback(FieldSelSelectAll),
        .CanShowProperties = Callback(FieldSelCanEdit),
        .ShowProperties = Callback(FieldSelShowProperties),
        .CanDelete = Callback(FieldSelCanDelete),
        .Delete = Callback(FieldSelDelete),
        .CanCopy = Callback(FieldSelCanEdit),
        .Copy = Callback(FieldSelCopy),
        .EnumItems = Callback(FieldSelEnumItems),
        .Show = Callback(FieldSelShowSelection),
        .CanCut = Callback(FieldSelCanEdit),
        .Cut = Callback(FieldSelCut),
        .CanPaste = Callback(FieldSelCanPaste),
        .Paste = Callback(FieldSelPaste),
        .KeyDown = Callback(FieldSelKeyDown),
    });
    return true;
}

void FieldSelectionTerm() { FieldClipboardClose(); }

}  // namespace folivo::forms
