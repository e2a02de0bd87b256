/*
 * Reads a default appearance string into a TextState and writes a TextState out as operators.
 * Reading splits the string at white space and passes over the tokens once, keeping colour
 * operands until their operator comes. Writing checks the state first and tidies the colours of a
 * copy. Both directions use the same table of spacing operators and the same defaults, so a value
 * left out in writing reads back unchanged.
 */
#include "plugin/fields/appearance/text_state.h"

#include <algorithm>
#include <span>
#include <vector>

#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/resource_fonts.h"

namespace folivo::forms {
namespace {

struct NumberOperator {
    std::string_view name;
    // A pointer to member, so that the parser can set and the writer can read the value through
    // the same entry.
    Fixed TextState::*value;
};
/// In the order in which they are written.
constexpr NumberOperator kSpacingOperators[] = {
    {"Tc", &TextState::charSpacing}, {"Tw", &TextState::wordSpacing}, {"Tz", &TextState::horizontalScaling},
    {"TL", &TextState::leading},     {"Ts", &TextState::rise},
};

struct ColorOperator {
    std::string_view name;
    ColorSpace space;
    ColorValue TextState::*color;
};
// Each name has a first letter of its own, counting case, which lets TakeColorToken pick the entry
// by that letter alone.
constexpr ColorOperator kColorOperators[] = {
    {"G", ColorSpace::Gray, &TextState::strokeColor}, {"g", ColorSpace::Gray, &TextState::fillColor},
    {"RG", ColorSpace::Rgb, &TextState::strokeColor}, {"rg", ColorSpace::Rgb, &TextState::fillColor},
    {"K", ColorSpace::Cmyk, &TextState::strokeColor}, {"k", ColorSpace::Cmyk, &TextState::fillColor},
};

std::vector<std::string_view> SplitAtWhiteSpace(std::string_view text) {
    std::vector<std::string_view> tokens;
    for (auto at = text.begin(); at != text.end();) {
        const auto end = std::find_if(at, text.end(), CharIsSpace);
        // White space at the start gives an empty first token, which the parser passes over as
        // neither operand nor operator.
        tokens.emplace_back(at, end);
        at = std::find_if_not(end, text.end(), CharIsSpace);
    }
    return tokens;
}

class Parser {
public:
    TextState Parse(std::span<const std::string_view> tokens) {
        // In "/Helv 12 Tf 0 g" the name is taken because Tf stands two tokens on, 12 is taken with
        // the Tf after it, 0 is kept as a colour operand, and g makes it the fill colour.
        for (size_t k = 0; k < tokens.size(); ++k) {
            // Gives an empty text past the end, so the tests below need no bounds check.
            const auto ahead = [&](size_t by) { return k + by < tokens.size() ? tokens[k + by] : ""; };
            if (tokens[k].starts_with('/') && ahead(2) == "Tf") {
                state_.fontResource = CoreAtomFromString(tokens[k].substr(1));
            } else if (ahead(1).starts_with('T')) {
                TakeTextOperator(ahead(1), SupTextToFixed(tokens[k]));
                ++k;
            } else {
                TakeColorToken(tokens[k]);
            }
        }
        // A size is the one thing that the string must give; whatever else is missing keeps its
        // default.
        if (!hasSize_) Raise(kErrBadDefaultAppearance);
        return state_;
    }

private:
    void TakeTextOperator(std::string_view name, Fixed operand) {
        // Operators are matched by prefix, so one with more characters run onto it still counts.
        if (name.starts_with("Tf")) {
            state_.fontSize = operand;
            hasSize_ = true;
        }
        // The range is not checked here; TextStateIsValid refuses a mode beyond Invisible.
        if (name.starts_with("Tr")) state_.renderMode = static_cast<RenderMode>(operand.Floor());
        for (const NumberOperator& op : kSpacingOperators) {
            if (name.starts_with(op.name)) state_.*op.value = operand;
        }
    }

    /// Only numbers from 0 to 1 count as operands, and they are known by their first character.
    void TakeColorToken(std::string_view token) {
        if (token.starts_with('.') || token.starts_with('0') || token.starts_with('1')) {
            // Raises before an operand could be written past the end of the array.
            if (operandCount_ == std::size(color_.c)) Raise(kErrBadDefaultAppearance);
            color_.c[operandCount_++] = token.starts_with('1') ? 1_fx : SupTextToFixed(token);
            return;
        }
        for (const ColorOperator& op : kColorOperators) {
            if (!token.starts_with(op.name.front())) continue;
            // Set before the count is checked, because the number of components depends on the
            // space: "0 0 rg" raises, as RGB needs three.
            color_.space = op.space;
            if (!token.starts_with(op.name) || operandCount_ != ColorComponents(color_).size()) {
                Raise(kErrBadDefaultAppearance);
            }
            state_.*op.color = std::exchange(color_, {});
            operandCount_ = 0;
        }
    }

    TextState state_ = TextStateDefault();
    bool hasSize_ = false;
    ColorValue color_;
    size_t operandCount_ = 0;
};

}  // namespace

bool TextStateIsValid(const TextState& state) {
    // A size of 0 is valid, since it stands for an automatic one.
    return state.quadding <= Quadding::Right && state.renderMode <= RenderMode::Invisible && state.baseFont &&
           state.fontSize >= 0_fx;
}

TextState TextStateParseDA(ObjHandle string) {
    return Parser{}.Parse(SplitAtWhiteSpace(StrTerminated(ObjGetString(string))));
}

void TextStateFixColors(TextState& state) {
    const auto fix = [&](ColorValue& color, RenderMode unusedIn) {
        const bool unused = state.renderMode == unusedIn || state.renderMode == RenderMode::Invisible;
        // A colour that the render mode does not paint becomes black, and black in RGB becomes
        // black in gray, so that equal looks give equal operators.
        if (unused || (color.space == ColorSpace::Rgb && ColorIsZero(color))) color = ColorGray(0_fx);
    };
    fix(state.fillColor, RenderMode::Stroke);
    fix(state.strokeColor, RenderMode::Fill);
}

std::string TextStateWriteOps(const TextState& given) {
    if (!TextStateIsValid(given)) Raise(kErrBadArgument);
    TextState state = given;
    TextStateFixColors(state);
    std::string ops = "/";
    ops.append(CoreAtomToString(FontResName({state.baseFont, state.fontResource}))).append(" ");
    const auto write = [&](Fixed operand, std::string_view name) {
        ops.append(SupFixedToText(operand, kContentDecimals).view()).append(" ").append(name).append(" ");
    };
    write(state.fontSize, "Tf");
    const TextState defaults = TextStateDefault();
    for (const NumberOperator& op : kSpacingOperators) {
        // Left out when it equals the default from which the parser also starts.
        if (state.*op.value != defaults.*op.value) write(state.*op.value, op.name);
    }
    // Filling is the initial mode of a text object's state in PDF, so it needs neither Tr nor a
    // stroke colour.
    if (state.renderMode != RenderMode::Fill) {
        write(Fixed::FromInt(static_cast<int32_t>(state.renderMode)), "Tr");
        ops += ColorWriteOperator(state.strokeColor, Paint::Stroke);
    }
    if (state.renderMode != RenderMode::Stroke) ops += ColorWriteOperator(state.fillColor, Paint::Fill);
    return ops;
}

}  // namespace folivo::forms
