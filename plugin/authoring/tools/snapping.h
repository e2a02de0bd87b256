// Where a rectangle dragged in device space comes to lie on the page: pulled to the grid, or to whole points.
#pragma once

#include "plugin/authoring/tools/grid_settings.h"
#include "plugin/authoring/tools/tracking.h"
#include "plugin/core/base/cursors.h"

namespace folivo::forms {

/// Turns an outline that follows the mouse into a rectangle of the page. The edges that the drag moves land on the
/// grid's points while snapping is on, else on whole points; every other edge, and the size of a rectangle that is
/// moved, stays exactly as it was, whatever the zoom.
class GridSnapper {
public:
    /// A rectangle drawn out from nothing: all four edges follow.
    static GridSnapper Drawn(PageView view);
    /// `start` with the two edges of `corner` following.
    static GridSnapper Resized(PageView view, const FixedRect& start, ResizeHandle corner);
    /// `start` moved whole, the corner shown nearest to `from` leading.
    static GridSnapper Moved(PageView view, const FixedRect& start, DevPoint from);

    /// Where the rectangle lies when the outline ends as `tracked`.
    [[nodiscard]] FixedRect Place(const DevRect& tracked) const;
    /// The same, as shown in the view.
    [[nodiscard]] DevRect Shown(const DevRect& tracked) const;

    /// Outlines where the rectangle would lie. It must not outlive the snapper.
    TrackFeedback Feedback() const;
    /// The same, also showing the cursor that fits the Control key.
    TrackFeedback Feedback(CursorId plain, CursorId withControl) const;

private:
    enum class Mode { Drawn, Resized, Moved };
    GridSnapper(PageView view, Mode mode, const FixedRect& start, DevPoint leading, DevPoint fixed);

    /// The point of the page under a device point, on the grid or on whole points.
    FixedPoint Settle(DevPoint point) const;
    PageView view_;
    Mode mode_;
    FixedRect start_;
    DevRect shown_;
    /// In the view at the start: the corner that the drag takes along, and the one that stays.
    DevPoint leading_, fixed_;
    GridSettings grid_;
};

}  // namespace folivo::forms
