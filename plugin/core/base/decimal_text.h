#pragma once

#include <string>

namespace folivo::forms {

/// A number as a conversion such as "%+.2f" asks for it, an exact half going away from zero. The flags "+", " " and
/// "#" count; the width and the flags "-" and "0" are read and change nothing.
std::string FormatFloatSpec(std::string_view conversion, double value);
/// The shortest text without an exponent that reads back as the same number.
std::string ShortestDecimalText(double value);

}  // namespace folivo::forms
