/*
 * Answers drawing, mouse, keys and hovering for a widget while the form is being filled in. Each
 * event goes to the procedures of the widget's field type where it has them, with a common
 * behaviour around them. A click on a widget without the focus runs the Down action, begins the
 * edit, lets the type act and ends with the Up action; a button begins its edit first and runs
 * Down while it tracks the mouse. Actions can remove the widget or close the window, so the click
 * path tests WidgetIsAlive after such steps before it touches either again.
 */
#include "plugin/fields/handler/fill_in.h"

#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/fields/handler/navigation.h"
#include "plugin/fields/handler/widget_state.h"
#include "plugin/fields/upcalls.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

bool IsFillable(ModelAnnot widget, PageView view) {
    return WidgetIsFillable(ViewDocGetModelDoc(ViewPageViewGetDoc(view)), widget);
}

bool TakesMouse(ModelAnnot widget, PageView view) {
    const Atom tool = ViewToolGetType(ViewGetActiveTool());
    return (tool == key::Hand || tool == key::Widget) && IsFillable(widget, view);
}

/// Runs the Mouse Down action, follows the mouse until it comes up, and answers whether it did so inside the widget.
bool WidgetTrackButton(PageView view, ModelAnnot widget) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    const DevRect rect = ViewPageViewGetAnnotRect(view, widget);
    // Stays set until the function returns, so that the repaints made for each change between
    // pressed and released fall under it.
    const ScopedValue pressed{gPlugInState->pressedOrRollover, true};
    WidgetShowPressed(view, widget, true);
    WidgetRunAction(window, widget, key::D);

    bool inside = true;
    // Polling the mouse handles events, and one of those may close the window too.
    while (WidgetIsAlive(window, widget) && ViewIsMouseDown() && WidgetIsAlive(window, widget)) {
        // Only a crossing of the edge changes the look. Calling WidgetShowPressed on each poll
        // would flicker, and would flip the inverting modes back and forth.
        if (ShortRectContainsPoint(rect, ViewUIGetMousePos(view)) == inside) continue;
        inside = !inside;
        WidgetShowPressed(view, widget, inside);
    }
    // When the button comes up outside, the last crossing has already shown the widget as
    // released. False then keeps the caller from clicking and from running the Up action.
    if (!inside || !WidgetIsAlive(window, widget)) return false;
    // Mode T keeps its pressed appearance when the mouse comes up inside.
    if (WidgetGetHighlight(widget) != key::T) WidgetShowPressed(view, widget, false);
    return true;
}

void Click(const FieldTypeProcs& type, ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers,
           int32_t clicks) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    const auto gone = [&] { return !WidgetIsAlive(window, widget); };

    // Read before the edit begins, since beginning it changes the answer.
    const bool hadFocus = FieldTypeDispatchIsEditing(window, widget);
    if (!hadFocus) {
        // A button's Down action is left to WidgetTrackButton, which shows the press first;
        // running it here too would run it twice.
        if (!type.buttonLike) WidgetRunAction(window, widget, key::D);
        if (gone()) return;
        FieldTypeDispatchBeginEdit(window, widget);
        if (gone()) return;
    }
    if (type.buttonLike && !WidgetTrackButton(view, widget)) return;
    if (type.DoClick) type.DoClick(widget, view, at, modifiers, clicks);
    if (gone()) return;
    // Two clicks on a button run Down and Up twice. Two clicks in a text field run them once, with
    // the click that brings the focus, since the second finds hadFocus true.
    if (type.buttonLike || !hadFocus) WidgetRunAction(window, widget, key::U);
}

void WidgetShowTooltip(PageView view, ModelAnnot widget, bool show) {
    if (!show) return ViewUISetTip(view, "");
    const TextStr tip = FieldGetUserName(FieldNodeFromAnnot(widget));
    if (!tip.empty()) ViewUISetTip(view, TextStrConvert(tip, Encoding::Utf16).bytes());
}

}  // namespace

void WidgetRunAction(ViewDoc window, ModelAnnot widget, Atom trigger) {
    ViewEventSet(window, FieldNodeFromAnnot(widget), trigger);
    // The event is set even for a widget without an action, and is cleared on every way out, the
    // early return included.
    const ScopeExit clear{ViewEventClear};
    if (!AnnotHasActionFor(widget, trigger)) return;
    BestEffort([&] { ViewDocPerformAction(window, AnnotGetActionFor(widget, trigger)); });
}

void FillInDraw(ModelAnnot widget, PageView view) {
    // A hidden widget gets no highlight frame either.
    if (ModelAnnotGetFlags(widget).has(AnnotFlag::Hidden)) return;
    const FieldTypeProcs* type = FieldTypeOfWidget(widget);
    const bool drawn = type && type->Draw && type->Draw(widget, view, FieldTypeIsEditing(type, widget, view));
    // Also the way out for a type whose Draw answers false. The highlight follows in both cases,
    // so it lies on top.
    if (!drawn) WidgetDrawAppearance(view, widget, key::N, WidgetGetAs(widget));
    WidgetDrawHighlight(view, widget, true);
}

bool FillInClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    const FieldTypeProcs* type = FieldTypeOfWidget(widget);
    if (!type || !TakesMouse(widget, view)) return false;
    Click(*type, widget, view, at, modifiers, clicks);
    return true;
}

bool FillInRightClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    if (!IsFillable(widget, view)) return false;
    const FieldTypeProcs* type = FieldTypeOfWidget(widget);
    if (type && type->DoRightClick) type->DoRightClick(widget, view, at, modifiers, clicks);
    // The click counts as handled even when the type does nothing with it.
    return true;
}

bool FillInAdjustCursor(ModelAnnot widget, PageView view, DevPoint at) {
    if (!TakesMouse(widget, view)) return false;
    const FieldTypeProcs* type = FieldTypeOfWidget(widget);
    // Without a type the cursor is left as it is and the event counts as handled; a type without
    // AdjustCursor leaves it to the caller.
    return !type || (type->AdjustCursor && type->AdjustCursor(widget, view, at));
}

bool FillInKey(ModelAnnot widget, PageView view, KeyCode key, Modifiers modifiers) {
    if (!IsFillable(widget, view)) return false;
    // These keys end the edit and never reach the type's DoKey.
    if (key == kKeyTab || key == kKeyEscape || key == kKeyKeypadEnter) {
        FieldNavigateByKey(view, widget, key, modifiers);
        return true;
    }
    const FieldTypeProcs* type = FieldTypeOfWidget(widget);
    if (type && type->DoKey) type->DoKey(widget, key, modifiers);
    // A type without DoKey still swallows the key.
    return type != nullptr;
}

void FillInHover(ModelAnnot widget, PageView view, bool entered) {
    if (WidgetIsReadOnly(widget)) return;
    WidgetShowRollover(view, widget, entered);
    WidgetShowTooltip(view, widget, entered);
    // The action comes last, because it may remove the widget that the two calls above still need.
    WidgetRunAction(ViewPageViewGetDoc(view), widget, entered ? key::E : key::X);
}

}  // namespace folivo::forms
