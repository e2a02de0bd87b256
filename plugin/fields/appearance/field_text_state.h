// A field's text state: its /DA, /DR and /Q, its own or inherited.
#pragma once

#include "sdk/forms_types.h"

namespace folivo::forms {

/// The state with its font resolved. A form without a /DA is given the default one, and a font that the resources
/// lack is added to the field's: the standard font of that name, else Helvetica. Raises as TextStateParseDA does, and
/// kErrBadFormEntry when there is no font name or no /DR with fonts.
TextState TextStateGetForField(FieldNode node);

/// Makes the field's own /DA, /DR and /Q say what it does not inherit of `state`; null makes it inherit everything.
/// The widgets below it are rebuilt. Raises kErrBadArgument for a state or a form that is not valid.
void TextStateSetForField(FieldNode node, const TextState* state);

}  // namespace folivo::forms
