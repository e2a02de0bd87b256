#include "plugin/fields/appearance/borders.h"

#include <algorithm>
#include <optional>

#include "plugin/core/base/geometry.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/appearance/emitter.h"

namespace folivo::forms {
namespace {

constexpr ColorValue kBlack = ColorGray(0_fx);
constexpr ColorValue kWhite = ColorGray(1_fx);
constexpr ColorValue kLightGray = ColorGray(Fixed::FromRaw(0xC0C0));
constexpr ColorValue kDarkGray = ColorGray(Fixed::FromRaw(0x8080));
constexpr Fixed kShadeStep = Fixed::FromRaw(0x4040);

bool HasBevel(BorderStyle style) { return style == BorderStyle::Beveled || style == BorderStyle::Inset; }

/// The darker form of a background.
ColorValue Shade(ColorValue color) {
    if (ColorIsNone(color)) return kLightGray;
    if (color.space == ColorSpace::Cmyk) {
        color.c[3] = std::clamp(color.c[3] + kShadeStep, 0_fx, 1_fx);
    } else {
        for (Fixed& component : color.c) component = std::clamp(component - kShadeStep, 0_fx, 1_fx);
    }
    return color;
}

struct Palette {
    ColorValue background;
    ColorValue upperLeft = kNoColor;
    ColorValue lowerRight = kNoColor;
};

std::optional<Palette> ChoosePalette(const Frame& frame, BorderStyle style) {
    const ColorValue& plain = frame.background;
    const ColorValue shade = Shade(plain);
    switch (style) {
        case BorderStyle::Solid:
        case BorderStyle::Dashed: return Palette{frame.pressed && !ColorIsNone(plain) ? shade : plain};
        case BorderStyle::Beveled: return frame.pressed ? Palette{plain, shade, kWhite} : Palette{plain, kWhite, shade};
        case BorderStyle::Inset:
            return frame.pressed ? Palette{shade, kBlack, kWhite} : Palette{plain, kDarkGray, kLightGray};
        case BorderStyle::Underline: return Palette{plain};
    }
    return std::nullopt;
}

/// Sets the colour, and answers whether there is one to draw with.
bool UseColor(AppearCtx& ctx, const ColorValue& color, Paint paint) {
    AppearSetColor(ctx, color, paint);
    return !ColorIsNone(color);
}

void SetPen(AppearCtx& ctx, Fixed width, BorderStyle style) {
    AppearEmit(ctx, "%f w", width);
    if (style == BorderStyle::Dashed) AppearEmit(ctx, "[3] 0 d");
}

/// The band along two sides of `outer`, as far in as `inner`: from the lower left corner over the upper left.
void BevelBand(AppearCtx& ctx, const FixedRect& outer, const FixedRect& inner) {
    AppearEmit(ctx, "%f %f m %f %f l %f %f l %f %f l %f %f l %f %f l f", outer.left, outer.bottom, outer.left,
               outer.top, outer.right, outer.top,  //
               inner.right, inner.top, inner.left, inner.top, inner.left, inner.bottom);
}

FixedRect Opposite(const FixedRect& rect) { return {rect.right, rect.bottom, rect.left, rect.top}; }

/// The upper left half of a circle; the lower right half for a negative radius.
void BevelArc(AppearCtx& ctx, FixedPoint centre, Fixed radius) {
    AppearEmit(ctx, "q 0.7071 0.7071 -0.7071 0.7071 %f %f cm", centre.x, centre.y);
    AppearEmit(ctx, "%f 0 m", radius);
    AppearHalfTurn(ctx, radius, "S");
    AppearEmit(ctx, "Q");
}

}  // namespace

int32_t BorderFactor(BorderStyle style) { return HasBevel(style) ? 2 : 1; }

Fixed BorderInset(const BorderRecord& border) { return Fixed::FromInt(border.width) * BorderFactor(border.style); }

void AppearBorderRect(AppearCtx& ctx, const Frame& frame) {
    const BorderStyle style = frame.border.style;
    const std::optional<Palette> palette = ChoosePalette(frame, style);
    if (!palette) return;
    const FixedRect& box = ctx.box;
    const Fixed width = Fixed::FromInt(frame.border.width);

    if (UseColor(ctx, palette->background, Paint::Fill)) AppearRect(ctx, box, "f");
    if (UseColor(ctx, frame.borderColor, Paint::Stroke)) {
        SetPen(ctx, width, style);
        if (style == BorderStyle::Underline) {
            AppearEmit(ctx, "%f %f m %f %f l s", box.left, width / 2, box.right, width / 2);
        } else {
            AppearRect(ctx, RectInset(box, width / 2, width / 2), "s");
        }
    }
    const FixedRect outer = RectInset(box, width, width), inner = RectInset(outer, width, width);
    if (UseColor(ctx, palette->upperLeft, Paint::Fill)) BevelBand(ctx, outer, inner);
    if (UseColor(ctx, palette->lowerRight, Paint::Fill)) BevelBand(ctx, Opposite(outer), Opposite(inner));
}

void AppearBorderRect(AppearCtx& ctx, const BorderRecord& border, const ColorValue& borderColor,
                      const ColorValue& background, bool pressed) {
    AppearBorderRect(ctx, {border, borderColor, background, pressed});
}

void AppearBorderRound(AppearCtx& ctx, const Frame& frame) {
    const BorderStyle style = frame.border.style == BorderStyle::Underline ? BorderStyle::Solid : frame.border.style;
    const std::optional<Palette> palette = ChoosePalette(frame, style);
    if (!palette) return;
    const FixedPoint centre{ctx.box.width() / 2, ctx.box.height() / 2};
    const Fixed radius = std::min(centre.x, centre.y);
    const Fixed width = Fixed::FromInt(frame.border.width);

    if (UseColor(ctx, palette->background, Paint::Fill)) AppearCircle(ctx, centre, radius, "f");
    // The arcs of a bevel need the pen even where there is no border.
    if (HasBevel(style)) SetPen(ctx, width, style);
    if (UseColor(ctx, frame.borderColor, Paint::Stroke)) {
        if (!HasBevel(style)) SetPen(ctx, width, style);
        AppearCircle(ctx, centre, radius - width / 2, "s");
    }
    const Fixed bevelRadius = radius - width * 3 / 2;
    if (UseColor(ctx, palette->upperLeft, Paint::Stroke)) BevelArc(ctx, centre, bevelRadius);
    if (UseColor(ctx, palette->lowerRight, Paint::Stroke)) BevelArc(ctx, centre, -bevelRadius);
}

}  // namespace folivo::forms
