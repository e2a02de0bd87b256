// The viewer's handler for Widget annotations. At each call it either fills the form in or, under the form tool,
// lays it out.
#pragma once

namespace folivo::forms {

/// Once, after the field types are registered.
bool WidgetHandlerRegister();

}  // namespace folivo::forms
