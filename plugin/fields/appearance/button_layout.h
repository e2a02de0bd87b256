// Laying out a caption and an icon, as on a push button.
#pragma once

#include <string>

#include "plugin/core/model/widget_look.h"
#include "plugin/fields/appearance/context.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Where the caption stands in relation to the icon: the values of /TP.
enum class CaptionPosition : int32_t { CaptionOnly, IconOnly, Below, Above, Right, Left, Overlaid };

struct ButtonFace {
    /// UTF-16 with its mark, or PDFDocEncoding.
    std::string caption;
    /// A Form XObject, or the null object.
    ObjHandle icon;
    CaptionPosition position = CaptionPosition::CaptionOnly;
    IconFitRecord fit;
    /// The caption is a check mark, and is centred by its own height instead of the line's.
    bool symbol = false;
};

/// Lays the face out in the box less twice the inset on every side. An automatic size is fitted to the caption.
/// An unknown position lays out nothing.
void AppearButton(AppearCtx& ctx, Fixed inset, TextState state, const ButtonFace& face);

/// The matrix that places an icon's bounding box, which has a width and a height, in an area.
Matrix AppearIconFitMatrix(const IconFitRecord& fit, const FixedRect& area, const FixedRect& icon);

}  // namespace folivo::forms
