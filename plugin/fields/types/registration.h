#pragma once

namespace folivo::forms {

/// Registers the seven field types, prepares in-place editing, and asks for the tables that signature fields use.
void FieldTypesRegisterAll();

}  // namespace folivo::forms
