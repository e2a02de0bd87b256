// Writing content-stream operators into an appearance context.
#pragma once

#include <array>
#include <concepts>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <variant>

#include "plugin/core/base/color.h"
#include "plugin/fields/appearance/context.h"

namespace folivo::forms {

/// Numbers in content streams and default appearance strings have at most this many decimals.
inline constexpr int32_t kContentDecimals = 4;

using Operand = std::variant<Fixed, int32_t, bool, Atom, std::string_view>;

/// The bytes that follow "%" to take an operand; see AppearEmit.
inline constexpr std::string_view kAppearConversions = "bcdfns";

/// Not defined: a format that does not fit its operands calls it while it compiles, which is then an error.
void AppearFormatDoesNotFitItsOperands();

/// The conversion that takes an operand of that type.
template <class Type>
consteval char AppearConversionOf() {
    if constexpr (std::same_as<Type, Fixed>) return 'f';
    if constexpr (std::same_as<Type, int32_t>) return 'd';
    if constexpr (std::same_as<Type, bool>) return 'b';
    if constexpr (std::same_as<Type, Atom>) return 'n';
    if constexpr (std::convertible_to<const Type&, std::string_view>) return 's';
    return '?';
}

/// A format that has been checked, while the program compiled, against the types of its operands.
template <class... Operands>
class AppearFormat {
public:
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
    consteval AppearFormat(const Text& text) : text_(text) {  // NOLINT(google-explicit-constructor)
        constexpr std::array<char, sizeof...(Operands)> kTaken{AppearConversionOf<Operands>()...};
        size_t next = 0;
        for (size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] != '%' || ++i == text_.size()) continue;
            if (kAppearConversions.find(text_[i]) == std::string_view::npos) continue;
            const char conversion = text_[i] == 'c' ? 's' : text_[i];
            if (next == kTaken.size() || kTaken[next++] != conversion) AppearFormatDoesNotFitItsOperands();
        }
        if (next != kTaken.size()) AppearFormatDoesNotFitItsOperands();
    }

    std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

/// Bytes of any kind are a string_view.
template <class Type>
Operand AppearOperand(const Type& value) {
    if constexpr (AppearConversionOf<Type>() == 's') {
        return std::string_view{value};
    } else {
        return value;
    }
}

/// Appends a line whose format has been checked.
void AppearEmitLine(AppearCtx& ctx, std::string_view format, std::initializer_list<Operand> operands);

/// Appends one operator line. Each conversion in `format` takes the next operand:
///
///     %f  a Fixed          %n  an Atom, as a name
///     %d  an int32_t       %s  bytes, as a literal string
///     %b  a bool           %c  bytes, as they are
///
/// A "%" before any other byte gives that byte. An operand of another type, one too many or one too few does not
/// compile.
template <class... Operands>
void AppearEmit(AppearCtx& ctx, AppearFormat<std::type_identity_t<Operands>...> format, const Operands&... operands) {
    AppearEmitLine(ctx, format.text(), {AppearOperand(operands)...});
}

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
