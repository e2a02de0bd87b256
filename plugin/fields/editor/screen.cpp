/*
 * Translates PDF fonts, colours and page measures into what the screen draws with, and paints
 * labels and button frames. A base font is first looked up among the standard fonts, which yields
 * a generic name with weight and slant, and that name then selects a screen face. Lengths are
 * multiplied by the view's zoom and rounded to whole pixels, and rectangles are moved by the
 * view's aperture to reach window coordinates.
 */
#include "plugin/fields/editor/screen.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/desktop.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/color.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/appearance/borders.h"

namespace folivo::forms {
namespace {

// The names must match those in kStandardFonts below; one that has no row here ends up as the
// sans-serif face.
constexpr std::pair<std::string_view, ui::Face> kFaces[] = {
    {"Times", ui::Face::Serif},   {"Helvetica", ui::Face::Sans},         {"Courier", ui::Face::Mono},
    {"Symbol", ui::Face::Symbol}, {"Zapf Dingbats", ui::Face::Dingbats}, {"Gothic", ui::Face::Gothic},
    {"Mincho", ui::Face::Mincho},
};

struct StandardFont {
    const Atom& baseFont;
    std::string_view name;
    bool bold = false;
    bool italic = false;
};
constexpr StandardFont kStandardFonts[] = {
    {key::TimesRoman, "Times"},
    {key::TimesBold, "Times", true},
    {key::TimesItalic, "Times", false, true},
    {key::TimesBoldItalic, "Times", true, true},
    {key::Helvetica, "Helvetica"},
    {key::HelveticaBold, "Helvetica", true},
    {key::HelveticaOblique, "Helvetica", false, true},
    {key::HelveticaBoldOblique, "Helvetica", true, true},
    {key::Courier, "Courier"},
    {key::CourierBold, "Courier", true},
    {key::CourierOblique, "Courier", false, true},
    {key::CourierBoldOblique, "Courier", true, true},
    {key::Symbol, "Symbol"},
    {key::ZapfDingbats, "Zapf Dingbats"},
    {key::HeiseiKakuGoUcs2, "Gothic"},
    {key::HeiseiMinUcs2, "Mincho"},
};

GenericFont StandardFontOr(std::string_view fallback, Atom baseFont, double pixels) {
    for (const StandardFont& font : kStandardFonts) {
        if (font.baseFont == baseFont) return {font.name, pixels, font.bold, font.italic};
    }
    // The fallback is neither bold nor italic, whatever the base font's name says.
    return {fallback, pixels};
}

int32_t PointsToPixels(int32_t points) {
    // At 96 dots per inch 12 points are 16 pixels, and 10 points are 13.33, rounded to 13.
    return static_cast<int32_t>(std::lround(points * ui::ScreenDotsPerInch() / 72.0));
}

// Clamped before scaling, since a level outside 0 to 1 would not fit the byte: 1.5 gives 255 and
// -0.2 gives 0.
uint8_t ToByte(Fixed level) { return static_cast<uint8_t>((std::clamp(level, 0_fx, 1_fx) * 255).Round()); }

void DrawLines(ui::Canvas& canvas, ui::ThemeColor color, std::initializer_list<DevPoint> points) {
    // Joins each point to the one before it, so three points make two lines. The list needs at
    // least one point, because the loop starts at the second.
    for (const DevPoint* to = points.begin() + 1; to != points.end(); ++to)
        canvas.Line(to[-1], *to, ui::ColorOf(color));
}

}  // namespace

GenericFont GenericFontOf(Atom baseFont, double pixels) { return StandardFontOr("Times", baseFont, pixels); }

ui::Font WinFontFromPDFFontName(const GenericFont& font) {
    const auto* row = std::ranges::find(kFaces, font.name, &std::pair<std::string_view, ui::Face>::first);
    return {row != std::end(kFaces) ? row->second : ui::Face::Sans, font.pixels, font.bold, font.italic};
}

ui::Font WinFontFromPDFFont(Atom baseFont, Fixed size, bool scaleToScreen) {
    // The fraction is dropped before the scaling: 10.7 points count as 10, which is 13 pixels at
    // 96 dots per inch. ScreenFontOnPage keeps the fraction.
    const int32_t pixels = scaleToScreen ? PointsToPixels(size.Floor()) : size.Floor();
    return WinFontFromPDFFontName(StandardFontOr("Helvetica", baseFont, pixels));
}

ui::Font ScreenFontOnPage(Atom baseFont, Fixed pixels) {
    return WinFontFromPDFFontName(StandardFontOr("Helvetica", baseFont, pixels.ToDouble()));
}

ui::Color ColorToColorRef(const ColorValue& color) {
    const auto& c = color.c;
    switch (color.space) {
        case ColorSpace::Gray: return {ToByte(c[0]), ToByte(c[0]), ToByte(c[0])};
        case ColorSpace::Rgb: return {ToByte(c[0]), ToByte(c[1]), ToByte(c[2])};
        case ColorSpace::Cmyk:
            // Black is added to each ink. Cyan 0.7 with black 0.5 leaves -0.2 for red, which
            // ToByte raises to 0.
            return {ToByte(1_fx - c[0] - c[3]), ToByte(1_fx - c[1] - c[3]), ToByte(1_fx - c[2] - c[3])};
        default: return ui::kWhite;
    }
}

ColorValue ColorFromColorRef(ui::Color color) { return ColorFromRgbBytes({color.red, color.green, color.blue}); }

void ViewDrawLabel(PageView view, const DevRect& rect, const ColorValue& color, std::string_view text) {
    constexpr int32_t kMargin = 3;
    // A line of this font is 10 points high.
    const ui::Font font{ui::Face::Sans, static_cast<double>(PointsToPixels(10) * 7 / 8)};
    const std::string label = HostToUtf8(text);
    // Half the spare room goes before the text: a 60 pixel label in a 100 pixel rectangle starts
    // 20 pixels in.
    DevPoint at{rect.left + (rect.width() - ui::TextWidth(font, label)) / 2,
                rect.top + (rect.height() - ui::Measure(font).height()) / 2};
    // A label wider than the rectangle would start left of it and lose its beginning to the
    // clipping. It starts at the margin instead and is cut on the right.
    if (at.x < rect.left) at.x = rect.left + kMargin;
    if (at.y > rect.bottom) at.y = rect.bottom - kMargin;
    CanvasOf(view).Text(at, label, {font, ui::kWhite, ColorToColorRef(color), rect});
}

void Draw3DFrame(ui::Canvas& canvas, const DevRect& rect, bool pressed) {
    using enum ui::ThemeColor;
    const auto [left, top, right, bottom] = rect;
    // The fill covers the whole rectangle, so it has to come before the lines.
    canvas.Fill(rect, ui::ColorOf(Face));
    DrawLines(canvas, pressed ? DarkShadow : Highlight, {{left, bottom - 1}, {left, top}, {right, top}});
    DrawLines(canvas, DarkShadow, {{right - 1, top}, {right - 1, bottom - 1}, {left - 1, bottom - 1}});
    // Only a pressed button has this second, inner line along the left and top; the inner shadow
    // at the right and bottom is drawn in both states.
    if (pressed) DrawLines(canvas, Shadow, {{left + 1, bottom - 2}, {left + 1, top + 1}, {right - 2, top + 1}});
    DrawLines(canvas, Shadow, {{right - 2, top + 1}, {right - 2, bottom - 2}, {left, bottom - 2}});
}

DevRect RectShortClip(const DevRect& bounds, const DevRect& rect) {
    DevRect clipped = rect;
    // The opposite side is the limit, so a rectangle wholly outside becomes empty, not inverted.
    // With bounds from 0 to 100, one from 120 to 150 ends as 120 to 120.
    if (clipped.top < bounds.top) clipped.top = std::min(bounds.top, clipped.bottom);
    if (clipped.left < bounds.left) clipped.left = std::min(bounds.left, clipped.right);
    if (clipped.bottom > bounds.bottom) clipped.bottom = std::max(bounds.bottom, clipped.top);
    if (clipped.right > bounds.right) clipped.right = std::max(bounds.right, clipped.left);
    return clipped;
}

DevRect RectToWindow(PageView view, const DevRect& rect) {
    const DevRect aperture = ViewPageViewGetAperture(view);
    // The aperture's top left corner becomes the origin: with its left at 30, a device x of 50
    // becomes 20.
    return RectShortOffset(rect, -aperture.left, -aperture.top);
}

int32_t BorderDeviceWidth(PageView view, const BorderRecord& border) {
    return (ViewPageViewGetZoom(view) * border.width).Round();
}

int32_t BorderDeviceInset(PageView view, const BorderRecord& border) {
    // Rounded once, after the multiplication. A beveled border of width 1 at zoom 1.3 takes 2.6,
    // so 3 pixels, whereas doubling BorderDeviceWidth would give 2.
    return SupFixedMul(ViewPageViewGetZoom(view), BorderInset(border)).Round();
}

}  // namespace folivo::forms
