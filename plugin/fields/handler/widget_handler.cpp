/*
 * Receives the viewer's calls for widgets and sends each to the layout code or the fill-in code,
 * depending on whether the form tool is active at that moment. No mode is stored here, so
 * consecutive calls may take different branches. Focus changes and field events can run scripts
 * that close the window or delete the widget, which is why the focus functions check for both
 * again after each such step. Listeners registered beside the handler keep the selection in step
 * with page changes and with annotations being removed.
 */
#include "plugin/fields/handler/widget_handler.h"

#include "plugin/core/base/viewer.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_types.h"
#include "plugin/fields/editor/field_edit.h"
#include "plugin/fields/editor/field_events.h"
#include "plugin/fields/editor/list_window.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/fields/handler/edit_properties.h"
#include "plugin/fields/handler/fill_in.h"
#include "plugin/fields/handler/layout.h"
#include "plugin/fields/handler/navigation.h"
#include "plugin/fields/handler/widget_copy.h"
#include "plugin/fields/handler/widget_state.h"
#include "plugin/fields/upcalls.h"
#include "sdk/viewer_scopes.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

constexpr uint32_t kHandlerFlags = 2;

bool LayingOut(PageView view) { return FormToolIsActive(ViewPageViewGetDoc(view)); }

bool FieldsAreUsable(PageView view) { return FieldIndexIsUsable(ViewDocGetModelDoc(ViewPageViewGetDoc(view))); }

void WidgetDraw(ModelAnnot widget, PageView view) {
    // Without a device context there is nothing to draw on, and the call ends silently.
    if (!ViewPageViewAcquireDC(view)) return;
    LayingOut(view) ? LayoutDraw(widget, view) : FillInDraw(widget, view);
}

bool WidgetDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    return (LayingOut(view) ? LayoutClick : FillInClick)(widget, view, at, modifiers, clicks);
}

bool WidgetDoRightClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    // Spelled out as two calls, since LayoutRightClick takes neither modifiers nor a click count.
    return LayingOut(view) ? LayoutRightClick(widget, view, at) : FillInRightClick(widget, view, at, modifiers, clicks);
}

bool WidgetAdjustCursor(ModelAnnot widget, PageView view, DevPoint at) {
    // With an unusable field index the answer is false, which leaves the cursor unhandled in both
    // modes.
    return FieldsAreUsable(view) && (LayingOut(view) ? LayoutAdjustCursor : FillInAdjustCursor)(widget, view, at);
}

// The viewer passes no page view here, so it is found through the widget's document. The widget
// must be checked before its document is asked for; with no window for that document the key is
// not handled.
bool WidgetDoKeyDown(ModelAnnot widget, KeyCode key, Modifiers modifiers) {
    const ViewDoc window = ModelAnnotIsValid(widget) ? ViewFindForDoc(ObjGetDoc(ModelAnnotGetObj(widget))) : nullptr;
    if (!window) return false;
    const PageView view = ViewDocGetPageView(window);
    return LayingOut(view) ? WidgetFormToolKey(view, widget, key, modifiers) : FillInKey(widget, view, key, modifiers);
}

// Enter and exit have no effect while the form is being laid out.
void Hover(ModelAnnot widget, PageView view, bool entered) {
    if (FieldsAreUsable(view) && !LayingOut(view)) FillInHover(widget, view, entered);
}

void WidgetMouseEnter(ModelAnnot widget, PageView view) { Hover(widget, view, true); }

void WidgetMouseExit(ModelAnnot widget, PageView view) { Hover(widget, view, false); }

void InvalidateWidget(ModelAnnot widget, PageView view) {
    // Makes the widget's page the focus page for as long as the rectangle is invalidated, as the
    // view may be showing several pages.
    const FocusPageScope onItsPage{view, WidgetPageInView(view, widget)};
    AnnotInvalidateRect(view, widget, 0_fx, Invalidate::Whole);
}

// Under the form tool the widget is merely redrawn: no focus event is sent, so no script runs.
// Otherwise the event goes first and the drawing follows, so that no focus is drawn on a widget
// that the script removed or left. A widget without a known type still gets its highlight.
void WidgetShowFocus(ModelAnnot widget, PageView view) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    if (!WidgetIsAlive(window, widget)) return;
    if (LayingOut(view)) return InvalidateWidget(widget, view);
    if (const FieldTypeProcs* type = FieldTypeOfWidget(widget)) {
        EditFocusEvent(window, widget, true);
        // The script may also have passed the focus on.
        if (!WidgetIsAlive(window, widget) || !ModelAnnotEqual(ViewDocSelectedAnnot(window), widget)) return;
        FieldTypeDrawFocus(type, widget, view, true);
    }
    WidgetDrawHighlight(view, widget, true);
}

void WidgetHideFocus(ModelAnnot widget, PageView view) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    // A widget that is gone has no type to ask, but its list must go with it.
    const ScopeExit orphanedList{[&] {
        if (!WidgetIsAlive(window, widget)) ListWinClose(window);
    }};
    // Leaves through the scope exit above, which then closes the list if the widget or window is
    // gone.
    if (!WidgetIsAlive(window, widget)) return;
    const FieldTypeProcs* type = FieldTypeOfWidget(widget);
    if (LayingOut(view)) {
        InvalidateWidget(widget, view);
    } else if (type) {
        EditFocusEvent(window, widget, false);
    }
    // Checked again for each of the two drawing steps, because the focus event, and the type's own
    // drawing, may have ended the widget.
    if (WidgetIsAlive(window, widget)) FieldTypeDrawFocus(type, widget, view, false);
    if (WidgetIsAlive(window, widget)) WidgetDrawHighlight(view, widget, false);
}

void WidgetDoProperties(ModelAnnot widget, ViewDoc window) { WidgetEditProperties(window, {widget}); }

Atom WidgetGetType() { return key::Widget; }

Fixed WidgetGetLayer() { return 1_fx; }

// Both procedures are optional. One notification can carry zoom and scroll together, and then the
// type hears of the zoom first.
void TellTypeOfChange(ModelAnnot widget, PageView view, ViewChanges changes) {
    const FieldTypeProcs* type = FieldTypeOfWidget(widget);
    if (!type) return;
    if (changes.has(ViewChange::Zoom) && type->ViewZoomed) type->ViewZoomed(widget, view);
    if (changes.has(ViewChange::Scroll) && type->ViewScrolled) type->ViewScrolled(widget, view);
}

/// Selected widgets follow the view, and do not stay selected on a page that is no longer shown.
void WidgetOnPageViewChanged(PageView view, ViewChanges changes, void*) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    const ModelAnnot focused = ViewDocSelectedAnnot(window);
    // A selection made with the form tool may hold several widgets, and each of them is told.
    // Otherwise the one focused widget is told.
    if (ViewDocGetSelectionType(window) == key::Fields) {
        for (const ModelAnnot widget : FieldSelectionWidgets(window)) TellTypeOfChange(widget, view, changes);
        if (changes.has(ViewChange::Page)) FormToolSetTabOrderMode(kTabOrderOff);
    } else if (FieldTypeOfWidget(focused)) {
        TellTypeOfChange(focused, view, changes);
    } else {
        // What is selected is not a widget of a known type, so its selection is left alone even
        // when the page changes.
        return;
    }
    // Comes after the widgets were told, since clearing the selection earlier would leave nobody
    // to tell.
    if (changes.has(ViewChange::Page)) ViewDocClearSelection(window);
}

// A running edit decides alone: while its widget is valid the answer is false, whatever the viewer
// has selected. The viewer's selection counts when nothing is being edited.
bool FocusIsOnRemovedWidget(ViewDoc window) {
    if (const auto edited = FieldEdit::WidgetIn(window)) return !ModelAnnotIsValid(*edited);
    return ViewDocGetSelectionType(window) == key::Annotation && !ModelAnnotIsValid(ViewDocSelectedAnnot(window));
}

void DropFocusOfRemovedWidgets(void*) {
    // Unregisters itself first, so that one request leads to one run and not to a run at every
    // idle moment.
    ViewRemoveIdleProc(DropFocusOfRemovedWidgets, nullptr);
    for (const ViewDoc window : ViewListDocs()) {
        if (FocusIsOnRemovedWidget(window)) ViewDocClearSelection(window);
    }
}

/// Not at once: the widget is still there, so its scripts would run in the middle of the removal.
void WidgetOnAnnotWillRemove(ModelPage, int32_t, void*) {
    // Removing before adding keeps a single registration: deleting three annotations in a row
    // still leads to one pass over the windows.
    ViewRemoveIdleProc(DropFocusOfRemovedWidgets, nullptr);
    ViewAddIdleProc(DropFocusOfRemovedWidgets, nullptr, 0);
}

}  // namespace

bool WidgetHandlerRegister() {
    ViewRegisterAnnotHandler({
        .flags = kHandlerFlags,
        .DoClick = Callback(WidgetDoClick),
        .AdjustCursor = Callback(WidgetAdjustCursor),
        .HideFocus = Callback(WidgetHideFocus),
        .ShowFocus = Callback(WidgetShowFocus),
        .Draw = Callback(WidgetDraw),
        .GetType = Callback(WidgetGetType),
        .DoProperties = Callback(WidgetDoProperties),
        .DoKeyDown = Callback(WidgetDoKeyDown),
        .GetLayer = Callback(WidgetGetLayer),
        .MouseEnter = Callback(WidgetMouseEnter),
        .MouseExit = Callback(WidgetMouseExit),
        .CopyToView = Callback(WidgetCopyToView),
        .DoRightClick = Callback(WidgetDoRightClick),
    });
    Listen(notification::PageViewDidChange, Callback(WidgetOnPageViewChanged));
    Listen(notification::AnnotWillRemove, Callback(WidgetOnAnnotWillRemove));
    ViewRegisterKeyDownProc(Callback(SpeechOnTabKey), nullptr);
    TableRequest<ViewerUITable>();
    return true;
}

}  // namespace folivo::forms
