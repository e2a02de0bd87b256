#pragma once

namespace folivo::forms {

/// Adds "Form Data..." to the Import and Export menus.
void FDFMenuRegister();

}  // namespace folivo::forms
