// Edit filters for boxes that take a number. What they refuse beeps.
#pragma once

#include "plugin/core/base/edit_filter.h"

namespace folivo::forms {

enum class NumberChar : uint32_t { Point = 0x1, Minus = 0x2 };

/// Lets through digits, control characters, navigation keys and the characters of `also`.
bool EditFilterNumberChar(const FilteredKey& key, Flags<NumberChar> also = {});
/// Lets through a text of nothing but digits.
bool EditFilterDigits(std::string_view text);

}  // namespace folivo::forms
