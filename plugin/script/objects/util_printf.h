#pragma once

#include <span>
#include <string>

#include "plugin/script/engine/value.h"

namespace folivo::forms {

/// `util.printf`. A conversion is "%", a separator style as "," and a digit, flags, width and precision, and one of
/// the letters d, f, s and x. Once the arguments are used up, the rest of the format is copied. The format and the
/// answer are UTF-8.
std::string JSFormatPrintf(std::string_view format, std::span<const js::Value> arguments);

}  // namespace folivo::forms
