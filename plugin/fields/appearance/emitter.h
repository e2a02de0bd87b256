// Writing content-stream operators into an appearance context.
#pragma once

#include <initializer_list>
#include <string_view>
#include <variant>

#include "plugin/core/base/color.h"
#include "plugin/fields/appearance/context.h"

namespace folivo::forms {

/// Numbers in content streams and default appearance strings have at most this many decimals.
inline constexpr int32_t kContentDecimals = 4;

using Operand = std::variant<Fixed, int32_t, bool, Atom, std::string_view>;

/// Appends one operator line. Each conversion in `format` takes the next operand:
///
///     %f  a Fixed          %n  an Atom, as a name
///     %d  an int32_t       %s  bytes, as a literal string
///     %b  a bool           %c  bytes, as they are
///
/// A "%" before any other byte gives that byte.
void AppearEmit(AppearCtx& ctx, std::string_view format, std::initializer_list<Operand> operands = {});

/// What stands between the parentheses of a literal string. UTF-16 loses its mark: a composite font takes bare codes.
std::string LiteralStringEscape(std::string_view text);

/// Sets the colour, a neutral RGB one as gray. Writes nothing for no colour.
void AppearSetColor(AppearCtx& ctx, const ColorValue& color, Paint paint);

/// A rectangle path, ended by the operator `op`.
void AppearRect(AppearCtx& ctx, const FixedRect& rect, std::string_view op);

/// A circle path, ended by the operator `op`, in a graphics state of its own.
void AppearCircle(AppearCtx& ctx, FixedPoint centre, Fixed radius, std::string_view op);

/// Continues a path at (radius, 0) by half a turn anticlockwise about the origin. `op` may be empty.
void AppearHalfTurn(AppearCtx& ctx, Fixed radius, std::string_view op);

/// Saves the graphics state and clips to the box less `inset` on every side.
void AppearClipBegin(AppearCtx& ctx, Fixed inset);
/// Restores the graphics state.
void AppearClipEnd(AppearCtx& ctx);

/// Begins a marked-content section.
void AppearMarkedBegin(AppearCtx& ctx, Atom tag);
/// Ends the open marked-content section.
void AppearMarkedEnd(AppearCtx& ctx);

}  // namespace folivo::forms
