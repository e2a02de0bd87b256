/*
 * Expands one list of names twice: to define the atoms, then, in AtomsInit, to register their
 * texts.
 */
#include "plugin/core/base/atoms.h"

#include "sdk/core.h"

namespace folivo::forms {

#define KEY(name) KEY_NAMED(name, #name)

#define KEY_NAMED(name, text) Atom key::name;
#include "plugin/core/base/atoms.def"
#undef KEY_NAMED

void AtomsInit() {
#define KEY_NAMED(name, text) key::name = CoreAtomFromString(text);
#include "plugin/core/base/atoms.def"
#undef KEY_NAMED
}

}  // namespace folivo::forms
