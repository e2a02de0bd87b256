#pragma once

namespace folivo::forms {

/// Adds the Fields submenu to the Forms tools menu. The right-click menu has the same commands.
void FormToolAddMenus();

}  // namespace folivo::forms
