#include "plugin/fields/editor/combo_button.h"

#include "platform/ui/desktop.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/fields/editor/drop_down.h"
#include "plugin/fields/editor/screen.h"

namespace folivo::forms {
namespace {

void DrawButton(PageView view, const DevRect& button, bool pressed) {
    ui::Canvas& canvas = CanvasOf(view);
    Draw3DFrame(canvas, button, pressed);
    const DevRect face = RectShortOffset(button, pressed, pressed);
    const int32_t margin = (face.width() - 5) / 2;
    const int32_t top = face.top + (face.height() - 3) / 2;
    for (int32_t row = 0; row < 3; ++row) {
        canvas.Line({face.left + margin + row, top + row}, {face.right - margin - row, top + row}, ui::kBlack);
    }
}

}  // namespace

int32_t ComboButtonWidth() { return ui::ScrollBarWidth(); }

ComboParts ComboSplitRect(const DevRect& rect) {
    const int32_t edge = rect.right - ComboButtonWidth();
    return {.text = {rect.left, rect.top, edge - 1, rect.bottom}, .button = {edge, rect.top, rect.right, rect.bottom}};
}

ComboParts ComboWidgetParts(ModelAnnot widget, PageView view) {
    const int32_t inset = BorderDeviceInset(view, WidgetBorder(widget));
    return ComboSplitRect(RectShortInset(ViewPageViewGetAnnotRect(view, widget), inset, inset));
}

bool ComboHitButton(ModelAnnot widget, PageView view, DevPoint at) {
    DevRect area = ViewPageViewGetAnnotRect(view, widget);
    area.left = ComboWidgetParts(widget, view).button.left;
    return ShortRectContainsPoint(area, at);
}

void ComboDrawButton(ModelAnnot widget, PageView view, bool pressed) {
    DrawButton(view, ComboWidgetParts(widget, view).button, pressed);
}

void ComboButtonTrack(ModelAnnot widget, PageView view) {
    const DevRect button = ComboWidgetParts(widget, view).button;
    const ViewDoc window = ViewPageViewGetDoc(view);
    ComboListToggle(window);

    // Asking for the mouse handles events, and any of them may close the window.
    bool pressed = false;
    while (ViewIsMouseDown() && ViewDocIsValid(window)) {
        const bool inside = ShortRectContainsPoint(button, ViewPageViewGetMousePos(view));
        if (std::exchange(pressed, inside) != inside) DrawButton(view, button, pressed);
    }
    if (pressed && ViewDocIsValid(window)) DrawButton(view, button, false);
}

}  // namespace folivo::forms
