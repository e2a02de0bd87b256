#include "plugin/fields/editor/face_lines.h"

namespace folivo::forms {
namespace {

/// Pixels to a point of the face across its text and down it.
struct FaceScale {
    double across = 1, down = 1;
};

FaceScale FaceScaleOf(const FaceText& face) {
    const double zoom = face.zoom.ToDouble();
    // The face is drawn stretched over the widget's rectangle in whole pixels, so its scale is that rectangle's over
    // the box's, which differs from the zoom by up to a pixel over the box. A turned face's text is not the editor's
    // way.
    const auto scale = [&](int32_t pixels, Fixed points) {
        return face.turned || points <= 0_fx || pixels <= 0 ? zoom : pixels / points.ToDouble();
    };
    return {.across = scale(face.widget.width(), face.width), .down = scale(face.widget.height(), face.height)};
}

}  // namespace

ui::PageLines FaceLinesIn(const FaceText& face, const DevRect& control) {
    const FaceScale scale = FaceScaleOf(face);
    const double lineHeight = face.font.lineHeight().ToDouble() * scale.down;
    const double descent = face.font.descent().ToDouble() * scale.down;
    const double height = face.height.ToDouble() * scale.down;
    const double insetDown = face.inset.ToDouble() * scale.down, inset = face.inset.ToDouble() * scale.across;

    // From the box's top: a single line's box is centred, and rows begin below the border.
    const double baseline = face.rows ? insetDown + lineHeight + descent : (height + lineHeight) / 2 + descent;
    // A single line keeps twice the inset from either side. Rows start there too when they are on the left;
    // otherwise they are centred on a point one inset right of the box's middle, or end one inset inside it.
    double left = 2 * inset, right = 2 * inset;
    if (face.rows && face.quadding != Quadding::Left) std::tie(left, right) = std::pair{3 * inset, inset};

    const ui::Alignment alignment = face.quadding == Quadding::Centred ? ui::Alignment::Center
                                    : face.quadding == Quadding::Right ? ui::Alignment::Right
                                                                       : ui::Alignment::Left;
    const Fixed size = face.font.size();
    const double wrapEms = face.rows && size > 0_fx ? (face.width - face.inset * 4).ToDouble() / size.ToDouble() : 0;
    return {.firstBaseline = face.widget.top + baseline - control.top,
            .lineHeight = lineHeight,
            .left = face.widget.left + left - control.left,
            .right = control.right - (face.widget.right - right),
            .wrapEms = std::max(wrapEms, 0.0),
            .alignment = alignment};
}

}  // namespace folivo::forms
