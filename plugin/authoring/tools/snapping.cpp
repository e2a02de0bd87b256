/*
 * Turns the rectangle that the mouse tracker reports, in device space, into the one a widget gets,
 * in page space. A GridSnapper is made for one drag, as drawn, resized or moved, and remembers the
 * starting rectangle and a reference corner. Place computes the result, and Shown converts it back
 * for the outline, so the user sees during the drag what will be stored. With snapping off, the
 * same path rounds to whole points.
 */
#include "plugin/authoring/tools/snapping.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "plugin/authoring/tools/grid.h"
#include "plugin/core/base/geometry.h"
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

/// The corner of a page rectangle that the view shows nearest to a device point.
FixedPoint CornerShownAt(PageView view, const FixedRect& rect, DevPoint at) {
    FixedPoint nearest{rect.left, rect.top};
    int32_t distance = INT32_MAX;
    for (const Fixed x : {rect.left, rect.right}) {
        for (const Fixed y : {rect.top, rect.bottom}) {
            const DevPoint shown = ViewPageViewPointToDevice(view, {x, y});
            const int32_t away = std::abs(shown.x - at.x) + std::abs(shown.y - at.y);
            if (away < distance) std::tie(nearest, distance) = std::pair{FixedPoint{x, y}, away};
        }
    }
    return nearest;
}

FixedRect Spanning(FixedPoint a, FixedPoint b) {
    return RectSet(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

DevPoint CornerOf(const DevRect& rect, ResizeHandle corner) {
    using enum ResizeHandle;
    return {corner == TopLeft || corner == BottomLeft ? rect.left : rect.right,
            corner == TopLeft || corner == TopRight ? rect.top : rect.bottom};
}

// Expects a corner; whatever is not one of the three named cases is treated as BottomLeft.
ResizeHandle Opposite(ResizeHandle corner) {
    using enum ResizeHandle;
    switch (corner) {
        case TopLeft: return BottomRight;
        case TopRight: return BottomLeft;
        case BottomRight: return TopLeft;
        default: return TopRight;
    }
}

}  // namespace

// The grid is copied here, already in the page's own space, so the whole drag uses the same
// settings.
GridSnapper::GridSnapper(PageView view, Mode mode, const FixedRect& start, DevPoint leading, DevPoint fixed)
    : view_(view),
      mode_(mode),
      start_(start),
      shown_(ViewPageViewRectToDevice(view, start)),
      leading_(leading),
      fixed_(fixed),
      grid_(GridPageOrigin(GridGetSettings(), view)) {}

GridSnapper GridSnapper::Drawn(PageView view) { return {view, Mode::Drawn, {}, {}, {}}; }

GridSnapper GridSnapper::Resized(PageView view, const FixedRect& start, ResizeHandle corner) {
    const DevRect shown = ViewPageViewRectToDevice(view, start);
    return {view, Mode::Resized, start, CornerOf(shown, corner), CornerOf(shown, Opposite(corner))};
}

GridSnapper GridSnapper::Moved(PageView view, const FixedRect& start, DevPoint from) {
    const DevRect shown = ViewPageViewRectToDevice(view, start);
    // The corner nearest to the grabbed point leads, and it is the one that lands on the grid.
    // With edges shown at 100 and 200, a grab at 130 is 30 from the left and 70 from the right, so
    // the left leads.
    const DevPoint leading{from.x - shown.left <= shown.right - from.x ? shown.left : shown.right,
                           from.y - shown.top < shown.bottom - from.y ? shown.top : shown.bottom};
    return {view, Mode::Moved, start, leading, {}};
}

FixedPoint GridSnapper::Settle(DevPoint point) const {
    const auto [x, y] = ViewPageViewDeviceToPoint(view_, point);
    if (!grid_.snapEnabled) return {Fixed::FromInt(x.Round()), Fixed::FromInt(y.Round())};
    return {SnapCoordinate(grid_, grid_.x, x), SnapCoordinate(grid_, grid_.y, y)};
}

FixedRect GridSnapper::Place(const DevRect& tracked) const {
    switch (mode_) {
        case Mode::Drawn: return Spanning(Settle({tracked.left, tracked.top}), Settle({tracked.right, tracked.bottom}));
        case Mode::Resized: {
            // The tracker puts the edges in order and keeps them on the page, so the edge that moved is the one
            // further from where the other was.
            const auto away = [](int32_t a, int32_t b, int32_t from) {
                return std::abs(a - from) >= std::abs(b - from) ? a : b;
            };
            // With the fixed corner at x = 100, a tracked span of 60 to 100 gives 60, even if the
            // drag began on the other side.
            const DevPoint moved{away(tracked.left, tracked.right, fixed_.x),
                                 away(tracked.top, tracked.bottom, fixed_.y)};
            // The fixed corner comes from the starting rectangle and is not settled, so it stays
            // put even when it lies off the grid.
            return Spanning(CornerShownAt(view_, start_, fixed_), Settle(moved));
        }
        case Mode::Moved: {
            const FixedPoint from = CornerShownAt(view_, start_, leading_);
            // The leading corner is carried along by as much as the tracked rectangle has moved
            // since the start.
            const FixedPoint to =
                Settle({leading_.x + tracked.left - shown_.left, leading_.y + tracked.top - shown_.top});
            const Fixed dx = to.x - from.x;
            const Fixed dy = to.y - from.y;
            // Both edges of an axis shift by the same amount, so the size is kept exactly.
            return RectOffset(start_, {dx, dy, dx, dy});
        }
    }
    return start_;
}

DevRect GridSnapper::Shown(const DevRect& tracked) const { return ViewPageViewRectToDevice(view_, Place(tracked)); }

TrackFeedback GridSnapper::Feedback() const {
    // Captures this, so the snapper must outlive the feedback.
    return [this](const DevRect& rect) { ViewPageViewDrawDragRect(view_, Shown(rect)); };
}

TrackFeedback GridSnapper::Feedback(CursorId plain, CursorId withControl) const {
    return [=, outline = Feedback()](const DevRect& rect) {
        // Checked at each report, so pressing or releasing Control during the drag changes the
        // cursor. It is set only when it differs from the current one.
        const ViewCursor cursor = CursorGet(ViewGetModifierKeys().has(Modifier::Control) ? withControl : plain);
        if (cursor != ViewGetCurrentCursor()) ViewSetCursor(cursor);
        outline(rect);
    };
}

GridTrackedRect GridTrackCorner(PageView view, DevPoint from, const FixedRect& rect, ResizeHandle corner) {
    // A local is enough, because the feedback that refers to it is used while this function runs.
    const GridSnapper snapper = GridSnapper::Resized(view, rect, corner);
    const DevRect tracked = TrackRectResize(view, from, ViewPageViewRectToDevice(view, rect), corner,
                                            PageBoundsInView(view), snapper.Feedback());
    return {tracked, snapper.Place(tracked)};
}

}  // namespace folivo::forms
