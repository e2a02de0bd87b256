// Fixed-point numbers and matrices, worked out in double precision.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/support/support.h"

namespace folivo::host {
namespace {

/// A Fixed says nothing beyond its fifth decimal.
constexpr int32_t kMostPlaces = 5;

/// a x + b y + c, rounded once.
Fixed Affine(Fixed a, Fixed x, Fixed b, Fixed y, Fixed c = {}) {
    // The products and the sum stay in double until the end, so that the rounding errors of
    // separate Fixed steps do not add up.
    return Fixed::FromDouble(a.ToDouble() * x.ToDouble() + b.ToDouble() * y.ToDouble() + c.ToDouble());
}

}  // namespace

Fixed SupFixedMul(Fixed a, Fixed b) { return Fixed::FromDouble(a.ToDouble() * b.ToDouble()); }

Fixed SupFixedDiv(Fixed dividend, Fixed divisor) {
    // A zero divisor goes to Fixed's own division by an integer, which settles the result;
    // dividing the doubles would give an infinity or a NaN to convert.
    return divisor == 0_fx ? dividend / 0 : Fixed::FromDouble(dividend.ToDouble() / divisor.ToDouble());
}

double FixedToShortestDecimal(Fixed value, int32_t places) {
    double decimal = 0;
    double scale = 1;
    // Tries no decimals, then one more each time, until the rounded number converts back to the
    // same Fixed. For 0.25 it passes 0 and 0.3 and stops at 0.25; with `places` at 1 it ends on
    // 0.3, the nearest it may give.
    for (int32_t used = 0; used <= std::clamp(places, 0, kMostPlaces); ++used, scale *= 10) {
        decimal = std::round(value.ToDouble() * scale) / scale;
        if (Fixed::FromDouble(decimal) == value) break;
    }
    return decimal + 0.0;  // never a negative zero
}

HostText SupFixedToText(Fixed value, int32_t places) {
    // Room for a sign, five digits, the point and kMostPlaces decimals. std::to_chars writes no
    // terminator, so the length comes from the pointer it returns.
    char text[sizeof "-32768.00000"];
    const double decimal = FixedToShortestDecimal(value, places);
    return HostText{{text, std::to_chars(text, std::end(text), decimal, std::chars_format::fixed).ptr}};
}

Fixed SupTextToFixed(std::string_view text) {
    // std::from_chars accepts neither leading blanks nor a plus sign. It stops at the first byte
    // that does not fit, so " +1.5pt" gives 1.5, and a text without a number leaves 0.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n+"), text.size()));
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return Fixed::FromDouble(value);
}

// The result applies `first` and then `second`. Doubling followed by a shift of 10 gives a = 2 and
// h = 10, which takes x = 3 to 16.
Matrix SupMatrixConcat(const Matrix& second, const Matrix& first) {
    return {
        Affine(first.a, second.a, first.b, second.c),           Affine(first.a, second.b, first.b, second.d),
        Affine(first.c, second.a, first.d, second.c),           Affine(first.c, second.b, first.d, second.d),
        Affine(first.h, second.a, first.v, second.c, second.h), Affine(first.h, second.b, first.v, second.d, second.v)};
}

Matrix SupMatrixInvert(const Matrix& matrix) {
    const double a = matrix.a.ToDouble(), b = matrix.b.ToDouble(), c = matrix.c.ToDouble(), d = matrix.d.ToDouble();
    const double h = matrix.h.ToDouble(), v = matrix.v.ToDouble();
    const double determinant = a * d - b * c;
    // A matrix that flattens the plane has no inverse, and the division below would fail.
    if (determinant == 0) Raise(kErrBadArgument);
    const auto over = [&](double value) { return Fixed::FromDouble(value / determinant); };
    return {over(d), over(-b), over(-c), over(a), over(c * v - d * h), over(b * h - a * v)};
}

FixedPoint SupMatrixTransformPoint(const Matrix& matrix, FixedPoint point) {
    return {Affine(matrix.a, point.x, matrix.c, point.y, matrix.h),
            Affine(matrix.b, point.x, matrix.d, point.y, matrix.v)};
}

FixedRect SupMatrixTransformRect(const Matrix& matrix, const FixedRect& rect) {
    // Starts inside out, so that the first corner replaces all four sides. All corners are needed
    // because a turn can bring any of them to any side: a quarter turn takes the box from (0, 0)
    // to (2, 1) to left -1, right 0, bottom 0, top 2.
    FixedRect bounds{.left = Fixed::Max(), .top = Fixed::Min(), .right = Fixed::Min(), .bottom = Fixed::Max()};
    for (const Fixed x : {rect.left, rect.right}) {
        for (const Fixed y : {rect.top, rect.bottom}) {
            const FixedPoint corner = SupMatrixTransformPoint(matrix, {x, y});
            bounds = {std::min(bounds.left, corner.x), std::max(bounds.top, corner.y), std::max(bounds.right, corner.x),
                      std::min(bounds.bottom, corner.y)};
        }
    }
    return bounds;
}

}  // namespace folivo::host
