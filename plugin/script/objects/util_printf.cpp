#include "plugin/script/objects/util_printf.h"

#include <algorithm>
#include <cmath>

#include "plugin/core/base/decimal_text.h"
#include "plugin/core/base/strings.h"
#include "plugin/script/events/format_scripts.h"
#include "plugin/script/objects/arguments.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr int32_t kMaxWidth = 1024;
constexpr int32_t kMaxDecimals = 100;
constexpr int32_t kDefaultDecimals = 6;
constexpr int32_t kPlainStyle = 1;

/// What lies between the separator style and the letter.
struct Specification {
    explicit Specification(std::string_view text) : flags(text.substr(0, text.find_first_not_of("-+ 0#"))) {
        width = std::clamp(StrToInt(text.substr(flags.size())), 0, kMaxWidth);
        // A point without digits is a precision of 0, as in "%.f".
        if (const size_t point = text.find('.'); point != text.npos) {
            precision = std::clamp(StrToInt(text.substr(point + 1)), 0, kMaxWidth);
        }
    }

    bool has(char flag) const { return flags.find(flag) != flags.npos; }

    std::string_view flags;
    int32_t width = 0;
    std::optional<int32_t> precision;
};

/// The bytes of the character that `text` begins with, which may be cut short.
size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size());
}

std::string Fill(std::string_view text, ptrdiff_t width, char filler) {
    return std::string(std::max<ptrdiff_t>(width - std::ssize(text), 0), filler);
}

/// The number's whole part, however large: a word of 32 bits would turn 1e12 into something else.
std::string FormatInteger(const Specification& specification, double number) {
    const double whole = std::isfinite(number) ? std::trunc(number) : 0;
    const std::string sign = whole < 0 ? "-" : "";
    std::string digits = FormatFloatSpec("%.0f", std::abs(whole));
    digits.insert(0, Fill(digits, specification.precision.value_or(0), '0'));

    const std::string text = sign + digits;
    if (specification.has('-')) return text + Fill(text, specification.width, ' ');
    if (specification.has('0')) return sign + Fill(text, specification.width, '0') + digits;
    return Fill(text, specification.width, ' ') + text;
}

/// The width has no effect here.
std::string FormatReal(const Specification& specification, double number) {
    if (!std::isfinite(number)) return js::Value{number}.text();
    const int32_t decimals = std::min(specification.precision.value_or(kDefaultDecimals), kMaxDecimals);

    // A little more than a half, so that 2.345, which is stored as 2.34499..., goes up.
    const double scale = std::pow(10.0, decimals);
    if (std::isfinite(number * scale)) number = std::floor(number * scale + 0.501) / scale;
    return FormatFloatSpec(StrFormat("%s.%df", {specification.flags, decimals}), number);
}

/// As the engine turns a number into a 32-bit integer: modulo 2 to the 32, so that 2147483648 is -2147483648.
uint32_t Wrapped(double number) {
    constexpr double kWord = 4294967296.0;
    if (!std::isfinite(number)) return 0;
    const double rest = std::fmod(std::trunc(number), kWord);
    return static_cast<uint32_t>(rest < 0 ? rest + kWord : rest);
}

std::string FormatHexadecimal(uint32_t number) {
    std::string text = StrFormat("%x", {number});
    for (char& c : text) c = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    return text;
}

std::string WithSeparators(std::string text, int32_t style) {
    if (style < 0 || style >= std::ssize(kSeparatorStyles)) return text;
    const SeparatorStyle& separators = kSeparatorStyles[style];
    size_t at = std::min(text.find('.'), text.size());
    if (at < text.size()) text.replace(at, 1, separators.decimal);
    for (int32_t digits = 0; at-- > 0;) {
        if (kDigits.find(text[at]) == kDigits.npos) continue;
        if (digits > 0 && digits % 3 == 0) text.insert(at + 1, separators.thousands);
        ++digits;
    }
    return text;
}

std::string Convert(char letter, const Specification& specification, int32_t style, const js::Value& argument) {
    switch (letter) {
        case 'd': return WithSeparators(FormatInteger(specification, argument.number()), style);
        case 'f': return WithSeparators(FormatReal(specification, argument.number()), style);
        case 'x': return FormatHexadecimal(Wrapped(argument.number()));
        default: return Utf8Of(argument);
    }
}

}  // namespace

std::string JSFormatPrintf(std::string_view format, std::span<const js::Value> arguments) {
    std::string result;
    for (const js::Value& argument : arguments) {
        const size_t percent = format.find('%');
        if (percent == format.npos) break;
        result += format.substr(0, percent);
        format.remove_prefix(percent + 1);

        int32_t style = kPlainStyle;
        if (format.size() >= 2 && format[0] == ',') {
            style = format[1] - '0';
            format.remove_prefix(1 + Utf8Length(format.substr(1)));
        }
        const size_t letter = format.find_first_of("sdfx");
        if (letter == format.npos) {
            result += '%';
            break;
        }
        result += Convert(format[letter], Specification{format.substr(0, letter)}, style, argument);
        format.remove_prefix(letter + 1);
    }
    return result += format;
}

}  // namespace folivo::forms
