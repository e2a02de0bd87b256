// Fonts, colours and rectangles as the screen wants them.
#pragma once

#include "platform/ui/window.h"
#include "sdk/forms_types.h"
#include "sdk/viewer.h"

namespace folivo::forms {

/// The screen font for a base font; the sans-serif one for a font that is not standard. The size's whole part is
/// taken as pixels, or with `scaleToScreen` as points.
ui::Font WinFontFromPDFFont(Atom baseFont, Fixed size, bool scaleToScreen);
/// The screen font that draws a base font at exactly that size in pixels, as a page view shows it.
ui::Font ScreenFontOnPage(Atom baseFont, Fixed pixels);

/// A font as the in-place editor names it.
struct GenericFont {
    /// "Times", "Helvetica", "Courier", "Symbol", "Zapf Dingbats", "Gothic" or "Mincho"; any other is "Helvetica".
    std::string_view name = "Helvetica";
    /// A fraction too.
    double pixels = 12;
    bool bold = false;
    bool italic = false;
};
/// "Times" for a font that is not standard.
GenericFont GenericFontOf(Atom baseFont, double pixels);
ui::Font WinFontFromPDFFontName(const GenericFont& font);

/// White for no colour.
ui::Color ColorToColorRef(const ColorValue& color);
ColorValue ColorFromColorRef(ui::Color color);

inline ui::Window WindowOf(PageView view) { return ui::Window{ViewPageViewAcquireDC(view)->window}; }
inline ui::Canvas& CanvasOf(PageView view) { return *ViewPageViewAcquireDC(view)->canvas; }

/// A host-encoded text, white on `color`, in the middle of the rectangle and clipped to it.
void ViewDrawLabel(PageView view, const DevRect& rect, const ColorValue& color, std::string_view text);
/// The face of a button, raised or pressed.
void Draw3DFrame(ui::Canvas& canvas, const DevRect& rect, bool pressed);

[[nodiscard]] constexpr DevRect RectShortInset(const DevRect& rect, int32_t dx, int32_t dy) {
    return {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}
[[nodiscard]] constexpr DevRect RectShortOffset(const DevRect& rect, int32_t dx, int32_t dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}
/// Each side that lies outside `bounds` moves to the bound, but never past the opposite side.
[[nodiscard]] DevRect RectShortClip(const DevRect& bounds, const DevRect& rect);

/// From a page view's device space to the coordinates of its window.
[[nodiscard]] DevRect RectToWindow(PageView view, const DevRect& rect);
/// The pixels of a border's line.
int32_t BorderDeviceWidth(PageView view, const BorderRecord& border);
/// The pixels that a border takes on each side: twice its width when it is beveled or inset.
int32_t BorderDeviceInset(PageView view, const BorderRecord& border);

}  // namespace folivo::forms
