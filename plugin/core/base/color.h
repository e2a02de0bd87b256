// Colours: comparing, converting, and their PDF arrays and operators.
#pragma once

#include <span>
#include <string>

#include "sdk/types.h"

namespace folivo::forms {

inline constexpr ColorValue kNoColor{ColorSpace::None};
constexpr ColorValue ColorGray(Fixed level) { return {ColorSpace::Gray, {level}}; }
constexpr ColorValue ColorRgb(Fixed red, Fixed green, Fixed blue) { return {ColorSpace::Rgb, {red, green, blue}}; }
constexpr bool ColorIsNone(const ColorValue& color) { return color.space == ColorSpace::None; }

/// An RGB colour with components from 0 to 255.
struct RgbBytes {
    int32_t red = 0, green = 0, blue = 0;
    friend bool operator==(const RgbBytes&, const RgbBytes&) = default;
};
RgbBytes ColorToRgbBytes(const ColorValue& color);
ColorValue ColorFromRgbBytes(RgbBytes rgb);

/// The components that the colour's space uses.
std::span<const Fixed> ColorComponents(const ColorValue& color);
/// The same known space, and equal in the components that it uses.
bool ColorEqual(const ColorValue& a, const ColorValue& b);
/// A known space, with components from 0 to 1.
bool ColorIsValid(const ColorValue& color);
/// Whether it has components, and all are 0.
bool ColorIsZero(const ColorValue& color);
/// No colour stays none, and none as the target changes nothing.
[[nodiscard]] ColorValue ColorConvert(const ColorValue& color, ColorSpace target);

/// The colour under `key` when `object` is a dictionary that has it, else of `object` itself: an array of 1, 3 or 4
/// numbers. Anything else is no colour.
ColorValue ObjGetColor(ObjHandle object, Atom key = kNoAtom);

enum class Paint { Stroke, Fill };
/// The content operator with its operands and a closing blank, such as "1 0 0 rg ".
std::string ColorWriteOperator(const ColorValue& color, Paint paint);

}  // namespace folivo::forms
