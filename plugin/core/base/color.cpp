/*
 * Converts colours between gray, RGB and CMYK in fixed-point numbers, and carries them to and from
 * bytes, PDF number arrays and content operators. ColorComponents decides how many of the four
 * stored components count for a space. Comparing and checking go through it, so values left in
 * unused places have no effect.
 */
#include "plugin/core/base/color.h"

#include <algorithm>

#include "plugin/core/base/objects.h"

namespace folivo::forms {
namespace {

constexpr int32_t kOperandPlaces = 4;
constexpr int32_t kFullByte = 255;

bool HasKnownSpace(const ColorValue& color) { return ColorIsNone(color) || !ColorComponents(color).empty(); }

/// The weights add up to a little less than 1, so white becomes 0xFFF7. Files hold such values.
Fixed Weighted(const Fixed (&c)[4]) {
    // The products need 64 bits: 38660 times the raw value of 1, 65536, is over 2.5 billion, more
    // than an int32_t holds.
    return Fixed::FromRaw((int64_t{19659} * c[0].raw() + int64_t{38660} * c[1].raw() + int64_t{7208} * c[2].raw()) >>
                          16);
}

// Ink is capped at 1 so that the result cannot fall below 0: cyan 0.75 with black 0.5 adds up to
// 1.25 and leaves 0.
Fixed WithoutInk(Fixed ink) { return 1_fx - std::min(ink, 1_fx); }

}  // namespace

RgbBytes ColorToRgbBytes(const ColorValue& color) {
    const auto& [space, c] = ColorConvert(color, ColorSpace::Rgb);
    return {(c[0] * kFullByte).Round(), (c[1] * kFullByte).Round(), (c[2] * kFullByte).Round()};
}

ColorValue ColorFromRgbBytes(RgbBytes rgb) {
    const auto component = [](double byte) { return Fixed::FromDouble(byte / kFullByte); };
    return ColorRgb(component(rgb.red), component(rgb.green), component(rgb.blue));
}

std::span<const Fixed> ColorComponents(const ColorValue& color) {
    switch (color.space) {
        case ColorSpace::Gray: return {color.c, 1};
        case ColorSpace::Rgb: return {color.c, 3};
        case ColorSpace::Cmyk: return color.c;
        default: return {};
    }
}

bool ColorEqual(const ColorValue& a, const ColorValue& b) {
    // Two colours without a space are equal, as both have no components; two of the same unknown
    // space are not.
    return a.space == b.space && HasKnownSpace(a) && std::ranges::equal(ColorComponents(a), ColorComponents(b));
}

bool ColorIsValid(const ColorValue& color) {
    // No colour passes as valid, because there is no component to fail the test.
    return HasKnownSpace(color) &&
           std::ranges::all_of(ColorComponents(color), [](Fixed c) { return c >= 0_fx && c <= 1_fx; });
}

bool ColorIsZero(const ColorValue& color) {
    const auto components = ColorComponents(color);
    // The test for emptiness is needed because all_of is true of an empty range, which would make
    // no colour count as zero.
    return !components.empty() && std::ranges::all_of(components, [](Fixed c) { return c == 0_fx; });
}

ColorValue ColorConvert(const ColorValue& color, ColorSpace target) {
    using enum ColorSpace;
    const auto& [space, c] = color;
    if (space == Rgb && target == Gray) return ColorGray(Weighted(c));
    // Black is added to the weighted sum of the other inks before the cap.
    if (space == Cmyk && target == Gray) return ColorGray(WithoutInk(c[3] + Weighted(c)));
    if (space == Gray && target == Rgb) return ColorRgb(c[0], c[0], c[0]);
    if (space == Cmyk && target == Rgb)
        return ColorRgb(WithoutInk(c[0] + c[3]), WithoutInk(c[1] + c[3]), WithoutInk(c[2] + c[3]));
    // Gray turns into black ink alone: level 0.25 becomes 0 0 0 0.75.
    if (space == Gray && target == Cmyk) return {Cmyk, {0_fx, 0_fx, 0_fx, 1_fx - c[0]}};
    // No black is split off: RGB black becomes full cyan, magenta and yellow, with the fourth
    // component left at its default.
    if (space == Rgb && target == Cmyk) return {Cmyk, {1_fx - c[0], 1_fx - c[1], 1_fx - c[2]}};
    return color;
}

ColorValue ObjGetColor(ObjHandle object, Atom key) {
    const std::vector<ObjHandle> numbers = ObjElements(ObjIsDict(object) ? ObjDictGet(object, key) : object);
    ColorValue color;
    switch (numbers.size()) {
        case 1: color.space = ColorSpace::Gray; break;
        case 3: color.space = ColorSpace::Rgb; break;
        case 4: color.space = ColorSpace::Cmyk; break;
        default: return kNoColor;
    }
    // The switch has let through at most four numbers, which is what `color.c` has room for.
    std::ranges::transform(numbers, color.c, ObjGetFixed);
    return color;
}

std::string ColorWriteOperator(const ColorValue& color, Paint paint) {
    const bool fill = paint == Paint::Fill;
    const bool gray = color.space == ColorSpace::Gray;
    const bool rgb = color.space == ColorSpace::Rgb;
    std::string text;
    // Every space but gray and RGB, no colour included, writes all four components, which matches
    // the "k" or "K" chosen below.
    for (const Fixed component : gray || rgb ? ColorComponents(color) : color.c) {
        text.append(SupFixedToText(component, kOperandPlaces).view()).append(" ");
    }
    if (gray) return text + (fill ? "g " : "G ");
    if (rgb) return text + (fill ? "rg " : "RG ");
    return text + (fill ? "k " : "K ");
}

}  // namespace folivo::forms
