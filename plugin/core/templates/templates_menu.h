#pragma once

namespace folivo::forms {

/// Adds "Page Templates..." to the Tools submenu. Its dialog names, hides, shows and deletes templates.
void TemplatesMenuInit();

}  // namespace folivo::forms
