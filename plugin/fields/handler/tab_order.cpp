/*
 * Keeps the tab order by moving annotations within their page, and places the number labels that
 * show it. A move takes the annotation out and inserts it again, then has the labels in view
 * repainted, since the numbers in between shift too. Errors stay inside: an index that cannot be
 * found is -1, and a failed move is dropped.
 */
#include "plugin/fields/handler/tab_order.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/view_helpers.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr int32_t kLabelWidth = 19;
constexpr int32_t kLabelHeight = 14;

void MoveAnnot(ModelPage page, ModelAnnot widget, int32_t from, int32_t to) {
    // The flag is up for as long as the widget is off the page, and comes down on success and
    // failure alike.
    FieldNodeSetFlag80(widget, true);
    const ScopeExit arrived{[&] { FieldNodeSetFlag80(widget, false); }};
    ModelPageRemoveAnnot(page, from);
    // If inserting fails, the widget goes back to its old place and is not lost from the page.
    const OnFailure putBack{[&] { ModelPageAddAnnot(page, from - 1, widget); }};
    // ModelPageAddAnnot inserts behind the index given, hence the - 1. Of 5 annotations, moving 1
    // to 3 leaves 4, inserts behind 2 and lands at 3. A target of 9 is cut to 4 and lands at the
    // end, and 0 gives -1, the front.
    ModelPageAddAnnot(page, std::min(to, ModelPageGetAnnotCount(page)) - 1, widget);
}

}  // namespace

int32_t WidgetTabIndex(PageView view, ModelAnnot widget) {
    return TryOr(-1, [&] {
        // Only widgets count: with a link at index 1, the widget at page index 2 has tab index 1.
        const auto widgets = PageAnnotsOfSubtype(AnnotGetPageRepair(view, widget), key::Widget);
        const auto found =
            std::ranges::find_if(widgets, [&](ModelAnnot each) { return ModelAnnotEqual(each, widget); });
        return found != widgets.end() ? static_cast<int32_t>(found - widgets.begin()) : -1;
    });
}

void WidgetMoveInTabOrder(PageView view, ModelAnnot widget, int32_t index) {
    const ModelPage page = AnnotGetPageRepair(view, widget);
    BestEffort([&] {
        const int32_t current = ModelPageGetAnnotIndex(page, widget);
        if (index == current || index < 0) return;
        MoveAnnot(page, widget, current, index);
        ViewRedrawWidgets(view, 0);
    });
}

DevRect WidgetTabLabelRect(PageView view, ModelAnnot widget) {
    const DevRect rect = ViewPageViewGetAnnotRect(view, widget);
    // One pixel in from the corner: a widget at 100,50 has its label from 101,51 to 120,65.
    const DevPoint corner{rect.left + 1, rect.top + 1};
    return {corner.x, corner.y, corner.x + kLabelWidth, corner.y + kLabelHeight};
}

void ViewRedrawWidgets(PageView view, int32_t from) {
    const int32_t last = ViewPageViewGetLastVisiblePage(view);
    for (int32_t pageIndex = ViewPageViewGetFirstVisiblePage(view); pageIndex <= last; ++pageIndex) {
        // The page and rectangle calls below work on the view's focus page, so it is set for each
        // visible page and put back after it.
        const FocusPageScope onPage{view, pageIndex};
        const ModelPage page = ViewPageViewGetPage(view);
        for (int32_t index = from; index < ModelPageGetAnnotCount(page); ++index) {
            ViewPageViewInvalidateRect(view, WidgetTabLabelRect(view, ModelPageGetAnnot(page, index)));
        }
    }
}

}  // namespace folivo::forms
