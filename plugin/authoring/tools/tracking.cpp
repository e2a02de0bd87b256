/*
 * Polls the mouse while its button is down and answers the rectangle as it was last dragged. Both
 * public drags run through TrackRect, which works out each rectangle afresh from the start
 * rectangle and the whole distance moved, so clipping in one step never carries over into the
 * next. The feedback undoes itself when called twice, so every change of the rectangle sits
 * between two toggles. The repaint procedure works on the same Outline and puts back what a
 * repaint took away.
 */
#include "plugin/authoring/tools/tracking.h"

#include <algorithm>
#include <cstdlib>

#include "plugin/fields/editor/screen.h"
#include "sdk/viewer.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

/// The feedback that is on show.
struct Outline {
    PageView view;
    const TrackFeedback& feedback;
    // What the screen shows now. Changed without a toggle before and after, it would leave the old
    // outline behind.
    DevRect rect;

    void Toggle() const { feedback(rect); }
};

/// A repaint wipes the outline off its area.
void TrackRedrawProc(PageView view, const DevRect&, void* client) {
    const auto& outline = *static_cast<const Outline*>(client);
    if (view == outline.view) outline.Toggle();
}

DevRect Dragged(DevRect rect, ResizeHandle handle, DevPoint by) {
    using enum ResizeHandle;
    // A corner takes two edges along, and may pass the opposite ones: the result can have left
    // greater than right, which the caller puts in order.
    if (handle == None) return RectShortOffset(rect, by.x, by.y);
    (handle == TopLeft || handle == BottomLeft ? rect.left : rect.right) += by.x;
    (handle == TopLeft || handle == TopRight ? rect.top : rect.bottom) += by.y;
    return rect;
}

DevPoint TrackConstrainAxis(DevPoint by) {
    // A tie goes to the horizontal: {5, -5} becomes {5, 0}, while {3, -8} becomes {0, -8}.
    return std::abs(by.y) > std::abs(by.x) ? DevPoint{0, by.y} : DevPoint{by.x, 0};
}

DevRect TrackRect(PageView view, DevPoint from, const DevRect& start, ResizeHandle handle, const DevRect& bounds,
                  const TrackFeedback& feedback, bool constrain) {
    static const DrawProc redraw = Callback(TrackRedrawProc);
    Outline outline{view, feedback, start};
    ViewAddDrawProc(redraw, &outline);
    // The guards run in reverse order: the outline is erased first, then the procedure is removed,
    // both before `outline`, whose address the host holds, is gone.
    const ScopeExit stopRedrawing{[&] { ViewRemoveDrawProc(redraw, &outline); }};
    outline.Toggle();
    const ScopeExit erase{[&] { outline.Toggle(); }};

    DevPoint at = from;
    Modifiers modifiers = ViewGetModifierKeys();
    // The last move may arrive together with the release.
    for (bool down = true; down;) {
        // Read before the position, so that once the release is seen the position is still read
        // after it.
        down = ViewIsMouseDown();
        const DevPoint now = ViewUIGetMousePos(view);
        // Modifiers count as a change too, because pressing Shift with the mouse at rest must
        // redraw the outline.
        if (now == at && ViewGetModifierKeys() == modifiers) continue;
        at = now;
        modifiers = ViewGetModifierKeys();

        DevPoint by{at.x - from.x, at.y - from.y};
        if (constrain && modifiers.has(Modifier::Shift)) by = TrackConstrainAxis(by);
        const DevRect rect = Dragged(start, handle, by);
        outline.Toggle();
        outline.rect = handle == ResizeHandle::None ? RectKeepInside(rect, bounds) : RectNormalizeClip(rect, bounds);
        outline.Toggle();
    }
    return outline.rect;
}

}  // namespace

DevRect TrackRectResize(PageView view, DevPoint from, const DevRect& start, ResizeHandle handle, const DevRect& bounds,
                        const TrackFeedback& feedback) {
    return TrackRect(view, from, start, handle, bounds, feedback, /*constrain=*/true);
}

DevRect TrackNewRect(PageView view, DevPoint from, const DevRect& bounds, const TrackFeedback& feedback) {
    const DevRect point{from.x, from.y, from.x, from.y};
    // All four edges start at `from`; left and top follow the mouse while right and bottom stay
    // there.
    return TrackRect(view, from, point, ResizeHandle::TopLeft, bounds, feedback, /*constrain=*/false);
}

DevRect RectNormalizeClip(const DevRect& rect, std::optional<DevRect> bounds) {
    const auto [left, right] = std::minmax(rect.left, rect.right);
    const auto [top, bottom] = std::minmax(rect.top, rect.bottom);
    if (!bounds) return {left, top, right, bottom};
    return {std::max(left, bounds->left), std::max(top, bounds->top), std::min(right, bounds->right),
            std::min(bottom, bounds->bottom)};
}

DevRect RectKeepInside(const DevRect& rect, const DevRect& bounds) {
    // From -10 to 20 within 0 to 100 gives 10 + 0, so the rectangle moves to 0 to 30 and keeps its
    // width.
    return RectShortOffset(rect, std::max(bounds.left - rect.left, 0) + std::min(bounds.right - rect.right, 0),
                           std::max(bounds.top - rect.top, 0) + std::min(bounds.bottom - rect.bottom, 0));
}

DevRect PageBoundsInView(PageView view) {
    return ViewPageViewRectToDevice(view, ModelPageGetCropBox(ViewPageViewGetPage(view)));
}

}  // namespace folivo::forms
