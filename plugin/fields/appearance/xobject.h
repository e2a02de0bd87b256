// From a finished context to a Form XObject.
#pragma once

#include "plugin/fields/appearance/context.h"

namespace folivo::forms {

/// A new stream of the context's content, with its box, rotation and resources. The null object for an empty
/// context, for a font that is not to be had, and after any error.
ObjHandle AppearMakeXObject(ObjDoc doc, const AppearCtx& ctx);

/// A new stream like `existing`, but with the context's content, one /Tx marked-content section, in place of its
/// own, or at its end when it has none. An empty context is given an empty section first. The null object when the
/// two cannot be merged.
ObjHandle AppearTextField(ObjHandle existing, AppearCtx& ctx);

}  // namespace folivo::forms
