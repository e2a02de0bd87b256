// Following the mouse with a rectangle, in device space, for as long as its button is down.
#pragma once

#include <functional>
#include <optional>

#include "plugin/core/model/view_helpers.h"

namespace folivo::forms {

/// Draws a rectangle's outline; a second call with the same rectangle takes it away.
using TrackFeedback = std::function<void(const DevRect& rect)>;

/// Drags a corner of `start`, or with ResizeHandle::None all of it, within `bounds`, and answers where it ended.
/// Shift keeps the drag to the axis along which it has gone further.
DevRect TrackRectResize(PageView view, DevPoint from, const DevRect& start, ResizeHandle handle, const DevRect& bounds,
                        const TrackFeedback& feedback);
/// Drags a rectangle out from a point.
DevRect TrackNewRect(PageView view, DevPoint from, const DevRect& bounds, const TrackFeedback& feedback);

/// With its edges in order, and then each kept within `bounds`.
[[nodiscard]] DevRect RectNormalizeClip(const DevRect& rect, std::optional<DevRect> bounds = std::nullopt);
/// Moved by as much as it sticks out on each side.
[[nodiscard]] DevRect RectKeepInside(const DevRect& rect, const DevRect& bounds);

/// The crop box of the page that the view shows.
DevRect PageBoundsInView(PageView view);

}  // namespace folivo::forms
