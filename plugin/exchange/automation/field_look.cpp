// The members of "Field" for its colours, border and text.
#include "plugin/core/base/color.h"
#include "plugin/core/base/rows.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/exchange/automation/field_access.h"
#include "plugin/fields/types/text_field.h"
#include "plugin/script/engine/conversions.h"

namespace folivo::forms::field_members {
namespace {

template <class Value>
void SetInTextState(FieldNode node, Value TextState::*member, const Value& value) {
    TextState state = TextStateGetForField(node);
    state.*member = value;
    TextStateSetForField(node, &state);
    RefreshWidgets(node);
}

}  // namespace

ColorValue ColorValueFromArgs(const Bstr& space, const std::array<float, 4>& components) {
    ColorValue color{ColorSpaceFromName(BstrToAnsi(space))};
    std::ranges::transform(components, color.c, FloatToFixed);
    return color;
}

void SetBorderColor(FieldNode node, const ColorValue& color) { FieldSetBoxColor(node, Paint::Stroke, color); }
void SetBackgroundColor(FieldNode node, const ColorValue& color) { FieldSetBoxColor(node, Paint::Fill, color); }

void SetForegroundColor(FieldNode node, const ColorValue& color) {
    Require(!ColorIsNone(color), HResult::InvalidArg);
    SetInTextState(node, &TextState::fillColor, color);
}

int16_t GetBorderWidth(FieldNode node) { return static_cast<int16_t>(WidgetBorder(RequireFirstWidget(node)).width); }
void SetBorderWidth(FieldNode node, int16_t width) { FieldSetBorderWidth(node, width); }

Bstr GetBorderStyle(FieldNode node) {
    return WordToBstr(kBorderStyles[static_cast<size_t>(WidgetBorder(RequireFirstWidget(node)).style)]);
}

void SetBorderStyle(FieldNode node, const Bstr& name) {
    FieldSetBorderStyle(node, static_cast<BorderStyle>(RequireNamed(kBorderStyles, name) - kBorderStyles));
}

Bstr GetAlignment(FieldNode node) {
    RequireKind(FieldNodeGetType(node) == key::Tx);
    WidgetRecord record = TextFieldGetProps(RequireFirstWidget(node));
    return WordToBstr(RowOrFirst(kAlignments, static_cast<int64_t>(RequirePart<TextFieldProps>(record).alignment)));
}

void SetAlignment(FieldNode node, const Bstr& name) {
    ChangeTextProps(node, [&](TextFieldProps& text) {
        text.alignment = static_cast<Quadding>(RequireNamed(kAlignments, name) - kAlignments);
    });
}

Bstr GetTextFont(FieldNode node) {
    return TextStrToBstr({CoreAtomToString(TextStateGetForField(node).baseFont), Encoding::Host});
}

void SetTextFont(FieldNode node, const Bstr& name) {
    SetInTextState(node, &TextState::baseFont, CoreAtomFromString(BstrToAnsi(name)));
}

int16_t GetTextSize(FieldNode node) { return static_cast<int16_t>(TextStateGetForField(node).fontSize.Round()); }
void SetTextSize(FieldNode node, int16_t size) { SetInTextState(node, &TextState::fontSize, Fixed::FromInt(size)); }

}  // namespace folivo::forms::field_members
