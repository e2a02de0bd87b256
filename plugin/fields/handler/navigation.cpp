/*
 * Moves the focus between widgets with Tab and brings the target into view. Scan does all the
 * searching, over annotation indexes in either direction; the functions above it choose where to
 * start and which widgets count. Ending an edit, changing the page and beginning an edit can all
 * run scripts, so a widget is tested with WidgetIsAlive after such steps, and page numbers are
 * passed on instead of pages. SpeechOnTabKey enters the form when nothing in it has the focus, and
 * FieldNavigateByKey goes on from there.
 */
#include "plugin/fields/handler/navigation.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/fields/handler/widget_state.h"
#include "plugin/speech/cues/cues.h"

namespace folivo::forms {
namespace {

constexpr int32_t kPlainBeep = 5;

bool GoesForward(Modifiers modifiers) { return !modifiers.has(Modifier::Shift); }

bool IsWidget(ModelAnnot annot) { return ModelAnnotGetSubtype(annot) == key::Widget; }

/// The first index beyond `after` whose annotation is wanted; -1 without one.
int32_t Scan(ModelPage page, int32_t after, bool forward, bool (*wanted)(ModelAnnot)) {
    const int32_t step = forward ? 1 : -1;
    const int32_t count = ModelPageGetAnnotCount(page);
    // `after` may lie just outside the page. With 5 annotations, -1 forward starts at 0 and 5
    // backward starts at 4, while 4 forward ends at once with -1.
    for (int32_t index = after + step; index >= 0 && index < count; index += step) {
        if (wanted(ModelPageGetAnnot(page, index))) return index;
    }
    return -1;
}

// Holds the page by number, because the acquired pages are released before the caller uses the
// stop.
struct TabStop {
    int32_t page;
    ModelAnnot widget;
};

std::optional<TabStop> StopAt(ModelPage page, int32_t index) {
    if (index < 0) return std::nullopt;
    return TabStop{ModelPageGetNumber(page), ModelPageGetAnnot(page, index)};
}

std::optional<TabStop> NextTabStop(ModelDoc doc, int32_t pageIndex, ModelAnnot widget, Modifiers modifiers) {
    const AcquiredPage page{doc, pageIndex};
    if (const auto next = StopAt(page, PageFindNextWidget(page, widget, modifiers, /*anyWidget=*/false))) return next;

    const bool forward = GoesForward(modifiers);
    const int32_t pageCount = ModelDocGetPageCount(doc);
    // Wraps around the document; adding pageCount keeps the sum from going negative. Of 4 pages,
    // page 0 backward gives (0 - 1 + 4) % 4 = 3, and page 3 forward gives 8 % 4 = 0.
    const AcquiredPage adjacent{doc, (pageIndex + (forward ? 1 : -1) + pageCount) % pageCount};
    if (const auto edge = StopAt(adjacent, PageFindEdgeWidget(adjacent, forward))) return edge;
    // No page beyond the adjacent one is searched. This last search may come back to the widget it
    // started from, when that is the only tab stop.
    return StopAt(page, PageFindEdgeWidget(page, forward));
}

}  // namespace

void FieldNavigateByKey(PageView view, ModelAnnot widget, KeyCode key, Modifiers modifiers) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    // With its P repaired, the widget is found again whatever the scripts of the ending edit do to the pages.
    if (ModelAnnotIsValid(widget)) AnnotGetPageRepair(view, widget);
    // Clearing the selection is what ends the edit. Escape and the keypad's Enter stop after this.
    ViewDocClearSelection(window);
    if (key != kKeyTab || !WidgetIsAlive(window, widget)) return;
    // Asked only now, since the scripts of the ended edit may have moved the page.
    const int32_t page = AnnotGetPage(widget);
    if (page < 0) return;

    const auto next = NextTabStop(ViewDocGetModelDoc(window), page, widget, modifiers);
    if (!next) return ViewBeep(kPlainBeep);
    if (!ViewShowWidget(view, next->page, next->widget)) return;
    if (const auto error = Try([&] { FieldTypeDispatchBeginEdit(window, next->widget); })) {
        // Without an editor the field keeps the focus all the same, so that the next Tab goes on from it and not back
        // to a field that the person has left.
        if (WidgetIsAlive(window, next->widget)) FieldTypeBeginEdit(nullptr, next->widget, view);
        // The error is still reported, but only after the focus has been settled.
        Raise(*error);
    }
}

int32_t PageFindNextWidget(ModelPage page, ModelAnnot widget, Modifiers modifiers, bool anyWidget) {
    const int32_t index = TryOr(-1, [&] { return ModelPageGetAnnotIndex(page, widget); });
    // A widget that is not on the page must not reach Scan: from -1 it would start at the first
    // annotation, as if that came next.
    return index < 0 ? -1 : Scan(page, index, GoesForward(modifiers), anyWidget ? IsWidget : WidgetIsTabStop);
}

// Starts one step outside the page, so that the first or last annotation is itself looked at.
int32_t PageFindEdgeWidget(ModelPage page, bool forward) {
    return Scan(page, forward ? -1 : ModelPageGetAnnotCount(page), forward, WidgetIsTabStop);
}

bool ViewShowWidget(PageView view, int32_t page, ModelAnnot widget) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    ViewPageViewGoToPage(view, page);
    // Going to the page can run its actions, hence the test before the widget is used again.
    if (!WidgetIsAlive(window, widget)) return false;
    const int32_t shown = ViewPageViewGetAnnotPage(view, widget);
    if (shown < 0) return false;
    // The focus page has to be the widget's own before its rectangle is scrolled into view.
    ViewPageViewSetFocusPage(view, shown);
    ViewScrollRectIntoView(view, widget);
    return true;
}

bool SpeechOnTabKey(PageView view, KeyCode key, Modifiers modifiers, void*) {
    if (key != kKeyTab || ViewToolGetType(ViewGetActiveTool()) != key::Hand) return false;
    const ViewDoc window = ViewPageViewGetDoc(view);
    const ModelAnnot selected = ViewDocSelectedAnnot(window);
    const bool inForm = ViewDocGetSelectionType(window) == key::TextEditSelection ||
                        (ModelAnnotIsValid(selected) && IsWidget(selected));
    // Inside a form the key is left to the widget that has the focus.
    if (inForm) return false;

    const ModelPage page = ViewPageViewGetPage(view);
    // Only the current page is searched. Shift enters at its last tab stop, plain Tab at its
    // first.
    const auto first = StopAt(page, PageFindEdgeWidget(page, GoesForward(modifiers)));
    if (!first) {
        SpeechCueNoFields();
        return false;
    }
    ViewDocClearSelection(window);
    // The selection has already been cleared, so the key counts as used even though the widget is
    // gone.
    if (!WidgetIsAlive(window, first->widget)) return true;
    ViewScrollRectIntoView(view, first->widget);
    FieldTypeDispatchBeginEdit(window, first->widget);
    return true;
}

}  // namespace folivo::forms
