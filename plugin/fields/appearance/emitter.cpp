#include "plugin/fields/appearance/emitter.h"

#include "plugin/core/base/geometry.h"
#include "plugin/core/base/strings.h"

namespace folivo::forms {
namespace {

/// How far, in radii, the control points of a quarter circle lie from its ends.
constexpr Fixed kCircleControl = Fixed::FromRaw(0x8D64);

void AppendOctal(std::string& out, unsigned char byte) {
    out += '\\';
    for (const int shift : {6, 3, 0}) out += static_cast<char>('0' + (byte >> shift & 7));
}

void AppendOperand(std::string& out, char conversion, const Operand& operand) {
    switch (conversion) {
        case 'b': out += std::get<bool>(operand) ? "true" : "false"; break;
        case 'c': out += std::get<std::string_view>(operand); break;
        case 'd': out += std::to_string(std::get<int32_t>(operand)); break;
        case 'f': out += SupFixedToText(std::get<Fixed>(operand), kContentDecimals).view(); break;
        case 'n': out.append("/").append(CoreAtomToString(std::get<Atom>(operand))); break;
        case 's': out.append("(").append(LiteralStringEscape(std::get<std::string_view>(operand))).append(")"); break;
    }
}

}  // namespace

void AppearEmitLine(AppearCtx& ctx, std::string_view format, std::initializer_list<Operand> operands) {
    std::string& out = ctx.content;
    if (!out.empty()) out += ' ';
    const Operand* operand = operands.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const bool converts = format[i] == '%';
        if (converts && ++i == format.size()) break;
        if (converts && kAppearConversions.find(format[i]) != std::string_view::npos) {
            if (operand == operands.end()) Raise(kErrBadArgument);
            AppendOperand(out, format[i], *operand++);
        } else {
            out += format[i];
        }
    }
}

std::string LiteralStringEscape(std::string_view text) {
    constexpr std::string_view kDelimiters = "()\\[]";
    const bool utf16 = StrIsMarked(text);
    std::string escaped;
    for (const char c : StrTerminated(text).substr(utf16 ? kUtf16Mark.size() : 0)) {
        const auto byte = static_cast<unsigned char>(c);
        if (utf16 || byte < ' ' || byte > '~') {
            AppendOctal(escaped, byte);
            continue;
        }
        if (kDelimiters.find(c) != kDelimiters.npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void AppearSetColor(AppearCtx& ctx, const ColorValue& color, Paint paint) {
    if (ColorComponents(color).empty()) return;
    const auto& [space, c] = color;
    const bool neutral = space == ColorSpace::Rgb && c[0] == c[1] && c[1] == c[2];
    AppearEmit(ctx, "%c", StrTrim(ColorWriteOperator(neutral ? ColorGray(c[0]) : color, paint)));
}

void AppearRect(AppearCtx& ctx, const FixedRect& rect, std::string_view op) {
    AppearEmit(ctx, "%f %f %f %f re %c", rect.left, rect.bottom, rect.width(), rect.height(), op);
}

void AppearHalfTurn(AppearCtx& ctx, Fixed radius, std::string_view op) {
    const Fixed r = radius, k = SupFixedMul(kCircleControl, radius);
    AppearEmit(ctx, "%f %f %f %f 0 %f c", r, k, k, r, r);
    AppearEmit(ctx, "%f %f %f %f %f 0 c", -k, r, -r, k, -r);
    if (!op.empty()) AppearEmit(ctx, "%c", op);
}

void AppearCircle(AppearCtx& ctx, FixedPoint centre, Fixed radius, std::string_view op) {
    AppearEmit(ctx, "q 1 0 0 1 %f %f cm", centre.x, centre.y);
    AppearEmit(ctx, "%f 0 m", radius);
    AppearHalfTurn(ctx, radius, "");
    AppearHalfTurn(ctx, -radius, op);
    AppearEmit(ctx, "Q");
}

void AppearClipBegin(AppearCtx& ctx, Fixed inset) {
    const FixedRect inner = RectInset(ctx.box, inset, inset);
    AppearEmit(ctx, "q %f %f %f %f re W n", inner.left, inner.bottom, inner.width().Abs(), inner.height().Abs());
}

void AppearClipEnd(AppearCtx& ctx) { AppearEmit(ctx, "Q"); }

void AppearMarkedBegin(AppearCtx& ctx, Atom tag) { AppearEmit(ctx, "%n BMC", tag); }

void AppearMarkedEnd(AppearCtx& ctx) { AppearEmit(ctx, "EMC"); }

}  // namespace folivo::forms
