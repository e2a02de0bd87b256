// The background and border with which every appearance begins.
#pragma once

#include "plugin/fields/appearance/context.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// What surrounds a widget's content. No colour means that the part is not drawn.
struct Frame {
    BorderRecord border;
    ColorValue borderColor;
    ColorValue background;
    /// Darkens the background and turns the bevels.
    bool pressed = false;
};

/// 2 for a beveled or inset border, whose shading is as wide again as its line; 1 for the others.
int32_t BorderFactor(BorderStyle style);
/// How far the border reaches into the widget: its width, and as much again for a bevel.
Fixed BorderInset(const BorderRecord& border);

/// Draws the frame around the context's box. An unknown style draws nothing.
void AppearBorderRect(AppearCtx& ctx, const Frame& frame);

/// Draws the frame as the largest circle that the box holds. An underline is drawn as a solid border.
void AppearBorderRound(AppearCtx& ctx, const Frame& frame);

}  // namespace folivo::forms
