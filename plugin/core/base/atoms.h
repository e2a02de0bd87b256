// The atoms of the PDF names: code compares and passes these, never texts.
#pragma once

#include "sdk/types.h"

namespace folivo::forms {

namespace key {
#define KEY(name) extern Atom name;
#define KEY_NAMED(name, text) KEY(name)
#include "plugin/core/base/atoms.def"
#undef KEY
#undef KEY_NAMED
}  // namespace key

/// Registers every name with the host. Until then each key is kNoAtom.
void AtomsInit();

}  // namespace folivo::forms
