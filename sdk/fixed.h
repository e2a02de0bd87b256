// The host's number: signed 16.16 fixed point, and the geometry made of it.
#pragma once

#include <compare>
#include <cstdint>

namespace folivo {

/// A signed 16.16 number. Arithmetic saturates, so no value from a file can overflow it.
/// Two of them are multiplied and divided by the host: SupFixedMul, SupFixedDiv.
class Fixed {
public:
    constexpr Fixed() = default;

    static constexpr Fixed FromRaw(int64_t raw) {
        Fixed value;
        value.raw_ = static_cast<int32_t>(raw < INT32_MIN ? INT32_MIN : raw > INT32_MAX ? INT32_MAX : raw);
        return value;
    }
    static constexpr Fixed FromInt(int32_t whole) { return FromRaw(int64_t{whole} * kOne); }
    /// The nearest Fixed, halves away from zero; 0 for a NaN.
    static constexpr Fixed FromDouble(double real) {
        if (real >= 32768.0) return Max();
        if (real <= -32768.0) return Min();
        if (!(real > 0 || real < 0)) return {};
        // Adding a half before cutting the fraction off would round 0.49999999999999994 up. This difference is exact.
        const double scaled = real * kOne;
        const auto whole = static_cast<int64_t>(scaled);
        const double rest = scaled - static_cast<double>(whole);
        return FromRaw(rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole);
    }
    static constexpr Fixed Min() { return FromRaw(INT32_MIN); }
    static constexpr Fixed Max() { return FromRaw(INT32_MAX); }

    constexpr int32_t raw() const { return raw_; }
    constexpr double ToDouble() const { return static_cast<double>(raw_) / kOne; }
    constexpr int32_t Floor() const { return raw_ >> 16; }
    /// Towards zero.
    constexpr int32_t Truncate() const { return raw_ / kOne; }
    /// To the nearest whole number, a half going up.
    constexpr int32_t Round() const { return static_cast<int32_t>((int64_t{raw_} + kOne / 2) >> 16); }
    constexpr Fixed Abs() const { return raw_ < 0 ? -*this : *this; }

    constexpr Fixed operator-() const { return FromRaw(-int64_t{raw_}); }
    constexpr Fixed& operator+=(Fixed other) { return *this = *this + other; }
    constexpr Fixed& operator-=(Fixed other) { return *this = *this - other; }
    friend constexpr Fixed operator+(Fixed a, Fixed b) { return FromRaw(int64_t{a.raw_} + b.raw_); }
    friend constexpr Fixed operator-(Fixed a, Fixed b) { return FromRaw(int64_t{a.raw_} - b.raw_); }
    friend constexpr Fixed operator*(Fixed a, int32_t n) { return FromRaw(int64_t{a.raw_} * n); }
    friend constexpr Fixed operator*(int32_t n, Fixed a) { return a * n; }
    /// Towards zero. Division by zero gives the largest number of the dividend's sign.
    friend constexpr Fixed operator/(Fixed a, int32_t n) {
        if (n == 0) return a.raw_ < 0 ? Min() : Max();
        return FromRaw(int64_t{a.raw_} / n);
    }
    friend Fixed operator*(Fixed, double) = delete;
    friend Fixed operator*(double, Fixed) = delete;
    friend constexpr auto operator<=>(Fixed, Fixed) = default;

private:
    static constexpr int32_t kOne = 0x10000;
    int32_t raw_ = 0;
};

constexpr Fixed operator""_fx(unsigned long long whole) { return Fixed::FromInt(static_cast<int32_t>(whole)); }
constexpr Fixed operator""_fx(long double real) { return Fixed::FromDouble(static_cast<double>(real)); }

struct FixedPoint {
    Fixed x, y;
    friend constexpr bool operator==(const FixedPoint&, const FixedPoint&) = default;
};

/// A rectangle in page space, where y grows upwards. A PDF array holds it as [left bottom right top].
struct FixedRect {
    Fixed left, top, right, bottom;

    constexpr Fixed width() const { return right - left; }
    constexpr Fixed height() const { return top - bottom; }
    friend constexpr bool operator==(const FixedRect&, const FixedRect&) = default;
};

/// A PDF transformation [a b c d h v]; the identity unless told otherwise.
struct Matrix {
    Fixed a = 1_fx, b, c, d = 1_fx, h, v;
    friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace folivo
