/*
 * Paints form widgets in a page view and changes their look while the mouse works on them. Press
 * and rollover with an appearance of their own both go through WidgetSwitchAppearance, which draws
 * the wanted one at once over a background or else has the page repainted. That repaint is not
 * told which appearance is wanted, so the flag pressedOrRollover in gPlugInState has to be set
 * around the call. The inverting highlight modes undo themselves when repeated, so pressed and
 * released calls have to alternate.
 */
#include "plugin/fields/handler/drawing.h"

#include "plugin/core/base/objects.h"
#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/handler/widget_state.h"
#include "plugin/fields/upcalls.h"
#include "sdk/viewer_scopes.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

constexpr Fixed kFocusDash = 3_fx;

// Drawing an appearance covers the focus mark of a button, so it is put back here, for the
// selected annotation only and only for the three button kinds.
void RedrawButtonFocus(PageView view, ModelAnnot widget) {
    if (!ModelAnnotEqual(ViewDocSelectedAnnot(ViewPageViewGetDoc(view)), widget)) return;
    const Atom kind = FieldGetKind(widget);
    if (kind != key::Button && kind != key::RadioButton && kind != key::CheckBox) return;
    FieldTypeDrawFocus(FieldTypeFind(kind), widget, view, true);
}

// The side strips start below the top strip and end above the bottom one, because a corner
// inverted twice would look untouched. A rectangle from 0,0 to 100,40 with width 2 gives rows 0 to
// 2 and 38 to 40, and sides from 2 to 38.
void InvertOutline(PageView view, ModelAnnot widget) {
    const auto [left, top, right, bottom] = ViewPageViewGetAnnotRect(view, widget);
    const int32_t width = BorderDeviceWidth(view, WidgetBorder(widget));
    ViewPageViewInvertRect(view, {left, top, right, top + width});
    ViewPageViewInvertRect(view, {left, bottom - width, right, bottom});
    ViewPageViewInvertRect(view, {left, top + width, left + width, bottom - width});
    ViewPageViewInvertRect(view, {right - width, top + width, right, bottom - width});
}

bool HasRollover(ModelAnnot widget) { return WidgetHasAp(widget, key::R, WidgetGetAs(widget)); }

}  // namespace

void WidgetSwitchAppearance(PageView view, ModelAnnot widget, Atom kind) {
    ColorValue background;
    WidgetGetColors(widget, nullptr, &background);
    if (ColorIsNone(background)) {
        ViewPageViewInvalidateRect(view, ViewPageViewGetAnnotRect(view, widget));
        // Painting now, and not at the next idle moment, matters: the callers' pressedOrRollover
        // is reset when they return.
        ViewPageViewDrawNow(view);
    } else {
        WidgetDrawAppearance(view, widget, kind, WidgetGetAs(widget));
    }
}

bool WidgetDrawAppearance(PageView view, ModelAnnot widget, Atom kind, Atom state) {
    const ObjHandle appearance = WidgetGetApDict(widget, kind, state);
    if (ObjIsNull(appearance)) return false;
    // An error in drawing is dropped and the answer stays true, since it tells only that an
    // appearance exists. Focus and grid come last, to lie on top of it.
    BestEffort([&] {
        const DevRect rect = ViewPageViewGetAnnotRect(view, widget);
        ViewPageViewDrawObj(view, appearance, rect);
        RedrawButtonFocus(view, widget);
        GridDraw(view, rect);
    });
    return true;
}

void WidgetDrawHighlight(PageView view, ModelAnnot widget, bool on) {
    if (!PrefGet(pref::Highlight) || WidgetIsReadOnly(widget)) return;
    const FocusPageScope onItsPage{view, WidgetPageInView(view, widget)};
    // A negative inset grows the frame by one pixel on each side, so it lies around the widget:
    // 100 to 200 becomes 99 to 201.
    const DevRect frame = RectShortInset(ViewPageViewGetAnnotRect(view, widget), -1, -1);
    if (!on) return ViewInvalidateRectFrame(view, frame, 1);
    const DrawColorScope colored{view, PrefGet(pref::HighlightColor)};
    ViewPageViewDrawRectFrame(view, frame, 1_fx, {});
}

void WidgetDrawFocusFrame(ModelAnnot widget, PageView view) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    const bool active = FieldTypeDispatchIsEditing(window, widget) || FieldSelectionContains(window, widget);
    const ColorValue color = active ? ColorFromColorRef(ui::ColorOf(ui::ThemeColor::Selection)) : ColorGray(0_fx);
    const DrawColorScope colored{view, color};

    const BorderStyle style = WidgetBorder(widget).style;
    // At least one pixel, so that a widget without a border still shows its focus.
    const int32_t width = std::max(BorderDeviceWidth(view, WidgetBorder(widget)), 1);
    const Fixed dash = SupFixedMul(ViewPageViewGetZoom(view), kFocusDash);
    DevRect frame = ViewPageViewGetAnnotRect(view, widget);
    // An underlined field gets only a strip along its bottom: with bottom 40 and width 2 the frame
    // runs from 38 to 40.
    if (style == BorderStyle::Underline) frame.top = frame.bottom - width;
    // A dash count of 0 leaves the line solid, and the dash length counts only for a dashed
    // border. It grows with the zoom: 3 at zoom 1, 6 at zoom 2.
    ViewPageViewDrawRectFrame(view, frame, Fixed::FromInt(width), {&dash, style == BorderStyle::Dashed ? 1U : 0U});
}

void WidgetShowPressed(PageView view, ModelAnnot widget, bool down) {
    const Atom mode = WidgetGetHighlight(widget);
    // `down` is not looked at in the two inverting modes: a second call restores the pixels that
    // the first one changed.
    if (mode == key::I) {
        ViewPageViewInvertRect(view, ViewPageViewGetAnnotRect(view, widget));
    } else if (mode == key::O) {
        InvertOutline(view, widget);
    } else if (mode == key::P || mode == key::T) {
        // The pointer may have left while the button was held, and no exit follows then.
        const DevRect rect = ViewPageViewGetAnnotRect(view, widget);
        const bool over = ShortRectContainsPoint(rect, ViewUIGetMousePos(view));
        const Atom released = HasRollover(widget) && over ? key::R : key::N;
        WidgetSwitchAppearance(view, widget, down ? key::D : released);
    }
}

void WidgetShowRollover(PageView view, ModelAnnot widget, bool entered) {
    if (!HasRollover(widget)) return;
    const ScopedValue rollover{gPlugInState->pressedOrRollover, entered};
    WidgetSwitchAppearance(view, widget, entered ? key::R : key::N);
}

void WidgetRefreshAppearance(ModelAnnot widget) { FieldRefreshAppearance(FieldNodeFromAnnot(widget)); }

}  // namespace folivo::forms
