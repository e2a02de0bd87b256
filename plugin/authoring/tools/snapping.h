// Pulling rectangles, in device space, to the grid.
#pragma once

#include "plugin/authoring/tools/grid_settings.h"
#include "plugin/authoring/tools/tracking.h"
#include "plugin/core/base/cursors.h"

namespace folivo::forms {

struct SnapEdges {
    bool left = false, top = false, right = false, bottom = false;
    /// The rectangle keeps its size: an edge that snaps takes the opposite one along.
    bool move = false;
};

/// The grid of the page that a view shows, and the edges that snap to it.
class GridSnapper {
public:
    GridSnapper(PageView view, SnapEdges edges);

    /// As it is while snapping is off.
    [[nodiscard]] DevRect Snap(DevRect rect) const;
    /// Snapped, or while snapping is off brought to whole points, and with its edges in order.
    [[nodiscard]] DevRect Settle(const DevRect& rect) const;

    /// Outlines the settled rectangle. It must not outlive the snapper.
    TrackFeedback Feedback() const;
    /// The same, also showing the cursor that fits the Control key.
    TrackFeedback Feedback(CursorId plain, CursorId withControl) const;

private:
    DevPoint SnapPoint(DevPoint point) const;

    PageView view_;
    SnapEdges edges_;
    GridSettings grid_;
};

}  // namespace folivo::forms
