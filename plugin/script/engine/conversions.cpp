/*
 * Translates colours, plain decimals, dates and object handles between the form's types and script
 * values. Colours go both ways through one table of space names, and both text conversions share
 * one strict decimal reader. Nothing is kept between calls. Text that does not parse yields a
 * string, an empty optional or a date marked invalid, rather than an error.
 */
#include "plugin/script/engine/conversions.h"

#include <algorithm>
#include <charconv>

#include "plugin/core/base/color.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/script/engine/native.h"

namespace folivo::forms {
namespace {

struct SpaceName {
    ColorSpace space;
    std::string_view name;
};
constexpr SpaceName kSpaceNames[] = {
    {ColorSpace::Gray, "G"}, {ColorSpace::Rgb, "RGB"}, {ColorSpace::Cmyk, "CMYK"}, {ColorSpace::None, "T"}};

constexpr std::string_view kDigits = "0123456789";

/// Blanks, a sign, and then digits with at most one full stop.
std::optional<double> ReadDecimal(std::string_view text) {
    while (!text.empty() && CharIsSpace(text.front())) text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // Keeps out what from_chars would take by itself: "1e5", "inf", "nan" and the second sign of
    // "+-5".
    if (text.find_first_not_of(".0123456789") != text.npos) return std::nullopt;

    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), magnitude);
    // A second full stop ends the parse early, so "1.2.3" is refused here, as are "" and "." for
    // want of a digit.
    if (error != std::errc{} || end != text.end()) return std::nullopt;
    // Subtracting from 0 makes "-0" a plain 0, where negation would give negative zero.
    return negative ? 0 - magnitude : magnitude;
}

// Prototypes are looked up by this object's address, so it must outlive every realm.
const js::Class kObjWrapClass{"MirlObj"};

}  // namespace

ColorSpace ColorSpaceFromName(std::string_view name) {
    const auto* row = std::ranges::find(kSpaceNames, name, &SpaceName::name);
    return row != std::end(kSpaceNames) ? row->space : ColorSpace::None;
}

js::Value ColorToJSArray(const ColorValue& color) {
    const auto* row = std::ranges::find(kSpaceNames, color.space, &SpaceName::space);
    if (row == std::end(kSpaceNames)) return {};
    std::vector<js::Value> elements{row->name};
    for (const Fixed component : ColorComponents(color)) elements.emplace_back(component.ToDouble());
    return js::Value::Array(elements);
}

std::optional<ColorValue> ColorFromJSArray(const js::Value& array) {
    if (array.isNullOrUndefined()) return std::nullopt;
    // The space comes first, since it decides how many components the loop reads.
    ColorValue color{ColorSpaceFromName(array.get(0).text())};
    for (size_t index = 0; index < ColorComponents(color).size(); ++index) {
        color.c[index] = std::clamp(Fixed::FromDouble(array.get(index + 1).number()), 0_fx, 1_fx);
    }
    return color;
}

js::Value JSValueFromText(std::string_view text) {
    const auto number = ReadDecimal(text);
    return number ? js::Value{*number} : js::Value{text};
}

js::Value JSValueFromText(const TextStr& text) {
    // Bytes that are not UTF-16 need no decoding, since a decimal is all ASCII; "007" becomes 7,
    // while "12 " stays a string.
    const auto number = ReadDecimal(text.isUtf16() ? TextStrToUtf8(text) : std::string{text.bytes()});
    return number ? js::Value{*number} : js::Value{text};
}

DateFields DateStringToTime(std::string_view text) {
    struct Part {
        int32_t DateFields::*field;
        size_t digits;
        int32_t least, most;
    };
    constexpr Part kParts[] = {
        {&DateFields::year, 4, 0, 9999}, {&DateFields::month, 2, 0, 12},  {&DateFields::day, 2, 1, 31},
        {&DateFields::hour, 2, 0, 23},   {&DateFields::minute, 2, 0, 59}, {&DateFields::second, 2, 0, 59},
    };

    if (text.starts_with("D:")) text.remove_prefix(2);
    DateFields date;
    for (const Part& part : kParts) {
        // Ending between parts is no error: "D:202402" gives 1 February 2024, valid, the day and
        // time keeping their defaults.
        if (text.size() < part.digits) break;
        const std::string_view digits = text.substr(0, part.digits);
        text.remove_prefix(part.digits);
        date.valid = digits.find_first_not_of(kDigits) == digits.npos;
        if (!date.valid) break;
        // Stored before the range check, so a refused number stays in its field, with `valid`
        // false.
        const int32_t number = date.*part.field = StrToInt(digits);
        date.valid = number >= part.least && number <= part.most;
        if (!date.valid) break;
    }
    return date;
}

js::Value JSWrapObj(ObjHandle object) { return js::NewObject(kObjWrapClass, object); }

std::optional<ObjHandle> JSUnwrapObj(const js::Value& value) {
    const ObjHandle* object = value.datum<ObjHandle>();
    return object ? std::optional{*object} : std::nullopt;
}

}  // namespace folivo::forms
