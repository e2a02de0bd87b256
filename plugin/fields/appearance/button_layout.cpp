#include "plugin/fields/appearance/button_layout.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/text_layout.h"

namespace folivo::forms {
namespace {

Fixed SymbolHeight(std::string_view symbol, Fixed size) {
    const Fixed thousandths = symbol.starts_with('8') ? 718_fx : symbol.starts_with('n') ? 692_fx : 719_fx;
    return SupFixedMul(SupFixedDiv(thousandths, 1000_fx), size);
}

struct Placement {
    std::optional<FixedRect> iconArea;
    /// The lower left corner of the caption's line.
    std::optional<FixedPoint> caption;
};

/// Shares `area` between a caption of that width and height and the icon, with `gap` between them.
Placement Place(CaptionPosition position, const FixedRect& area, Fixed width, Fixed height, Fixed gap) {
    const auto [left, top, right, bottom] = area;
    const Fixed x = left + (area.width() - width) / 2, y = bottom + (area.height() - height) / 2;
    const auto both = [](const FixedRect& icon, Fixed x, Fixed y) { return Placement{icon, FixedPoint{x, y}}; };
    switch (position) {
        case CaptionPosition::CaptionOnly: return {.caption = FixedPoint{x, y}};
        case CaptionPosition::IconOnly: return {.iconArea = area};
        case CaptionPosition::Below: return both({left, top, right, bottom + height + gap}, x, bottom);
        case CaptionPosition::Above: return both({left, top - height - gap, right, bottom}, x, top - height);
        case CaptionPosition::Right: return both({left, top, right - width - gap, bottom}, right - width, y);
        case CaptionPosition::Left: return both({left + width + gap, top, right, bottom}, left, y);
        case CaptionPosition::Overlaid: return both(area, x, y);
    }
    return {};
}

bool HasArea(const FixedRect& rect) { return rect.width() > 0_fx && rect.height() > 0_fx; }

void DrawIcon(AppearCtx& ctx, const ButtonFace& face, const FixedRect& area) {
    const FixedRect bounds = FormGetBBox(ObjStreamGetDict(face.icon));
    if (!HasArea(area) || !HasArea(bounds)) return;
    const Matrix m = AppearIconFitMatrix(face.fit, area, bounds);
    AppearEmit(ctx, "q");
    AppearRect(ctx, area, "W n");
    AppearEmit(ctx, "%f %f %f %f %f %f cm /FRM Do Q", m.a, m.b, m.c, m.d, m.h, m.v);
    ctx.icon = face.icon;
}

/// Whether an icon that is `ratio` times too small, or too big for a ratio below 1, is to be scaled.
bool WantsScaling(Atom when, Fixed ratio) {
    return when == key::A || (when == key::B && ratio < 1_fx) || (when == key::S && ratio > 1_fx);
}

}  // namespace

void AppearButton(AppearCtx& ctx, Fixed inset, TextState state, const ButtonFace& face) {
    const bool hasIcon = ObjIsStream(face.icon);
    if (!hasIcon && face.caption.empty()) return;
    if (state.fontSize == 0_fx) state.fontSize = AppearFitToBox(ctx, inset, state, face.caption);

    const FontState font = AppearGetFont(ctx, state);
    const std::string caption = AppearEncodeText(font, face.caption);
    const Fixed height = face.symbol ? SymbolHeight(caption, state.fontSize) : font.lineHeight();
    const FixedRect area = RectInset(ctx.box, inset * 2, inset * 2);
    const Placement placement = Place(face.position, area, AppearStringWidth(font, caption), height, inset);

    if (hasIcon && placement.iconArea) DrawIcon(ctx, face, *placement.iconArea);
    if (placement.caption && !face.caption.empty() && !ColorIsNone(state.fillColor)) {
        AppearTextBegin(ctx, state, {placement.caption->x, placement.caption->y - font.descent()});
        AppearShowText(ctx, font, caption);
        AppearEmit(ctx, "ET");
    }
}

Matrix AppearIconFitMatrix(const IconFitRecord& fit, const FixedRect& area, const FixedRect& icon) {
    const Fixed ratioX = SupFixedDiv(area.width(), icon.width()), ratioY = SupFixedDiv(area.height(), icon.height());
    const auto place = [&](Fixed ratio, Fixed ownRatio, Fixed room, Fixed extent) {
        const Fixed scale = WantsScaling(fit.scaleWhen, ratio) ? ratio : 1_fx;
        return std::pair{scale, scale == ownRatio ? 0_fx : room - SupFixedMul(scale, extent)};
    };
    // In proportion, the tighter direction decides for both.
    const bool proportional = fit.scaleHow == key::P;
    const Fixed tighter = std::min(ratioX, ratioY);
    const auto [scaleX, freeX] = place(proportional ? tighter : ratioX, ratioX, area.width(), icon.width());
    const auto [scaleY, freeY] = place(proportional ? tighter : ratioY, ratioY, area.height(), icon.height());
    return {.a = scaleX,
            .d = scaleY,
            .h = area.left - SupFixedMul(scaleX, icon.left) + SupFixedMul(fit.x, freeX),
            .v = area.bottom - SupFixedMul(scaleY, icon.bottom) + SupFixedMul(fit.y, freeY)};
}

}  // namespace folivo::forms
