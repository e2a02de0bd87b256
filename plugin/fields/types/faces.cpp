/*
 * Turns a record into appearance streams: Layout makes the caption and icon, Framed puts them
 * inside a border, and Store files the result in the widget. Each context starts as a copy of one
 * blank context, so the widget's rectangle, rotation and resources are read once per painter.
 */
#include "plugin/fields/types/faces.h"

#include <algorithm>

#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/xobject.h"

namespace folivo::forms {

// The record is held by reference and must outlive the painter.
FacePainter::FacePainter(ModelAnnot widget, const WidgetRecord& record)
    : widget_(widget), record_(record), blank_(AppearNew(WidgetGetDesignRect(widget), WidgetGetRotation(widget))) {
    blank_.defaultResources = FieldGetInheritable(FieldNodeFromAnnot(widget), Attr::DR);
}

Frame FacePainter::frame(bool pressed) const {
    return {record_.border, record_.borderColor, record_.backgroundColor, pressed};
}

AppearCtx FacePainter::Layout(Atom baseFont, const ButtonFace& face) const {
    // A negative text size counts as 0, and a missing font becomes Helvetica.
    const TextState state{.fontSize = std::max(record_.textSize, 0_fx),
                          .fillColor = record_.textColor,
                          .baseFont = baseFont ? baseFont : key::Helvetica};
    AppearCtx ctx = blank_;
    AppearButton(ctx, BorderInset(record_.border), state, face);
    return ctx;
}

AppearCtx FacePainter::Framed(const Frame& frame, const AppearCtx& content, bool shifted) const {
    const Fixed width = Fixed::FromInt(frame.border.width);
    AppearCtx ctx = blank_;
    AppearBorderRect(ctx, frame);
    AppearClipBegin(ctx, BorderInset(frame.border));
    // Emitted after the clip is set, so the shift moves the content and not the clip. A border of
    // width 2 gives "1 0 0 1 2 -2 cm", which is down because y grows upwards.
    if (shifted) AppearEmit(ctx, "1 0 0 1 %f %f cm", width, -width);
    AppearJoin(ctx, content);
    AppearClipEnd(ctx);
    return ctx;
}

void FacePainter::Store(Atom kind, Atom state, const AppearCtx& ctx) const {
    const ObjHandle stream = AppearMakeXObject(ObjGetDoc(ModelAnnotGetObj(widget_)), ctx);
    if (kind == key::N) {
        WidgetStoreAppearance(widget_, state, stream);
    } else {
        WidgetMakeAp(widget_, kind, state, stream);
    }
}

void WidgetDropAppearances(ModelAnnot widget) {
    const ObjHandle annot = ModelAnnotGetObj(widget);
    // Done before the appearances go, while an /MK kept there can still be found.
    if (!ObjDictHasKey(annot, key::MK)) {
        ObjDictPut(annot, key::MK, ObjCopyToDoc(ObjGetDoc(annot), WidgetFindMK(widget), Sharing::Share));
    }
    WidgetMakeAp(widget, kNoAtom, kNoAtom, {});
}

}  // namespace folivo::forms
