/*
 * Draws buttons, check boxes, radio buttons and signature fields and reacts to their keys and
 * clicks. Drawing picks an appearance by the mouse, then puts the focus frame on top. Input
 * toggles the value through CheckToggleValue or goes to the signature plug-in, and keys also
 * perform the Mouse Up action. Since these steps can run scripts, validity is checked again
 * between them.
 */
#include "plugin/fields/types/button_view.h"

#include "platform/ui/window.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/fields/types/push_button.h"
#include "plugin/fields/types/two_state.h"
#include "sdk/signature.h"
#include "sdk/viewer_scopes.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

constexpr StringId kMsgPlugInMissing = IDS_PLUG_REQUIRED_FIELD_UNAVAILABLE;
/// Pixels between a focus frame and the border.
constexpr int32_t kFocusGap = 2;

// The normal appearance applies unless a mouse redraw is under way and the pointer is over the
// widget. A pressed widget that has no down appearance for its state gets the rollover one, and
// the normal one if that is absent too.
Atom AppearanceToShow(ModelAnnot widget, PageView view) {
    if (!gPlugInState->pressedOrRollover) return key::N;
    if (!ShortRectContainsPoint(ViewPageViewGetAnnotRect(view, widget), ViewPageViewGetMousePos(view))) return key::N;
    const Atom state = WidgetGetAs(widget);
    if (WidgetHasAp(widget, key::D, state) && ViewIsMouseDown()) return key::D;
    return WidgetHasAp(widget, key::R, state) ? key::R : key::N;
}

void DrawFocusFrame(PageView view, const DevRect& rect, bool show) {
    // Hiding needs no drawing of its own: the one pixel wide frame is invalidated and whatever
    // lies beneath is painted again. This happens before the preference is read, so a frame can be
    // taken away after frames were switched off.
    if (!show) return ViewInvalidateRectFrame(view, rect, 1);
    if (!PrefGet(pref::FocusRect)) return;
    constexpr Fixed kDots[] = {1_fx};
    const DrawColorScope black{view, ColorGray(0_fx)};
    ViewPageViewDrawRectFrame(view, rect, 1_fx, kDots);
}

void ButtonDrawFocusRect(ModelAnnot widget, PageView view, bool show) {
    if (!PrefGet(pref::FocusRect)) return;
    // The frame lies within the border: a border of 3 pixels gives an inset of 5.
    const int32_t inset = BorderDeviceInset(view, WidgetBorder(widget)) + kFocusGap;
    DrawFocusFrame(view, RectShortInset(ViewPageViewGetAnnotRect(view, widget), inset, inset), show);
}

bool IsActivationKey(KeyCode key) { return key == ' ' || key == kKeyReturn; }

ViewDoc WindowOf(ModelAnnot widget) { return ViewFindForDoc(ObjGetDoc(ModelAnnotGetObj(widget))); }

// Does nothing when the widget has no such action or its document has no window. Errors end here,
// so a failing action does not disturb the key handling that called it.
void PerformMouseUp(ModelAnnot widget) {
    BestEffort([&] {
        const Action action = AnnotGetActionFor(widget, key::U);
        const ViewDoc window = WindowOf(widget);
        if (window && ModelActionIsValid(action)) ViewDocPerformAction(window, action);
    });
}

void AlertPlugInMissing(ViewDoc window) {
    ViewUIPluginMissingAlert(window, StringLoad(kMsgPlugInMissing), key::Widget, "Signature");
}

}  // namespace

bool ButtonDraw(ModelAnnot widget, PageView view, bool focused) {
    // The appearance goes first, as it would otherwise cover the focus frame.
    WidgetDrawAppearance(view, widget, AppearanceToShow(widget, view), WidgetGetAs(widget));
    if (focused) ButtonDrawFocusRect(widget, view, true);
    return true;
}

void ButtonDrawFocus(ModelAnnot widget, PageView view, bool show) {
    ButtonDrawFocusRect(widget, view, show);
    if (!show) ui::Window{ViewDocGetWindow(ViewPageViewGetDoc(view))}.Focus();
}

void ButtonDoKey(ModelAnnot widget, KeyCode key, Modifiers) {
    if (!IsActivationKey(key)) return;
    // Toggling comes before the action, so the action sees the new value. It may also remove the
    // widget, hence the check that follows.
    CheckToggleValue(widget);
    if (ModelAnnotIsValid(widget)) PerformMouseUp(widget);
}

void ButtonDoClick(ModelAnnot widget, PageView, DevPoint, Modifiers, int32_t) { CheckToggleValue(widget); }

void ButtonDrawIconPreview(ObjHandle icon, ui::Canvas& canvas, const DevRect& target) {
    BestEffort([&] {
        if (!ObjIsNull(icon)) ModelDrawObjToWindow(icon, canvas, ButtonIconPreviewMatrix(icon, target));
    });
}

bool CheckBoxDraw(ModelAnnot widget, PageView view, bool focused) {
    // Passes false for the focus because ButtonDraw would put its frame inside the border, where
    // the mark is. The frame for these kinds is drawn separately.
    ButtonDraw(widget, view, false);
    if (focused) CheckBoxDrawFocus(widget, view, true);
    return true;
}

void CheckBoxDrawFocus(ModelAnnot widget, PageView view, bool show) {
    // A negative inset enlarges the rectangle: a widget of 20 by 20 pixels gets a frame of 24 by
    // 24.
    DrawFocusFrame(view, RectShortInset(ViewPageViewGetAnnotRect(view, widget), -kFocusGap, -kFocusGap), show);
}

void RadioDoClick(ModelAnnot widget, PageView view, DevPoint, Modifiers, int32_t) {
    // Read before toggling, as the state may be different afterwards. A button that was off, or
    // had no state, needs no switch back to the normal appearance.
    const Atom before = WidgetGetAs(widget);
    CheckToggleValue(widget);
    if (before && before != key::Off && ModelAnnotIsValid(widget)) WidgetSwitchAppearance(view, widget, key::N);
}

bool SigFieldDraw(ModelAnnot widget, PageView view, bool focused) {
    // Drawn without a state. The plug-in, if present, paints over this, and the focus frame comes
    // last so that it stays visible.
    WidgetDrawAppearance(view, widget, AppearanceToShow(widget, view), kNoAtom);
    if (SignatureTable::IsPresent()) SigWidgetDraw(widget, view, focused);
    if (focused) CheckBoxDrawFocus(widget, view, true);
    return true;
}

void SigFieldDoKey(ModelAnnot widget, KeyCode key, Modifiers modifiers) {
    // Kept from the start, because the window cannot be looked up through the widget once the
    // action has removed it.
    const ViewDoc window = WindowOf(widget);
    if (!window || !IsActivationKey(key)) return;
    // Runs before the plug-in is looked for, so the action is performed even when the user is then
    // told that the plug-in is missing.
    PerformMouseUp(widget);
    if (!ViewDocIsValid(window) || !ModelAnnotIsValid(widget)) return;
    if (!SignatureTable::IsPresent()) return AlertPlugInMissing(window);
    SigWidgetKey(widget, ViewDocGetPageView(window), key, modifiers);
}

void SigFieldDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    // Unlike a key, a click performs no Mouse Up action here.
    if (!SignatureTable::IsPresent()) return AlertPlugInMissing(ViewPageViewGetDoc(view));
    SigWidgetClick(widget, view, at, modifiers, clicks);
}

void SigFieldDoRightClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    if (!SignatureTable::IsPresent()) return AlertPlugInMissing(ViewPageViewGetDoc(view));
    SigWidgetRightClick(widget, view, at, modifiers, clicks);
}

}  // namespace folivo::forms
