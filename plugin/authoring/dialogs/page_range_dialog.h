#pragma once

#include <optional>

#include "sdk/types.h"

namespace folivo::forms {

/// Page indexes, both included.
struct PageRange {
    int32_t first = 0, last = 0;
    friend bool operator==(PageRange, PageRange) = default;
};

/// Asks on which pages of the view's document a field is to be duplicated. Nothing when the user cancels.
std::optional<PageRange> LaunchPageRangeDialog(PageView view);

}  // namespace folivo::forms
