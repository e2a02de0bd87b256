// The text state as operators: a default appearance string (/DA), or the opening of a text object.
#pragma once

#include <string>

#include "sdk/forms_types.h"

namespace folivo::forms {

/// The host words this code for a malformed field tree too.
inline constexpr ErrorCode kErrBadDefaultAppearance = kErrBadFieldTree;

/// Whether it can be written: a known quadding and render mode, a base font, and a size that is not negative.
bool TextStateIsValid(const TextState& state);

/// The state that a /DA sets. Its base font stays the default: only the default resources know it.
/// Raises kErrBadArgument for anything but a string, and kErrBadDefaultAppearance for one that sets no size or gives
/// a colour operator the wrong number of operands.
TextState TextStateParseDA(ObjHandle string);

/// Makes a colour that the render mode does not use, and RGB black, gray 0.
void TextStateFixColors(TextState& state);

/// The operators, each followed by a blank. Raises kErrBadArgument for a state that is not valid.
std::string TextStateWriteOps(const TextState& state);

}  // namespace folivo::forms
