// The text state as operators: a default appearance string (/DA), or the opening of a text object.
#pragma once

#include <string>

#include "plugin/core/model/upcalls.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

// TextStateParseDA, TextStateFixColors and TextStateWriteOps are declared in plugin/core/model/upcalls.h, for the
// model.

/// The host words this code for a malformed field tree too.
inline constexpr ErrorCode kErrBadDefaultAppearance = kErrBadFieldTree;

/// Whether it can be written: a known quadding and render mode, a base font, and a size that is not negative.
bool TextStateIsValid(const TextState& state);

}  // namespace folivo::forms
