// Conveniences over the host's viewer table.
#pragma once

#include <string>
#include <vector>

#include "plugin/core/base/resources.h"
#include "sdk/viewer.h"

namespace folivo::forms {

/// The document windows, in the order in which they opened.
std::vector<ViewDoc> ViewListDocs();

struct MenuItemSpec {
    std::string_view name;
    /// Without one the title is empty.
    std::optional<StringId> title;
    ExecuteProc execute = nullptr;
    /// Without one the item is always enabled.
    PredicateProc isEnabled = nullptr;
    PredicateProc isMarked = nullptr;
    Menu submenu;
    Shortcut shortcut;
    void* client = nullptr;
};

void MenuAddItem(Menu menu, const MenuItemSpec& item, int32_t position = kMenuEnd);
void MenuAddSeparator(Menu menu, int32_t position = kMenuEnd);

}  // namespace folivo::forms
