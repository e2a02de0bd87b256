/*
 * Carries out the keyboard commands that move, resize and renumber the selected widgets. Each
 * widget is judged by itself, so one that cannot change does not hold back the others. Arrows are
 * understood as directions on the screen and translated into an edge and a sign in page space
 * before any rectangle is touched.
 */
#include "plugin/authoring/tools/selection_keys.h"

#include "plugin/authoring/tools/grid.h"
#include "plugin/authoring/tools/page_edges.h"
#include "plugin/authoring/tools/tracking.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/script/events/calculation.h"

namespace folivo::forms {
namespace {

void RenameStep(ViewDoc window, ModelAnnot widget, int32_t step) {
    WidgetRecord record = WidgetRecordRead(widget);
    const TextStr name{record.fullName.value_or(""), Encoding::PdfText};
    const ptrdiff_t dot = TextStrFindChar(name, '.', false);
    if (dot < 0) return ViewBeep(0);
    // Widened before the addition, so that stepping up from the largest int32_t does not overflow.
    const int64_t number = int64_t{StrToInt(TextStrToUtf8(TextStrSubstring(name, dot + 1, -1)))} + step;
    if (number < 0) return;

    // The full stop is kept, so "row.9" stepped by 1 becomes "row.10".
    TextStr renamed = TextStrSubstring(name, 0, dot + 1);
    TextStrAppend(renamed, {std::to_string(number), Encoding::PdfDoc});
    record.fullName = renamed.bytes();
    if (FieldNameCheckConflict(ViewDocGetModelDoc(window), widget, record.kind, *record.fullName) !=
        PropsVerdict::Accepted) {
        return ViewBeep(0);
    }
    WidgetRecordWrite(widget, record);
    AnnotInvalidateRect(ViewDocGetPageView(window), widget, 0_fx, Invalidate::Whole);
}

}  // namespace

void FieldSelNudge(ViewDoc window, const FieldSelection& selection, KeyCode arrow, Modifiers modifiers) {
    const PageView view = ViewDocGetPageView(window);
    const Edge shown = arrow == kKeyLeft || arrow == kKeyRight ? Edge::Right : Edge::Bottom;
    // On a page turned by 90, the edge shown at the right is (2 + 4 - 1) % 4 = 1, the page's top,
    // so the right arrow works along y.
    const Edge edge = PageEdge(shown, ModelPageGetRotate(AnnotGetPageRepair(view, selection.anchor())));

    const GridSettings& grid = GridGetSettings();
    const Fixed step = Fixed::FromInt(grid.snapEnabled ? grid.Step(IsSide(edge) ? grid.x : grid.y) : 1);
    const bool outwards = arrow == kKeyRight || arrow == kKeyDown;
    const bool growsOutwards = edge == Edge::Right || edge == Edge::Top;
    // Page coordinates grow towards the right and the top. On an unturned page the down arrow
    // points outwards at the bottom edge, which does not grow outwards, so the step is negative.
    const Fixed by = outwards == growsOutwards ? step : -step;

    const bool resizing = modifiers.has(Modifier::Shift);
    for (const ModelAnnot widget : selection.items()) {
        FixedRect rect = ModelAnnotGetRect(widget);
        if (resizing) {
            rect.*MemberOf(edge) += by;
            if (rect.width() <= 0_fx || rect.height() <= 0_fx) continue;
        } else {
            rect = RectMoved(rect, edge, by);
        }
        const DevRect onScreen = ViewPageViewRectToDevice(view, rect);
        // Had the rectangle been pushed back to fit the page, it would differ here, and the widget
        // is skipped rather than moved part of the way.
        if (RectKeepInside(onScreen, PageBoundsInView(view)) != onScreen) continue;
        ModelAnnotSetRect(widget, rect);
        if (resizing) WidgetRefreshAppearance(widget);
    }
}

void FieldSelRenameStep(ViewDoc window, const FieldSelection& selection, int32_t step) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    {
        // The inner block ends the pause before FormRecalculate, so the form is calculated once,
        // after all the renaming.
        const CalculationPause pause{doc};
        for (const ModelAnnot widget : selection.items()) BestEffort([&] { RenameStep(window, widget, step); });
    }
    FormRecalculate(doc);
}

}  // namespace folivo::forms
