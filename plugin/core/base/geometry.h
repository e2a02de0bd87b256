// Rectangles and matrices, and their PDF arrays.
#pragma once

#include "sdk/types.h"

namespace folivo::forms {

/// From the four numbers in the order of a PDF array.
constexpr FixedRect RectSet(Fixed left, Fixed bottom, Fixed right, Fixed top) { return {left, top, right, bottom}; }

[[nodiscard]] constexpr FixedRect RectInset(const FixedRect& rect, Fixed dx, Fixed dy) {
    return {rect.left + dx, rect.top - dy, rect.right - dx, rect.bottom + dy};
}
/// Each edge moved by the same edge of `delta`.
[[nodiscard]] constexpr FixedRect RectOffset(const FixedRect& rect, const FixedRect& delta) {
    return {rect.left + delta.left, rect.top + delta.top, rect.right + delta.right, rect.bottom + delta.bottom};
}
/// Whether its edges are crossed. One without width or height is not empty.
constexpr bool RectIsEmpty(const FixedRect& rect) { return rect.left > rect.right || rect.bottom > rect.top; }
/// Empty when the two have no point in common.
FixedRect RectIntersect(const FixedRect& a, const FixedRect& b);

/// In these three the new transformation comes after the matrix's own.
[[nodiscard]] Matrix MatrixScale(const Matrix& matrix, Fixed sx, Fixed sy);
[[nodiscard]] Matrix MatrixTranslate(const Matrix& matrix, Fixed dx, Fixed dy);
/// Clockwise. An angle that is no multiple of 90 changes nothing.
[[nodiscard]] Matrix MatrixRotate(const Matrix& matrix, int32_t degrees);

/// An angle in degrees, brought into 0 to 359.
[[nodiscard]] int32_t AngleNormalised(int32_t degrees);
/// Whether an angle brought into 0 to 359 is a quarter turn, which shows a width as a height.
constexpr bool AngleSwapsSides(int32_t degrees) { return degrees == 90 || degrees == 270; }

/// The four numbers as they stand. Raises for anything but an array that begins with four numbers.
FixedRect ObjArrayGetRect(ObjHandle array);
/// Zeros where ObjArrayGetRect would raise. Never raises.
FixedRect ObjDictGetRect(ObjHandle dict, Atom key);
void ObjDictSetRect(ObjHandle dict, Atom key, const FixedRect& rect);
/// The identity when the entry is no array. Raises for an array that does not begin with six numbers.
Matrix ObjDictGetMatrix(ObjHandle dict, Atom key);
void ObjDictSetMatrix(ObjHandle dict, Atom key, const Matrix& matrix);

}  // namespace folivo::forms
