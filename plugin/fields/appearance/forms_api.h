// The appearance entries of the "Forms" table. Each ignores a null context or text.
#pragma once

#include "sdk/forms_types.h"

namespace folivo::forms {

/// A context for a widget's rectangle, which the caller gives back to FormsApiAppearFree.
AppearCtx* FormsApiAppearNew(const FixedRect& rect, int32_t rotation);
void FormsApiAppearFree(AppearCtx* ctx);

/// The context as a new Form XObject; the null object when there is nothing to make one of.
ObjHandle FormsApiAppearToForm(ObjDoc doc, AppearCtx* ctx);

/// Draws the background and the border.
void FormsApiAppearDrawBox(AppearCtx* ctx, const BorderRecord& border, const ColorValue& borderColor,
                           const ColorValue& background, bool down);

/// Lays a text out inside the border. A single line loses its line feeds, also in `text`; the automatic size of
/// several lines is left in `state`. A negative limit is the default: 4 and 144.
void AppearEmitText(AppearCtx* ctx, bool multiline, bool wrap, const BorderRecord& border, TextState& state,
                    TextStr* text, Fixed smallest, Fixed largest);
/// The same with the default limits.
void FormsApiAppearText(AppearCtx* ctx, bool multiline, bool wrap, const BorderRecord& border, TextState& state,
                        TextStr* text);

/// Lays a caption and an icon out inside the border, as on a push button with the default icon fit.
void AppearLayoutText(AppearCtx* ctx, int32_t captionPosition, ObjHandle icon, const BorderRecord& border,
                      const TextState& state, const TextStr* caption);

}  // namespace folivo::forms
