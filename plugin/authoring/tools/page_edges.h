// Commands name the edges of the screen, while a widget's rectangle is in the space of a page that may be turned.
#pragma once

#include "sdk/fixed.h"

namespace folivo::forms {

/// Clockwise.
enum class Edge { Left, Top, Right, Bottom };

/// The edge in page space that a page of that rotation shows as `shown`.
constexpr Edge PageEdge(Edge shown, int32_t rotation) {
    return static_cast<Edge>((static_cast<int32_t>(shown) + 4 - rotation / 90) % 4);
}

/// Whether the edge is given by an x coordinate.
constexpr bool IsSide(Edge edge) { return edge == Edge::Left || edge == Edge::Right; }

constexpr Fixed FixedRect::*MemberOf(Edge edge) {
    constexpr Fixed FixedRect::*kMembers[] = {&FixedRect::left, &FixedRect::top, &FixedRect::right, &FixedRect::bottom};
    return kMembers[static_cast<int>(edge)];
}

[[nodiscard]] constexpr FixedRect RectMoved(const FixedRect& rect, Fixed dx, Fixed dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

/// Moved across that edge: along x for a side, else along y.
[[nodiscard]] constexpr FixedRect RectMoved(const FixedRect& rect, Edge edge, Fixed by) {
    return IsSide(edge) ? RectMoved(rect, by, 0_fx) : RectMoved(rect, 0_fx, by);
}

}  // namespace folivo::forms
