// Rows of the constant tables, chosen by numbers that come from files, scripts and settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace folivo::forms {

/// The row at `index`; the first row for an index that is outside the table.
template <class Table>
constexpr const auto& RowOrFirst(const Table& table, int64_t index) {
    const bool inside = index >= 0 && static_cast<uint64_t>(index) < std::size(table);
    return table[inside ? static_cast<size_t>(index) : 0];
}

}  // namespace folivo::forms
