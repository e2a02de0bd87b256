/*
 * Writes doubles as decimal text without an exponent, either to a precision read from a
 * printf-like conversion or as short as the value allows. The first way expands the number to all
 * its digits and rounds the text itself, so the sign is taken off before and put back after.
 */
#include "plugin/core/base/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "plugin/core/base/strings.h"

namespace folivo::forms {
namespace {

constexpr int32_t kDefaultPrecision = 6;
/// No double has more digits before the point, or after it.
constexpr int32_t kWholeDigits = 309, kExactDecimals = 1074;
// Anything smaller becomes plain 0, which also drops the sign of a negative zero.
constexpr double kNegligible = 1e-16;

/// The library rounds a half to the even digit, so it is asked for every digit and the rounding is done here.
std::string RoundedDigits(double magnitude, int32_t precision) {
    std::string text(kWholeDigits + 1 + kExactDecimals, '0');
    char* const end =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, kExactDecimals).ptr;
    text.resize(end - text.data());
    // Infinity and NaN are spelled without a point, so the search below would find nothing.
    if (!std::isfinite(magnitude)) return text;

    const size_t length = text.find('.') + 1 + precision;
    // Looks at the first digit to be dropped: 0.125 to 2 places sees the 5 and gives 0.13. At the
    // full 1074 places this reads the string's terminator, which carries nothing.
    bool carry = text[length] >= '5';
    text.resize(length);
    for (auto digit = text.rbegin(); carry && digit != text.rend(); ++digit) {
        if (*digit == '.') continue;
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    // A carry left over after the first digit needs a new one: 9.5 to 0 places turns "9." into
    // "0." and then "10.".
    return carry ? '1' + text : text;
}

}  // namespace

std::string FormatFloatSpec(std::string_view conversion, double value) {
    if (conversion.starts_with('%')) conversion.remove_prefix(1);
    const std::string_view flags = conversion.substr(0, conversion.find_first_not_of("-+ 0#"));
    const auto has = [flags](char flag) { return flags.find(flag) != flags.npos; };
    // Skips the width; the minimum covers a conversion that ends there, where the search answers
    // npos.
    conversion.remove_prefix(std::min(conversion.find_first_not_of("0123456789", flags.size()), conversion.size()));
    // A point with "f" right after it counts as no precision, so "%.f" gets the default 6 places.
    const bool hasPrecision = conversion.size() > 1 && conversion[0] == '.' && conversion[1] != 'f';
    const int32_t precision =
        hasPrecision ? std::clamp(StrToInt(conversion.substr(1)), 0, kExactDecimals) : kDefaultPrecision;

    if (std::abs(value) < kNegligible) value = 0;
    std::string digits = RoundedDigits(std::abs(value), precision);
    // With precision 0 the rounded text ends in its point, which only "#" keeps.
    if (digits.ends_with('.') && !has('#')) digits.pop_back();
    return (value < 0 ? "-" : has('+') ? "+" : has(' ') ? " " : "") + digits;
}

std::string ShortestDecimalText(double value) {
    // Caught here because to_chars would write negative zero as "-0".
    if (value == 0) return "0";
    std::string text(kWholeDigits + 1 + kExactDecimals, '\0');
    const char* const end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr;
    text.resize(end - text.data());
    return text;
}

}  // namespace folivo::forms
