/*
 * Runs the tool that draws and selects fields: registers it with the viewer, adds its button and
 * menus, and answers the viewer's callbacks. Its state is one global record shared by all windows,
 * the tab order mode included. A click passes several checks before it becomes a drag, and the
 * drag ends in a new field, a selection or nothing. Choosing the tool changes how widgets are
 * shown in every open window, and leaving it changes that back.
 */
#include "plugin/authoring/tools/form_tool.h"

#include "plugin/authoring/tools/field_selection.h"
#include "plugin/authoring/tools/fields_menu.h"
#include "plugin/authoring/tools/snapping.h"
#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/viewer.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/fields/handler/tab_order.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer_scopes.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

constexpr int32_t kButtonPicture = 427;
constexpr StringId kButtonTip = IDS_FORM_TOOL_F_F;
/// A drag of this many pixels or fewer, in either direction, is a click.
constexpr int32_t kSmallestDrag = 8;

struct FormTool {
    Tool tool = nullptr;
    /// Otherwise it gives way after one field.
    bool persistent = false;
    int32_t tabOrderMode = kTabOrderOff;
    // Stays -1 while there is no active window to take a page from.
    int32_t tabOrderPage = -1;
};
FormTool gFormTool;

bool ControlIsDown() { return ViewGetModifierKeys().has(Modifier::Control); }

bool FormToolHitWidget(PageView view, DevPoint at) {
    return ModelAnnotGetSubtype(ViewPageViewHitAnnot(view, at)) == key::Widget;
}

/// Answers whether the mode was on.
bool LeaveTabOrderMode(PageView view) {
    if (gFormTool.tabOrderMode == kTabOrderOff) return false;
    FormToolSetTabOrderMode(kTabOrderOff);
    ViewRedrawWidgets(view, 0);
    return true;
}

void SetLayingOut(bool on) {
    ViewSetPref(Pref::ShowAllAnnots, on);
    // All open windows are redrawn, because the active tool is common to them. The flag is
    // reversed: highlights are drawn when the laying out ends and not when it begins.
    for (const ViewDoc window : ViewListDocs()) FormToolShowFrames(window, !on);
}

void FormToolActivate(bool persistent) {
    const ViewDoc window = ViewGetActiveDoc();
    if (!window) return;
    gFormTool.persistent = persistent;
    ViewDocClearSelection(window);
    SetLayingOut(true);
}

void FormToolDeactivate() {
    // The tab order mode ends with the tool, so it is not still on when the tool is next chosen.
    if (const ViewDoc window = ViewGetActiveDoc()) LeaveTabOrderMode(ViewDocGetPageView(window));
    SetLayingOut(false);
}

bool FormToolAdjustCursor(PageView view, DevPoint at) {
    // False leaves the cursor to others. Over a widget nothing is set here, while in a window
    // whose fields cannot be edited the arrow is set first.
    if (FormToolHitWidget(view, at)) return false;
    if (!FormToolIsActive(ViewPageViewGetDoc(view))) {
        ViewSetCursor(CursorGet(CursorId::Arrow));
        return false;
    }
    const CursorId drawing = ControlIsDown() ? CursorId::FormToolPressed : CursorId::FormTool;
    ViewSetCursor(CursorGet(gFormTool.tabOrderMode == kTabOrderOff ? drawing : CursorId::TabOrder));
    return true;
}

void SelectWithin(PageView view, const DevRect& rect, bool extend) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    FieldSelection touched = FieldSelectionFromRect(view, rect);
    // A rectangle that touches no field clears the selection, even when it was meant to extend it.
    if (touched.empty()) return ViewDocClearSelection(window);
    (extend ? FieldSelectionAddList : FieldSelectionSet)(window, std::move(touched));
}

/// Not valid after an error.
ModelAnnot NewWidget(PageView view, const FixedRect& rect) {
    const DrawSuspension atOnce{view};
    return TryOr({}, [&] {
        const ModelPage page = ViewPageViewGetPage(view);
        const ModelAnnot widget = ModelPageCreateAnnot(page, kAfterLastAnnot, key::Widget, rect);
        ObjDictPut(ModelAnnotGetObj(widget), key::P, ModelPageGetObj(page));
        return widget;
    });
}

/// Makes a widget, which gets its field in Field Properties. False after an error there.
bool CreateField(PageView view, const FixedRect& rect) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    // Runs on every way out, so the area is repainted whether the widget has stayed or gone.
    const ScopeExit repaint{[&] { ViewPageViewInvalidateRect(view, ViewPageViewRectToDevice(view, rect)); }};
    // A widget whose properties are cancelled goes again, and leaves the document as it was.
    KeepModifiedFlag unmodified{ViewDocGetModelDoc(window)};
    const ModelAnnot widget = NewWidget(view, rect);
    // Only an error in selecting the widget or in showing its properties counts as failed. If no
    // widget could be made, the answer is true and the tool counts as used.
    const bool failed = ModelAnnotIsValid(widget) && Try([&] {
                                                         FieldSelectionSelectOnly(window, widget);
                                                         ViewDocShowSelectionProperties(window);
                                                     }).has_value();
    // A widget that has outlived its properties dialog is a real change, so the document may then
    // count as modified.
    if (ModelAnnotIsValid(widget)) unmodified.Count();
    return !failed;
}

/// Answers whether that was the one use for which a tool that is not persistent was chosen.
bool DragOut(PageView view, DevPoint from, Modifiers modifiers) {
    const GridSnapper snapper = GridSnapper::Drawn(view);
    const DevRect dragged = TrackNewRect(view, from, PageBoundsInView(view),
                                         snapper.Feedback(CursorId::FormTool, CursorId::FormToolPressed));
    const DevRect rect = snapper.Shown(dragged);
    // Measured on the rectangle as the snapper shows it, not on the raw drag. Both sides must
    // exceed the limit: 9 by 9 pixels draws, 9 by 8 is still a click.
    if (rect.width() <= kSmallestDrag || rect.height() <= kSmallestDrag) {
        ViewDocClearSelection(ViewPageViewGetDoc(view));
        return false;
    }
    // Control is asked for at the end of the drag, so it can be pressed or let go on the way.
    // Shift comes from the modifiers of the click.
    if (!ControlIsDown()) return CreateField(view, snapper.Place(dragged));
    SelectWithin(view, rect, modifiers.has(Modifier::Shift));
    // Selecting does not use the tool up, so one chosen for a single field can still draw it.
    return false;
}

bool FormToolDoClick(PageView view, DevPoint at, Modifiers modifiers) {
    if (!FormToolIsActive(ViewPageViewGetDoc(view))) {
        // The tool is of no use in a window whose fields cannot be edited, so it gives way to the
        // default tool and leaves the click unhandled.
        ViewSetActiveTool(ViewGetDefaultTool(), true);
        return false;
    }
    // Unhandled, so that the click reaches the widget. This comes before the tab order test,
    // because in that mode clicks on widgets must not end it.
    if (FormToolHitWidget(view, at)) return false;
    // The first click on blank paper only ends the mode and draws nothing.
    if (LeaveTabOrderMode(view)) return true;

    // If the button is already up there is no drag to follow, and the click counts as the one use
    // of the tool.
    const bool used = !ViewIsMouseDown() || DragOut(view, at, modifiers);
    if (used && !gFormTool.persistent) {
        const Tool last = ViewGetLastActiveTool();
        // Goes back to the tool used before only if that one is persistent, and otherwise to the
        // default tool.
        ViewSetActiveTool(ViewToolIsPersistent(last) ? last : ViewGetDefaultTool(), true);
    }
    return true;
}

Atom FormToolGetType() { return key::Widget; }

bool FormToolIsPersistent() { return gFormTool.persistent; }

bool FormToolIsEnabled() {
    const ViewDoc window = ViewGetActiveDoc();
    // Stricter than FormToolIsActive, which does not ask whether the window is locked.
    return ViewDocFieldsEditable(window) && !ViewDocIsLocked(window);
}

const SelectionServerProcs* FormToolGetSelectionServer() { return ViewGetSelectionServer(key::Fields); }

// Goes by the type of the active tool, so no window is needed.
bool FormToolIsMarked(void*) { return ViewToolGetType(ViewGetActiveTool()) == key::Widget; }

void FormToolSelect(void*) {
    // Control chooses the tool for one field only; without it the tool stays until another is
    // chosen.
    if (FormToolIsEnabled()) ViewSetActiveTool(gFormTool.tool, /*persistent=*/!ControlIsDown());
}

void FormToolAddButton() {
    const ToolButton button =
        ViewToolButtonCreate(CoreAtomFromString("FoliForm:WidgetTool"), BitmapLoad(kButtonPicture));
    ViewToolButtonSetExecuteProc(button, Callback(FormToolSelect), nullptr);
    ViewToolButtonSetEnabledProc(button, Callback(+[](void*) { return FormToolIsEnabled(); }), nullptr);
    ViewToolButtonSetMarkedProc(button, Callback(FormToolIsMarked), nullptr);
    ViewToolButtonSetHelpText(button, StringLoad(kButtonTip));

    const Toolbar bar = ViewGetToolbar();
    const ToolButton article = ViewToolbarGetButton(bar, CoreAtomFromString("Article"));
    // The button goes after Article if the toolbar has that one, and otherwise before the end of
    // the tools group. `before` below follows from the same test.
    const ToolButton neighbour = article ? article : ViewToolbarGetButton(bar, CoreAtomFromString("endToolsGroup"));
    ViewToolbarAddButton(bar, button, /*before=*/!article, neighbour);
}

}  // namespace

bool FormToolRegister() {
    TableRequest<ViewerUITable>();
    // The tool must be stored before the button is added, since FormToolSelect activates what is
    // kept here.
    gFormTool.tool = ViewRegisterTool({
        .Activate = Callback(FormToolActivate),
        .Deactivate = Callback(FormToolDeactivate),
        .DoClick = Callback(FormToolDoClick),
        .AdjustCursor = Callback(FormToolAdjustCursor),
        .GetType = Callback(FormToolGetType),
        .IsPersistent = Callback(FormToolIsPersistent),
        .IsEnabled = Callback(FormToolIsEnabled),
        .GetSelectionServer = Callback(FormToolGetSelectionServer),
    });
    FormToolAddButton();
    FormToolAddMenus();
    return true;
}

bool FormToolIsActive(ViewDoc window) { return FormToolIsMarked(nullptr) && ViewDocFieldsEditable(window); }

int32_t FormToolGetTabOrderMode() { return gFormTool.tabOrderMode; }

int32_t FormToolGetTabOrderPage() { return gFormTool.tabOrderPage; }

void FormToolSetTabOrderMode(int32_t next) {
    const ViewDoc window = ViewGetActiveDoc();
    gFormTool.tabOrderMode = next;
    // The page is recorded on each change of the mode, also when it is switched off.
    gFormTool.tabOrderPage = window ? ViewPageViewGetPageNum(ViewDocGetPageView(window)) : -1;
}

void FormToolShowFrames(ViewDoc window, bool draw) {
    // An error ends the redrawing of this window only, so a caller that goes through several
    // windows carries on.
    BestEffort([&] {
        const PageView view = ViewDocGetPageView(window);
        const int32_t last = ViewPageViewGetLastVisiblePage(view);
        for (int32_t page = ViewPageViewGetFirstVisiblePage(view); page <= last; ++page) {
            // Several pages can be visible at once. Each is made the current one in turn, so that
            // ViewPageViewGetPage and the drawing below refer to it.
            const FocusPageScope onPage{view, page};
            for (const ModelAnnot widget : PageAnnotsOfSubtype(ViewPageViewGetPage(view), key::Widget)) {
                AnnotInvalidateRect(view, widget, 0_fx, Invalidate::Whole);
                WidgetDrawHighlight(view, widget, draw);
            }
        }
    });
}

}  // namespace folivo::forms
