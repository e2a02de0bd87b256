// The appearance of a text field, combo box or list box: a frame, and one /Tx section with the text.
#pragma once

#include <functional>

#include "plugin/fields/appearance/context.h"
#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Writes the text of `field`, keeping `inset` from the sides of the box.
using TextPainter = std::function<void(AppearCtx& ctx, FieldNode field, Fixed inset, TextState state)>;

/// Makes the widget's one appearance. A widget that has a stream and no /MK keeps all of that stream but the text.
/// Without a painter there is no text.
void BuildVariableText(ModelAnnot widget, const TextPainter& paint);

/// Lays out one line. A negative size counts as automatic.
void PaintTextLine(AppearCtx& ctx, Fixed inset, TextState state, const TextStr& text);

}  // namespace folivo::forms
