// Where a control laid over a widget puts its text, so that every line lies where the widget's face shows it.
#pragma once

#include "platform/ui/controls.h"
#include "plugin/fields/appearance/font_metrics.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// How the face of a widget lays out its text.
struct FaceText {
    /// The widget's rectangle in the page view, and the view's zoom.
    DevRect widget;
    Fixed zoom;
    /// The box's width and height in points, as its text runs, and how far its border reaches in.
    Fixed width, height, inset;
    /// At the size at which the face shows the text.
    FontState font;
    Quadding quadding = Quadding::Left;
    /// Rows from the top, as a face of many lines or a list has them; otherwise one line, centred in the box.
    bool rows = false;
    /// A quarter turned, so that its text runs up or down the page.
    bool turned = false;
};

/// For a control that covers `control`, in the same coordinates as the widget's rectangle.
ui::PageLines FaceLinesIn(const FaceText& face, const DevRect& control);

}  // namespace folivo::forms
