// The scripts of a field's keystroke, validate, format, focus and blur events.
#pragma once

#include "sdk/forms_types.h"

namespace folivo::forms {

/// Listens on the broadcast lists.
void FieldEventsRegister();

/// Lets the Format listeners see the field's value.
void FieldRequestFormat(ModelDoc doc, FieldNode node);

}  // namespace folivo::forms
