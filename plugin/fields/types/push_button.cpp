/*
 * Reads a push button's captions, icons and layout into a ButtonProps, writes them back, and
 * paints the faces. WriteAppearances takes the captions from the widget but the icons, position
 * and fit from the record, so captions must be stored before it runs. ButtonBuildAppearance
 * follows the same path with a freshly read record. The two icon preview functions stand apart and
 * share PreviewScale, so that the box and the matrix agree.
 */
#include "plugin/fields/types/push_button.h"

#include <algorithm>

#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/fields/appearance/text_layout.h"
#include "plugin/fields/types/captions.h"
#include "plugin/fields/types/faces.h"
#include "plugin/fields/types/properties.h"

namespace folivo::forms {
namespace {

using Differs = ButtonProps::Differs;
using enum ButtonProps::Face;

/// The normal face with what `face` has of its own; nothing when that is nothing.
std::optional<ButtonFace> Variant(ModelAnnot widget, const ButtonProps& props, ButtonFace normal, int32_t face) {
    const std::string caption = AppearPdfText(ButtonGetCaption(widget, face));
    // Text equal to the normal caption does not count as the face's own. If normal is "OK" with an
    // icon and the down face has just the caption "Go", the result is "Go" with the normal icon.
    const bool ownCaption = !caption.empty() && caption != normal.caption;
    const bool ownIcon = !ObjIsNull(props.icons[face]) && !ObjEqual(props.icons[face], normal.icon);
    if (ownCaption) normal.caption = caption;
    if (ownIcon) normal.icon = props.icons[face];
    return ownCaption || ownIcon ? std::optional{normal} : std::nullopt;
}

void WriteAppearances(ModelAnnot widget, const WidgetRecord& record) {
    // The record must hold a ButtonProps here, as std::get throws for any other part.
    const auto& props = std::get<ButtonProps>(record.typePart);
    const FacePainter painter{widget, record};
    const auto store = [&](Atom kind, const ButtonFace& face) {
        const bool down = kind == key::D;
        // The down face gets the pressed frame and has its content shifted by the border's width.
        painter.Store(kind, kNoAtom, painter.Framed(painter.frame(down), painter.Layout(record.font, face), down));
    };
    const ButtonFace normal{.caption = AppearPdfText(ButtonGetCaption(widget, kNormal)),
                            .icon = props.icons[kNormal],
                            .position = CaptionPosition{props.captionPosition},
                            .fit = props.iconFit};
    store(key::N, normal);
    // Both are cleared first, so that a button that leaves highlight mode P, or loses its rollover
    // face, keeps no stale stream.
    WidgetMakeAp(widget, key::D, kNoAtom, {});
    WidgetMakeAp(widget, key::R, kNoAtom, {});
    if (props.highlight != key::P) return;
    // In mode P the down stream is stored even when the face has nothing of its own, because its
    // frame and shift still differ from normal. A rollover without its own caption or icon would
    // look just like normal, so it gets no stream.
    store(key::D, Variant(widget, props, normal, kDown).value_or(normal));
    if (const auto rollover = Variant(widget, props, normal, kRollover)) store(key::R, *rollover);
}

}  // namespace

WidgetRecord ButtonGetProps(ModelAnnot widget) {
    WidgetRecord record = ReadRecordAs(widget, key::Button);
    ButtonProps props{.captionPosition = ButtonGetTextPosition(widget),
                      .highlight = WidgetGetHighlight(widget),
                      .iconFit = WidgetGetIconFit(widget)};
    for (const int32_t face : {kNormal, kDown, kRollover}) {
        // Held as PdfText bytes, the form in which ButtonSetProps compares and stores captions.
        props.captions[face] = TextStrConvert(ButtonGetCaption(widget, face), Encoding::PdfText).bytes();
        props.icons[face] = ButtonGetIcon(widget, face);
    }
    record.typePart = std::move(props);
    return record;
}

void ButtonCompareProps(WidgetRecord& record, const WidgetRecord& other) {
    CompareRecords<ButtonProps>(record, other, key::Button, [](const auto& a, const auto& b) {
        return Flags<Differs>{}
            .with(Differs::Caption, !std::ranges::equal(a.captions, b.captions))
            .with(Differs::Icon, !std::ranges::equal(a.icons, b.icons, ObjEqual))
            .with(Differs::Position, a.captionPosition != b.captionPosition)
            .with(Differs::Highlight, a.highlight != b.highlight)
            .with(Differs::IconFit, a.iconFit != b.iconFit);
    });
}

void ButtonSetProps(ModelAnnot widget, WidgetRecord& record) {
    const ButtonProps* props = TypePart<ButtonProps>(record, key::Button);
    if (!props) return WidgetRecordWrite(widget, record);
    // Read before anything is written, to tell edited captions from untouched ones. Both sides
    // have been through the same conversion, so an untouched caption compares equal even if the
    // conversion changed it.
    const auto stored = std::get<ButtonProps>(ButtonGetProps(widget).typePart);
    WidgetRecordWrite(widget, record);

    if (!props->differs.has(Differs::Highlight)) WidgetSetHighlight(widget, props->highlight);
    for (const int32_t face : {kNormal, kDown, kRollover}) {
        if (props->differs.has(Differs::Caption) || props->captions[face] == stored.captions[face]) continue;
        ButtonSetCaption(widget, {props->captions[face], Encoding::PdfText}, face);
    }
    if (!props->differs.has(Differs::Icon)) {
        for (const int32_t face : {kNormal, kRollover, kDown}) ButtonSetIcon(widget, props->icons[face], face);
    }
    if (!props->differs.has(Differs::Position)) ButtonSetTextPosition(widget, props->captionPosition);
    if (!props->differs.has(Differs::IconFit)) WidgetSetIconFit(widget, props->iconFit);
    WriteAppearances(widget, record);
    // A push button has no list of options, so one left from another field type is removed.
    FieldSetOptions(widget, {});
}

void ButtonBuildAppearance(ModelAnnot widget, Atom, const TextStr&, bool rebuild) {
    WidgetRecord record;
    // The record is read in full before the old appearances are dropped, so a failure while
    // reading leaves the widget as it was.
    if (!rebuild || !WidgetGetMkDict(widget) || Try([&] { record = ButtonGetProps(widget); })) return;
    WidgetDropAppearances(widget);
    WriteAppearances(widget, record);
}

namespace {

/// As large as fits the target.
Fixed PreviewScale(const FixedRect& bounds, const DevRect& target) {
    // Absolute sizes, so that a rectangle whose edges run the other way still gives a positive
    // scale.
    const Fixed width = Fixed::FromInt(target.width()).Abs(), height = Fixed::FromInt(target.height()).Abs();
    return std::min(SupFixedDiv(width, bounds.width()), SupFixedDiv(height, bounds.height()));
}

}  // namespace

DevRect ButtonIconPreviewArea(ObjHandle icon, const DevRect& target) {
    const FixedRect bounds = FormGetBBox(ObjStreamGetDict(icon));
    // A 100 by 50 icon in a 40 by 40 target at the origin has scale min(0.4, 0.8) = 0.4 and
    // becomes 40 by 20. Half of the spare height goes above it, so the area runs from (0, 10) to
    // (40, 30).
    const Fixed scale = PreviewScale(bounds, target);
    const int32_t width = SupFixedMul(bounds.width(), scale).Round();
    const int32_t height = SupFixedMul(bounds.height(), scale).Round();
    const DevPoint corner{target.left + (target.width() - width) / 2, target.top + (target.height() - height) / 2};
    return {corner.x, corner.y, corner.x + width, corner.y + height};
}

Matrix ButtonIconPreviewMatrix(ObjHandle icon, const DevRect& target) {
    const ObjHandle dict = ObjStreamGetDict(icon);
    // Where the form's own Matrix puts it, which is where it is drawn (an imported page is centred on the origin).
    const FixedRect bounds = FormGetBBox(dict);
    const Fixed width = Fixed::FromInt(target.width()).Abs(), height = Fixed::FromInt(target.height()).Abs();
    const Fixed scale = PreviewScale(bounds, target);
    const Matrix centred =
        MatrixTranslate({}, -(bounds.left + bounds.width() / 2), -(bounds.bottom + bounds.height() / 2));
    // The box's centre is moved to the origin, scaled, and moved to the target's centre. The
    // vertical scale is negative because device y grows downwards. For a 100 by 50 box and a 40 by
    // 40 target at the origin, the top left corner (0, 50) goes to (-50, 25), then (-20, -10),
    // then (0, 10).
    return MatrixTranslate(MatrixScale(centred, scale, -scale), Fixed::FromInt(target.left) + width / 2,
                           Fixed::FromInt(target.top) + height / 2);
}

}  // namespace folivo::forms
