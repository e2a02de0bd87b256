/*
 * Holds the selected widgets of a window and does what concerns them as a group: changing the
 * members or the anchor, dragging and copying. The data sits on the heap, owned by the window
 * under the selection type "Fields", and Current is the way to it. FieldSelectionOf drops widgets
 * that are no longer valid and answers a copy, which makes it the one to use for longer work.
 * Adding to and removing from an existing selection go through the selection server of that type,
 * while FieldSelectionSet replaces the whole.
 */
#include "plugin/authoring/tools/field_selection.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "plugin/authoring/tools/snapping.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/permissions.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/handler/widget_copy.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

/// Of equally high ones the leftmost, and of those the last.
ModelAnnot FieldSelectionTopmost(const std::vector<ModelAnnot>& widgets) {
    // Pairs compare by the top first and then by the negated left. Of (700, -100) and (700, -50)
    // the second is greater, which is the widget at left 50.
    const auto height = [](ModelAnnot widget) {
        const FixedRect rect = ModelAnnotGetRect(widget);
        return std::pair{rect.top, -rect.left};
    };
    // max_element answers the first of equal ones, so walking backwards gives the last in the
    // list.
    return widgets.empty() ? ModelAnnot{} : *std::ranges::max_element(widgets.rbegin(), widgets.rend(), {}, height);
}

/// Null for a selection of another type.
FieldSelection* Current(ViewDoc window) {
    if (ViewDocGetSelectionType(window) != key::Fields) return nullptr;
    return static_cast<FieldSelection*>(ViewDocGetSelection(window));
}

/// Not valid when no copy can be made.
ModelAnnot FieldSelectionCopyWidget(PageInView from, PageInView to, ModelAnnot widget, const FixedRect& rect) {
    // An error here becomes an annotation that is not valid, so that one widget that fails does
    // not stop the copying of the others.
    return TryOr({}, [&] {
        // Only the difference between the pages turns the widget. One at 0 on a page turned by 90,
        // copied to a page that is not turned, gets 0 - 90 + 0 = -90.
        const int32_t rotation =
            WidgetGetRotation(widget) - ModelPageGetRotate(from.page) + ModelPageGetRotate(to.page);
        const ModelAnnot copy = WidgetCopyToPage(from.view, widget, to.view, rotation, rect);
        if (!ModelAnnotIsValid(copy)) return copy;
        // P is the annotation's reference to its page, and has to name the page that the copy is
        // added to.
        ObjDictPut(ModelAnnotGetObj(copy), key::P, ModelPageGetObj(to.page));
        ModelPageAddAnnot(to.page, kAfterLastAnnot, copy);
        return copy;
    });
}

/// Follows the mouse with the selection's outline, whose corner nearest to the press snaps, and answers how far it
/// went on the page.
std::optional<FixedPoint> TrackMove(PageView view, DevPoint from, const FieldSelection& selection) {
    const FixedRect bounds = selection.Bounds();
    const DevRect start = ViewPageViewRectToDevice(view, bounds);
    const GridSnapper snapper = GridSnapper::Moved(view, bounds, from);

    const CursorId moving = selection.size() == 1 ? CursorId::DragField : CursorId::DragFields;
    const CursorId copying = selection.size() == 1 ? CursorId::CopyField : CursorId::CopyFields;
    const CursorScope cursor{CursorGet(moving)};
    const DevRect tracked = TrackRectResize(view, from, start, ResizeHandle::None, PageBoundsInView(view),
                                            snapper.Feedback(moving, copying));
    // This catches a mouse that ended where it began, and the test below a drag that snapping has
    // brought back to the start. In both cases the caller leaves the document untouched.
    if (tracked == start) return std::nullopt;
    const FixedRect end = snapper.Place(tracked);
    if (end == bounds) return std::nullopt;
    return FixedPoint{end.left - bounds.left, end.top - bounds.top};
}

}  // namespace

FieldSelection::FieldSelection(const std::vector<ModelAnnot>& widgets, ModelAnnot anchor) {
    // The set tells whether a widget is new, and the vector keeps the order of first appearance:
    // A, B, A becomes A, B.
    for (const ModelAnnot widget : widgets) {
        if (members_.insert(ObjIdentity(widget.object)).second) items_.push_back(widget);
    }
    // An anchor that is not among the widgets gives way to the topmost one, for instance when it
    // was dropped from the list.
    anchor_ = contains(anchor) ? anchor : FieldSelectionTopmost(items_);
}

FixedRect FieldSelection::Bounds() const {
    // Starts inside out, so that the first widget sets all four edges. An empty selection answers
    // this inverted rectangle, so callers have to rule that case out first.
    FixedRect bounds = RectSet(Fixed::Max(), Fixed::Max(), Fixed::Min(), Fixed::Min());
    for (const ModelAnnot widget : items_) {
        const FixedRect rect = ModelAnnotGetRect(widget);
        bounds = RectSet(std::min(bounds.left, rect.left), std::min(bounds.bottom, rect.bottom),
                         std::max(bounds.right, rect.right), std::max(bounds.top, rect.top));
    }
    return bounds;
}

FieldSelection& FieldSelectionFromData(void* data) {
    auto& selection = *static_cast<FieldSelection*>(data);
    std::vector<ModelAnnot> present = selection.items();
    // The selection is rebuilt in place and only if something was dropped, so pointers to it stay
    // good. The anchor is kept if it is still present.
    if (std::erase_if(present, [](ModelAnnot widget) { return !ModelAnnotIsValid(widget); }) > 0) {
        selection = FieldSelection{present, selection.anchor()};
    }
    return selection;
}

FieldSelection FieldSelectionOf(ViewDoc window) {
    FieldSelection* current = Current(window);
    return current ? FieldSelectionFromData(current) : FieldSelection{};
}

// The selection is taken by value, and so does not depend on what the clearing does to the
// window's own.
void FieldSelectionSet(ViewDoc window, FieldSelection selection) {
    // Ending the selection before may raise, and the viewer owns the data only from then on.
    ViewDocClearSelection(window);
    // The window may be gone once the old selection has ended, so it is checked before anything is
    // attached to it.
    if (!ViewDocIsValid(window)) return;
    auto data = std::make_unique<FieldSelection>(std::move(selection));
    // The unique_ptr owns the data until this call has returned, so an exception from it does not
    // leak the selection.
    ViewDocSetSelection(window, key::Fields, data.get());
    static_cast<void>(data.release());  // the window's now
}

void FieldSelectionAddList(ViewDoc window, FieldSelection more) {
    FieldSelection* current = Current(window);
    if (!current) return FieldSelectionSet(window, std::move(more));
    ViewGetSelectionServer(key::Fields)->Add(window, current, new FieldSelection{std::move(more)});
}

FieldSelection FieldSelectionFromRect(PageView view, const DevRect& rect) {
    // The rectangle comes in pixels of the view, whereas widgets have theirs in page space, so it
    // is converted once before the comparison.
    const FixedRect area = ViewPageViewDeviceToRect(view, rect);
    std::vector<ModelAnnot> widgets = PageAnnotsOfSubtype(ViewPageViewGetPage(view), key::Widget);
    std::erase_if(widgets, [&](ModelAnnot widget) {
        return RectIsEmpty(RectIntersect(ModelAnnotGetRect(widget), area)) || !FieldTypeOfWidget(widget);
    });
    return FieldSelection{widgets};
}

bool ViewDocFieldsEditable(ViewDoc window) {
    // The order matters, as the later questions are put to a window that has been found valid.
    return ViewDocIsValid(window) && !ViewDocIsExternal(window) && DocFormsEditable(ViewDocGetModelDoc(window));
}

FieldSelection FieldSelectionCopy(const FieldSelection& selection, PageInView from, PageInView to,
                                  const std::function<FixedRect(ModelAnnot)>& place, std::vector<ModelAnnot>* copied) {
    const CursorScope busy{CursorGet(CursorId::Wait)};
    std::vector<ModelAnnot> copies;
    ModelAnnot anchor;
    for (const ModelAnnot widget : selection.items()) {
        const ModelAnnot copy = FieldSelectionCopyWidget(from, to, widget, place(widget));
        if (!ModelAnnotIsValid(copy)) continue;
        // A copy whose appearance cannot be refreshed is still kept and counted.
        BestEffort([&] { FieldRefreshAppearance(FieldNodeFromAnnot(copy)); });
        copies.push_back(copy);
        // Originals are reported one by one, and only after their copy has succeeded. A caller
        // therefore finds them here even if a later widget raises.
        if (copied) copied->push_back(widget);
        // If the anchor itself could not be copied, `anchor` stays empty and the topmost of the
        // copies takes its place.
        if (selection.isAnchor(widget)) anchor = copy;
    }
    return FieldSelection{copies, anchor};
}

std::vector<ModelAnnot> FieldSelectionWidgets(ViewDoc window) { return FieldSelectionOf(window).items(); }

bool FieldSelectionContains(ViewDoc window, ModelAnnot widget) {
    // Reads the data as it stands, without dropping widgets that have left their page.
    const FieldSelection* current = Current(window);
    return current && current->contains(widget);
}

bool FieldSelectionIsAnchor(ViewDoc window, ModelAnnot widget) {
    const FieldSelection* current = Current(window);
    return current && current->isAnchor(widget);
}

void FieldSelectionSelectOnly(ViewDoc window, ModelAnnot widget) {
    FieldSelectionSet(window, FieldSelection{std::vector{widget}});
}

void FieldSelectionSetAnchor(ViewDoc window, ModelAnnot widget) {
    // A widget outside the selection cannot be its anchor, so it becomes the whole selection
    // instead.
    if (!FieldSelectionContains(window, widget)) return FieldSelectionSelectOnly(window, widget);
    FieldSelection& selection = FieldSelectionFromData(Current(window));
    // Both widgets are marked for repainting while the old anchor is still known, since the next
    // step overwrites it.
    for (const ModelAnnot changing : {selection.anchor(), widget}) {
        AnnotInvalidateRect(ViewDocGetPageView(window), changing, 0_fx, Invalidate::Whole);
    }
    selection = FieldSelection{selection.items(), widget};
}

void FieldSelectionAdd(ViewDoc window, ModelAnnot widget) {
    FieldSelectionAddList(window, FieldSelection{std::vector{widget}});
}

void FieldSelectionRemove(ViewDoc window, ModelAnnot widget) {
    FieldSelection* current = Current(window);
    if (current) ViewGetSelectionServer(key::Fields)->Remove(window, current, new FieldSelection{std::vector{widget}});
}

void FieldSelectionDragMove(PageView view, DevPoint from) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    // Works on a copy, which stays the same whatever happens to the window's selection during the
    // drag.
    const FieldSelection selection = FieldSelectionOf(window);
    if (selection.empty()) return;
    const std::optional<FixedPoint> by = TrackMove(view, from, selection);
    if (!by) return;

    const auto moved = [&](ModelAnnot widget) {
        // Opposite edges move by the same amount, so the size stays. A move by (10, -5) takes a
        // widget from 100 to 200 across to 110 to 210.
        return RectOffset(ModelAnnotGetRect(widget), {by->x, by->y, by->x, by->y});
    };
    // Control is asked for after the drag, so what counts is whether it is down at the release and
    // not at the press.
    if (!ViewGetModifierKeys().has(Modifier::Control)) {
        // Each widget is moved on its own, so one that cannot be changed stays behind while the
        // others move.
        for (const ModelAnnot widget : selection.items()) BestEffort([&] { ModelAnnotSetRect(widget, moved(widget)); });
        return;
    }
    const PageInView here{window, AnnotGetPageRepair(view, selection.anchor())};
    FieldSelection copies = FieldSelectionCopy(selection, here, here, moved);
    // If no copy could be made, the originals stay selected.
    if (!copies.empty()) FieldSelectionSet(window, std::move(copies));
}

}  // namespace folivo::forms
