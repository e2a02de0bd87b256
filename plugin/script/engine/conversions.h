// Between the form's values and those of scripts.
#pragma once

#include "plugin/script/engine/value.h"

namespace folivo::forms {

/// "G", "RGB" or "CMYK"; any other name is no colour.
ColorSpace ColorSpaceFromName(std::string_view name);
/// Such as ["RGB", 1, 0, 0], or ["T"] for no colour. `undefined` for an unknown space.
js::Value ColorToJSArray(const ColorValue& color);
/// Components are held to 0..1, and one that is missing or no number is 0. Nothing for null and `undefined`.
std::optional<ColorValue> ColorFromJSArray(const js::Value& array);

/// A number when the host text is a plain decimal, else a string.
js::Value JSValueFromText(std::string_view text);
/// The same for a text in any encoding.
js::Value JSValueFromText(const TextStr& text);

struct DateFields {
    int32_t year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    /// False when reading ended at something that is no digit, or at a number that is out of range.
    bool valid = false;
    friend bool operator==(const DateFields&, const DateFields&) = default;
};
/// As much of a PDF date as can be read, without its time zone.
DateFields DateStringToTime(std::string_view text);

/// A "MirlObj": a PDF object that scripts can pass around.
js::Value JSWrapObj(ObjHandle object);
/// Nothing for any other value.
std::optional<ObjHandle> JSUnwrapObj(const js::Value& value);

}  // namespace folivo::forms
