#include "plugin/fields/appearance/forms_api.h"

#include "plugin/fields/appearance/borders.h"
#include "plugin/fields/appearance/button_layout.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/text_layout.h"
#include "plugin/fields/appearance/xobject.h"

namespace folivo::forms {

AppearCtx* FormsApiAppearNew(const FixedRect& rect, int32_t rotation) {
    return new AppearCtx{AppearNew(rect, rotation)};
}

void FormsApiAppearFree(AppearCtx* ctx) { delete ctx; }

ObjHandle FormsApiAppearToForm(ObjDoc doc, AppearCtx* ctx) { return ctx ? AppearMakeXObject(doc, *ctx) : ObjHandle{}; }

void FormsApiAppearDrawBox(AppearCtx* ctx, const BorderRecord& border, const ColorValue& borderColor,
                           const ColorValue& background, bool down) {
    if (ctx) AppearBorderRect(*ctx, {border, borderColor, background, down});
}

void AppearEmitText(AppearCtx* ctx, bool multiline, bool wrap, const BorderRecord& border, TextState& state,
                    TextStr* text, Fixed smallest, Fixed largest) {
    if (!ctx || !text) return;
    const Fixed inset = BorderInset(border);
    AppearClipBegin(*ctx, inset);
    if (multiline) {
        SizeLimits limits;
        if (smallest >= 0_fx) limits.smallest = smallest;
        if (largest >= 0_fx) limits.largest = largest;
        AppearMultiline(*ctx, Wrap{wrap}, inset, state, AppearPdfText(*text), limits);
    } else {
        *text = WithoutLineFeeds(*text);
        AppearTextLine(*ctx, inset, state, AppearPdfText(*text));
    }
    AppearClipEnd(*ctx);
}

void FormsApiAppearText(AppearCtx* ctx, bool multiline, bool wrap, const BorderRecord& border, TextState& state,
                        TextStr* text) {
    AppearEmitText(ctx, multiline, wrap, border, state, text, Fixed::Min(), Fixed::Min());
}

void AppearLayoutText(AppearCtx* ctx, int32_t captionPosition, ObjHandle icon, const BorderRecord& border,
                      const TextState& state, const TextStr* caption) {
    if (!ctx || !caption) return;
    const Fixed inset = BorderInset(border);
    AppearClipBegin(*ctx, inset);
    AppearButton(*ctx, inset, state,
                 {.caption = AppearPdfText(*caption), .icon = icon, .position = CaptionPosition{captionPosition}});
    AppearClipEnd(*ctx);
}

}  // namespace folivo::forms
