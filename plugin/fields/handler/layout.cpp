/*
 * Shows widgets as named frames under the form tool and turns mouse and keys into selecting,
 * moving, resizing and numbering. The tab order mode decides between two behaviours: while it is
 * off, clicks select and drag; otherwise its value is the index that the next click gives to a
 * widget on the one page being ordered. A plain click makes the widget the anchor and then hands
 * the same press to WidgetTrackResize, which resizes it or drags the selection. The selection
 * belongs to the window and is read afresh at each event.
 */
#include "plugin/fields/handler/layout.h"

#include "platform/ui/desktop.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_types.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/handler/context_menu.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/fields/handler/navigation.h"
#include "plugin/fields/handler/tab_order.h"
#include "plugin/fields/handler/widget_state.h"
#include "plugin/fields/types/signature_field.h"
#include "plugin/fields/upcalls.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr ColorValue kPlainColor = ColorRgb(0_fx, 0_fx, 0_fx);
constexpr ColorValue kSelectedColor = ColorRgb(0_fx, 0_fx, 1_fx);
constexpr ColorValue kAnchorColor = ColorRgb(1_fx, 0_fx, 0_fx);
constexpr Fixed kFrameWidth = 2_fx;
/// A resize to this many pixels or fewer, in either direction, is taken for a slip.
constexpr int32_t kTooSmall = 8;

bool SettingTabOrder() { return FormToolGetTabOrderMode() != kTabOrderOff; }

bool IsOnTabOrderPage(PageView view, ModelAnnot widget) {
    return WidgetPageInView(view, widget) == FormToolGetTabOrderPage();
}

void DrawTabLabel(PageView view, ModelAnnot widget) {
    const DevRect label = WidgetTabLabelRect(view, widget);
    const DrawColorScope colored{view, kPlainColor};
    ViewPageViewFillRect(view, label);
    // Indexes start at 0 and the numbers shown at 1, so the first widget is labelled 1.
    ViewDrawLabel(view, label, kPlainColor, std::to_string(WidgetTabIndex(view, widget) + 1));
}

/// Gives the widget the next number. With Control it keeps its own, and the counting goes on from there.
bool TabOrderClick(PageView view, ModelAnnot widget) {
    if (!IsOnTabOrderPage(view, widget)) return false;
    if (!ViewGetModifierKeys().has(Modifier::Control)) WidgetMoveInTabOrder(view, widget, FormToolGetTabOrderMode());
    // The index is read again after the move, because the move may have been cut short at the end
    // of the page. On a page of widgets only, mode 3 puts the widget at index 3 and leaves mode 4;
    // a Control click on the widget at index 6 moves nothing and leaves mode 7.
    FormToolSetTabOrderMode(WidgetTabIndex(view, widget) + 1);
    return true;
}

void ToggleSelected(ViewDoc window, ModelAnnot widget) {
    if (!FieldSelectionContains(window, widget)) return FieldSelectionAdd(window, widget);
    // The last selected widget stays selected, so clicking with Shift cannot empty the selection.
    if (FieldSelectionWidgets(window).size() > 1) FieldSelectionRemove(window, widget);
}

CursorId CursorForHandle(ResizeHandle handle) {
    using enum ResizeHandle;
    if (handle == None) return CursorId::Arrow;
    // Opposite corners share a cursor: top left and bottom right lie on the falling diagonal, the
    // other two on the rising one.
    return handle == TopLeft || handle == BottomRight ? CursorId::SizeFalling : CursorId::SizeRising;
}

}  // namespace

void LayoutDraw(ModelAnnot widget, PageView view) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    // While the tab order is being set no widget looks selected, and so none shows handles that a
    // click would not obey.
    const bool selected = !SettingTabOrder() && FieldSelectionContains(window, widget);
    ColorValue color = kPlainColor;
    if (selected) color = FieldSelectionIsAnchor(window, widget) ? kAnchorColor : kSelectedColor;

    ViewDrawLabel(view, ViewPageViewGetAnnotRect(view, widget), color, PdfTextToHost(FieldGetFullName(widget)));
    AnnotDrawFrame(view, widget, color, kFrameWidth, {}, /*withHandles=*/selected);
    if (SettingTabOrder() && IsOnTabOrderPage(view, widget)) DrawTabLabel(view, widget);
}

bool LayoutClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    // Comes before all else: in this mode Shift and double clicks number widgets too.
    if (SettingTabOrder()) return TabOrderClick(view, widget);
    if (!FieldTypeOfWidget(widget)) return false;

    const ViewDoc window = ViewPageViewGetDoc(view);
    if (clicks > 1) {
        // The first click of a plain double click has made this widget the anchor already. Any
        // other selected widget ignores the second click.
        if (FieldSelectionIsAnchor(window, widget)) ViewDocShowSelectionProperties(window);
    } else if (modifiers.has(Modifier::Shift)) {
        ToggleSelected(window, widget);
    } else {
        // The anchor is set before tracking, since a drag moves whatever is selected at that
        // moment.
        FieldSelectionSetAnchor(window, widget);
        WidgetTrackResize(view, widget, at);
    }
    return true;
}

bool LayoutRightClick(ModelAnnot widget, PageView view, DevPoint at) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    // A widget that is already selected leaves the selection alone, so that the menu's commands
    // can apply to all of it.
    if (!FieldSelectionContains(window, widget)) {
        ViewDocClearSelection(window);
        FieldSelectionSelectOnly(window, widget);
    }
    ViewDoPopupMenu(view, FieldsMenu(), at);
    return true;
}

bool LayoutAdjustCursor(ModelAnnot widget, PageView view, DevPoint at) {
    if (SettingTabOrder()) return false;
    const bool selected = FieldSelectionContains(ViewPageViewGetDoc(view), widget);
    // Only a selected widget draws handles, so only there is a corner looked for.
    const ResizeHandle handle =
        selected ? HandleHitTest(ViewPageViewGetAnnotRect(view, widget), at) : ResizeHandle::None;
    ViewSetCursor(CursorGet(CursorForHandle(handle)));
    return true;
}

bool WidgetFormToolKey(PageView view, ModelAnnot widget, KeyCode key, Modifiers modifiers) {
    if (key != kKeyTab || SettingTabOrder()) return false;
    const ModelPage page = AnnotGetPageRepair(view, widget);
    const int32_t index = PageFindNextWidget(page, widget, modifiers, /*anyWidget=*/true);
    // Tab stops at the end of the page here, with a beep and no wrapping, and the key still counts
    // as handled.
    if (index < 0) {
        ui::Beep(ui::BeepKind::Error);
        return true;
    }
    const ModelAnnot next = ModelPageGetAnnot(page, index);
    // The actions of a page may have removed the widget, and then the old selection stays.
    if (ViewShowWidget(view, ModelPageGetNumber(page), next)) FieldSelectionSetAnchor(ViewPageViewGetDoc(view), next);
    return true;
}

void WidgetTrackResize(PageView view, ModelAnnot widget, DevPoint from) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    const FixedRect before = ModelAnnotGetRect(widget);
    const DevRect shown = ViewPageViewRectToDevice(view, before);
    const ResizeHandle corner = HandleHitTest(shown, from);
    if (corner == ResizeHandle::None) return FieldSelectionDragMove(view, from);

    const auto [tracked, placed] = GridTrackCorner(view, from, before, corner);
    // Tracking handles events, so the widget may be gone by the time the mouse comes up.
    if (!WidgetIsAlive(window, widget)) return;
    // Judged in pixels, as the person saw it: a width of 8 is dropped, one of 9 is taken.
    if (tracked == shown || tracked.width() <= kTooSmall || tracked.height() <= kTooSmall) return;
    // A move on the screen can still end on the old page rectangle, and then there is nothing to
    // write.
    if (placed == before) return;

    BestEffort([&] { ModelAnnotSetRect(widget, placed); });
    // A signed signature that has been refitted is done; rebuilding its appearance as for other
    // fields is skipped.
    if (FieldGetKind(widget) == key::Sig && SigFieldRefitSigned(widget)) return;
    WidgetRefreshAppearance(widget);
}

}  // namespace folivo::forms
