#include "plugin/fields/appearance/context.h"

#include <utility>

#include "sdk/objects.h"

namespace folivo::forms {

AppearCtx AppearNew(const FixedRect& rect, int32_t rotation) {
    AppearCtx ctx;
    if (rotation == 90 || rotation == 180 || rotation == 270) ctx.rotation = rotation;
    ctx.box.right = rect.width().Abs();
    ctx.box.top = rect.height().Abs();
    if (AppearIsTurned(ctx)) std::swap(ctx.box.right, ctx.box.top);
    return ctx;
}

void AppearJoin(AppearCtx& target, const AppearCtx& source) {
    target.content.reserve(target.content.size() + 1 + source.content.size());
    if (!target.content.empty()) target.content += ' ';
    target.content += source.content;
    if (source.font) target.font = source.font;
    if (source.glyphs) target.glyphs = source.glyphs;
    if (ObjGetType(source.icon) != ObjType::Null) target.icon = source.icon;
}

Matrix AppearRotationMatrix(const AppearCtx& ctx) {
    const Fixed width = ctx.box.width(), height = ctx.box.height();
    switch (ctx.rotation) {
        case 90: return {0_fx, 1_fx, -1_fx, 0_fx, height, 0_fx};
        case 180: return {-1_fx, 0_fx, 0_fx, -1_fx, width, height};
        case 270: return {0_fx, -1_fx, 1_fx, 0_fx, 0_fx, width};
        default: return {};
    }
}

}  // namespace folivo::forms
