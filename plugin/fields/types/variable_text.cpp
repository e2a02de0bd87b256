#include "plugin/fields/types/variable_text.h"

#include <algorithm>

#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/fields/appearance/borders.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/text_layout.h"
#include "plugin/fields/appearance/xobject.h"

namespace folivo::forms {
namespace {

ObjHandle MakeAppearance(ModelAnnot widget, FieldNode field, const TextPainter& paint) {
    AppearCtx ctx = AppearNew(WidgetGetDesignRect(widget), WidgetGetRotation(widget));
    const ObjHandle existing = WidgetBackgroundAppearance(widget, ctx);
    const bool fresh = !ObjIsStream(existing);
    const TextState state = TextStateReadForField(field);
    ctx.defaultResources = FieldGetInheritable(field, Attr::DR);
    if (!fresh) ctx.keptResources = ObjDictFind(ObjStreamGetDict(existing), key::Resources);

    if (paint) {
        const Fixed inset = BorderInset(WidgetBorder(widget));
        AppearMarkedBegin(ctx, key::Tx);
        if (fresh) AppearClipBegin(ctx, inset);
        paint(ctx, field, inset, state);
        if (fresh) AppearClipEnd(ctx);
        AppearMarkedEnd(ctx);
    }
    const ObjHandle merged = fresh ? ObjHandle{} : AppearTextField(existing, ctx);
    return ObjIsNull(merged) ? AppearMakeXObject(FieldNodeGetObjDoc(field), ctx) : merged;
}

}  // namespace

void BuildVariableText(ModelAnnot widget, const TextPainter& paint) {
    const FieldNode field = FieldNodeFromAnnot(widget);
    const ObjHandle appearance = FieldNodeIsValid(field) ? MakeAppearance(widget, field, paint) : ObjHandle{};
    WidgetMakeAp(widget, key::D, kNoAtom, {});
    WidgetMakeAp(widget, key::R, kNoAtom, {});
    WidgetStoreAppearance(widget, kNoAtom, appearance);
}

void PaintTextLine(AppearCtx& ctx, Fixed inset, TextState state, const TextStr& text) {
    state.fontSize = std::max(state.fontSize, 0_fx);
    AppearTextLine(ctx, inset, state, AppearPdfText(text));
}

}  // namespace folivo::forms
