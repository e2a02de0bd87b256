#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plugin/core/base/resources.h"

namespace folivo::forms {

/// Offers names, and tells its caller of those that the user picks. The description is host-encoded, the names
/// are UTF-8.
struct PickDialog {
    StringId title = IDS_FOLIVO_FORMS;
    std::string description;
    /// Shown in this order.
    std::vector<std::string> names;
    /// Both are optional.
    std::function<void(size_t index, bool doubleClicked)> select;
    std::function<void(size_t index)> add;
};

void LaunchPickDialog(const PickDialog& dialog);

}  // namespace folivo::forms
