#pragma once

namespace folivo::forms {

/// Adds the four JavaScript items to the Forms submenu of the Tools menu.
void JSMenuRegister();

/// Whether the active document's form may be edited and has calculated fields.
bool MenuCalcOrderEnabled(void* client = nullptr);

}  // namespace folivo::forms
