#include "plugin/fields/editor/face_lines.h"

namespace folivo::forms {

ui::PageLines FaceLinesIn(const FaceText& face, const DevRect& control) {
    const double zoom = face.zoom.ToDouble(), inset = face.inset.ToDouble() * zoom;
    const double lineHeight = face.font.lineHeight().ToDouble() * zoom;
    const double descent = face.font.descent().ToDouble() * zoom;
    const double height = face.height.ToDouble() * zoom;

    // From the box's top: a single line's box is centred, and rows begin below the border.
    const double baseline = face.rows ? inset + lineHeight + descent : (height + lineHeight) / 2 + descent;
    // A single line keeps twice the inset from either side. Rows start there too when they are on the left;
    // otherwise they are centred on a point one inset right of the box's middle, or end one inset inside it.
    double left = 2 * inset, right = 2 * inset;
    if (face.rows && face.quadding != Quadding::Left) std::tie(left, right) = std::pair{3 * inset, inset};

    const ui::Alignment alignment = face.quadding == Quadding::Centred ? ui::Alignment::Center
                                    : face.quadding == Quadding::Right ? ui::Alignment::Right
                                                                       : ui::Alignment::Left;
    return {.firstBaseline = face.widget.top + baseline - control.top,
            .lineHeight = lineHeight,
            .left = face.widget.left + left - control.left,
            .right = control.right - (face.widget.right - right),
            .alignment = alignment};
}

}  // namespace folivo::forms
