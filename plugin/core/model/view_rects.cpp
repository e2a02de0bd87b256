// The rectangles of annotations in a page view: rounding, handles, frames and scrolling.
#include "plugin/core/model/view_helpers.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

// The side of a square handle, in the units of DevRect.
constexpr int32_t kHandleSize = 6;
/// How far inside the view the edge of something too large for it comes to lie.
constexpr int32_t kScrollMargin = 10;

/// Where the view's edge must be, along one axis, to show what begins at `start`.
int32_t EdgeShowing(int32_t start, int32_t size, int32_t viewSize) {
    // With a start of 500 in a view of 400, a size of 100 fits and is centred: 500 - 150 = 350. A
    // size of 600 does not fit, so the edge goes to 490 and the beginning shows.
    return start - (size < viewSize ? (viewSize - size) / 2 : kScrollMargin);
}

}  // namespace

bool ShortRectContainsPoint(const DevRect& rect, DevPoint point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

std::array<DevRect, 4> RectHandleRects(const DevRect& rect) {
    const auto square = [](int32_t x, int32_t y) { return DevRect{x, y, x + kHandleSize, y + kHandleSize}; };
    // The squares are measured back from the far edges to stay inside. In a rectangle from 0, 0 to
    // 100, 50 the right ones begin at x = 94 and the lower ones at y = 44. Below 12 in width or
    // height they overlap.
    const int32_t right = rect.right - kHandleSize;
    const int32_t bottom = rect.bottom - kHandleSize;
    return {square(rect.left, rect.top), square(right, rect.top), square(right, bottom), square(rect.left, bottom)};
}

ResizeHandle HandleHitTest(const DevRect& rect, DevPoint point) {
    const auto handles = RectHandleRects(rect);
    for (size_t i = 0; i < handles.size(); ++i) {
        // The first value of ResizeHandle is None, hence the 1 added: index 0 is TopLeft. Where
        // squares overlap, the earlier one wins.
        if (ShortRectContainsPoint(handles[i], point)) return static_cast<ResizeHandle>(i + 1);
    }
    return ResizeHandle::None;
}

void ViewDrawResizeHandles(PageView view, const DevRect& rect) {
    for (const DevRect& handle : RectHandleRects(rect)) ViewPageViewFillRect(view, handle);
}

void ViewInvalidateResizeHandles(PageView view, const DevRect& rect) {
    for (const DevRect& handle : RectHandleRects(rect)) ViewPageViewInvalidateRect(view, handle);
}

void ViewInvalidateRectFrame(PageView view, const DevRect& rect, int32_t width) {
    const auto& [left, top, right, bottom] = rect;
    // The side strips run the full height and the other two the full width, so the corners are
    // invalidated twice.
    ViewPageViewInvalidateRect(view, DevRect{left, top, left + width, bottom});
    ViewPageViewInvalidateRect(view, DevRect{right - width, top, right, bottom});
    ViewPageViewInvalidateRect(view, DevRect{left, top, right, top + width});
    ViewPageViewInvalidateRect(view, DevRect{left, bottom - width, right, bottom});
}

void ViewScrollRectIntoView(PageView view, ModelAnnot annot) {
    const DevRect rect = ViewPageViewGetAnnotRect(view, annot);
    const DevRect visible = ViewPageViewGetAperture(view);
    // Two opposite corners inside the aperture mean that the whole rectangle is inside.
    if (ShortRectContainsPoint(visible, {rect.left, rect.top}) &&
        ShortRectContainsPoint(visible, {rect.right, rect.bottom})) {
        return;
    }
    // If any of its rows show, the vertical position is kept and the view moves only sideways.
    const bool rowsShow = rect.bottom > visible.top && rect.top < visible.bottom;
    ViewPageViewScrollTo(view, {EdgeShowing(rect.left, rect.width(), visible.width()),
                                rowsShow ? visible.top : EdgeShowing(rect.top, rect.height(), visible.height())});
}

void AnnotInvalidateRect(PageView view, ModelAnnot annot, Fixed frameWidth, Flags<Invalidate> what) {
    const DevRect rect = ViewPageViewGetAnnotRect(view, annot);
    if (what.has(Invalidate::Whole)) ViewPageViewInvalidateRect(view, rect);
    // The frame width is in points, so it is scaled by the zoom: 2 points at a zoom of 1.5 give
    // strips 3 wide.
    if (what.has(Invalidate::Frame))
        ViewInvalidateRectFrame(view, rect, SupFixedMul(ViewPageViewGetZoom(view), frameWidth).Round());
    if (what.has(Invalidate::Handles)) ViewInvalidateResizeHandles(view, rect);
}

void AnnotDrawFrame(PageView view, ModelAnnot annot, const ColorValue& color, Fixed width,
                    std::span<const Fixed> dashes, bool withHandles) {
    const DevRect rect = ViewPageViewGetAnnotRect(view, annot);
    // Set before both drawing calls, because the handles are filled in the view's current colour.
    const DrawColorScope colored{view, color};
    ViewPageViewDrawRectFrame(view, rect, width, dashes);
    if (withHandles) ViewDrawResizeHandles(view, rect);
}

}  // namespace folivo::forms
