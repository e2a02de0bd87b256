// The words by which scripts and other programs know the values of a field's properties.
#pragma once

#include <algorithm>
#include <string_view>

#include "plugin/core/base/atoms.h"

namespace folivo::forms {

/// In the order of Quadding.
inline constexpr std::string_view kAlignments[] = {"left", "center", "right"};
/// In the order of BorderStyle.
inline constexpr std::string_view kBorderStyles[] = {"solid", "dashed", "beveled", "inset", "underline"};
/// Caption positions go by their numbers, from 0.
inline constexpr int32_t kLastCaptionPosition = 6;

struct HighlightMode {
    const Atom& mode;
    std::string_view name;
};
inline constexpr HighlightMode kHighlightModes[] = {
    {key::N, "none"}, {key::I, "invert"}, {key::P, "push"}, {key::O, "outline"}};

/// Null when no row's `column` equals `wanted`.
template <class Row, size_t kCount, class Wanted, class Column>
const Row* FindRow(const Row (&table)[kCount], const Wanted& wanted, Column column) {
    const Row* row = std::ranges::find(table, wanted, column);
    return row == std::end(table) ? nullptr : row;
}

}  // namespace folivo::forms
