#include "plugin/authoring/tools/snapping.h"

#include "plugin/authoring/tools/grid.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/upcalls.h"

namespace folivo::forms {
namespace {

/// Half a step goes down, and a place before the axis's offset goes towards it.
Fixed SnapCoordinate(const GridSettings& grid, const GridAxis& axis, Fixed coordinate) {
    const int32_t step = grid.Step(axis);
    const int32_t place = coordinate.Round();
    const int32_t past = (place - axis.offset) % step;
    return Fixed::FromInt(place - past + (past > step / 2 ? step : 0));
}

SnapEdges EdgesOf(ResizeHandle corner) {
    using enum ResizeHandle;
    const bool left = corner == TopLeft || corner == BottomLeft;
    const bool top = corner == TopLeft || corner == TopRight;
    return {.left = left, .top = top, .right = !left, .bottom = !top};
}

}  // namespace

GridSnapper::GridSnapper(PageView view, SnapEdges edges)
    : view_(view), edges_(edges), grid_(GridPageOrigin(GridGetSettings(), view)) {}

DevPoint GridSnapper::SnapPoint(DevPoint point) const {
    const auto [x, y] = ViewPageViewDeviceToPoint(view_, point);
    return ViewPageViewPointToDevice(view_, {SnapCoordinate(grid_, grid_.x, x), SnapCoordinate(grid_, grid_.y, y)});
}

DevRect GridSnapper::Snap(DevRect rect) const {
    if (!grid_.snapEnabled) return rect;
    const DevPoint topLeft = SnapPoint({rect.left, rect.top});
    const DevPoint bottomRight = SnapPoint({rect.right, rect.bottom});
    const DevRect snapped{edges_.left ? topLeft.x : rect.left, edges_.top ? topLeft.y : rect.top,
                          edges_.right ? bottomRight.x : rect.right, edges_.bottom ? bottomRight.y : rect.bottom};
    if (!edges_.move) return snapped;
    return RectShortOffset(rect, edges_.left ? snapped.left - rect.left : snapped.right - rect.right,
                           edges_.top ? snapped.top - rect.top : snapped.bottom - rect.bottom);
}

DevRect GridSnapper::Settle(const DevRect& rect) const {
    const DevRect snapped = RectNormalizeClip(Snap(rect));
    return grid_.snapEnabled ? snapped : AnnotRoundDeviceRect(view_, snapped);
}

TrackFeedback GridSnapper::Feedback() const {
    return [this](const DevRect& rect) { ViewPageViewDrawDragRect(view_, Settle(rect)); };
}

TrackFeedback GridSnapper::Feedback(CursorId plain, CursorId withControl) const {
    return [=, outline = Feedback()](const DevRect& rect) {
        const ViewCursor cursor = CursorGet(ViewGetModifierKeys().has(Modifier::Control) ? withControl : plain);
        if (cursor != ViewGetCurrentCursor()) ViewSetCursor(cursor);
        outline(rect);
    };
}

DevRect GridTrackCorner(PageView view, DevPoint from, const DevRect& rect, ResizeHandle corner) {
    const GridSnapper snapper{view, EdgesOf(corner)};
    return TrackRectResize(view, from, rect, corner, PageBoundsInView(view), snapper.Feedback());
}

DevRect GridSnapCorner(PageView view, const DevRect& rect, ResizeHandle corner) {
    return GridSnapper{view, EdgesOf(corner)}.Settle(rect);
}

}  // namespace folivo::forms
