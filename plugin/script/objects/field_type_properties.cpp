// The Field properties that live in the type part of a widget's record: a Read and a Change for each kind of part.
#include <algorithm>

#include "plugin/core/base/rows.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/options.h"
#include "plugin/fields/types/captions.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/field_members.h"
#include "plugin/script/objects/property_names.h"

namespace folivo::forms {
namespace {

using js::Value;
using enum TypeProperty;

/// Scripts know these by their positions.
constexpr const Atom* kScaleWhen[] = {&key::A, &key::N, &key::B, &key::S};
// The order is what scripts rely on, and it differs between the tables: key::A is 1 here but 0 in
// kScaleWhen. The rows are addresses, so the atoms are read only when a property is used.
constexpr const Atom* kScaleHow[] = {&key::P, &key::A};

// An atom that is not in the table reads as 0, just like the first row.
int32_t PositionOf(std::span<const Atom* const> atoms, Atom atom) {
    const auto found = std::ranges::find(atoms, atom, [](const Atom* known) { return *known; });
    return found == atoms.end() ? 0 : static_cast<int32_t>(found - atoms.begin());
}

/// Answers whether the member has changed.
template <class Member>
bool Assign(Member& member, const std::type_identity_t<Member>& value) {
    // The exchange stores the new value and yields the old one for the comparison. SetOnWidget
    // writes the record only when the answer is true, so assigning an equal value costs no write.
    return std::exchange(member, value) != value;
}

/// A value that these properties refuse is reported, but the script goes on.
bool Refuse() {
    // The false makes SetOnWidget stop before it writes, as if nothing had changed.
    js::Report(js::Error::CannotSet);
    return false;
}

std::optional<int32_t> IntegerUpTo(const Value& value, int32_t last) {
    const auto number = value.tryInteger();
    // An empty optional compares as less than any number, so a value that is no integer fails the
    // first test and gives nullopt, like one out of range.
    return number >= 0 && number <= last ? number : std::nullopt;
}

bool AssignByPosition(Atom& member, std::span<const Atom* const> atoms, const Value& value) {
    const auto position = value.tryInteger();
    // A value that is no integer is ignored silently; only an integer outside the table is
    // reported.
    if (!position) return false;
    return *position >= 0 && *position < std::ssize(atoms) ? Assign(member, *atoms[*position]) : Refuse();
}

// The inverse of AssignPercent: 25 is stored as a share of 0.25 and read back as 25. Rounding
// makes up for a share that is not stored exactly.
int32_t Percent(Fixed share) { return (share * 100).Round(); }

bool AssignPercent(Fixed& share, const Value& value) {
    const auto percent = IntegerUpTo(value, 100);
    // The divisor is a double because an integer division would turn each percentage below 100
    // into 0.
    return percent ? Assign(share, Fixed::FromDouble(*percent / 100.0)) : Refuse();
}

// Reads the attribute from the field tree, where a parent may supply it, and not from the widget's
// record. That is why the Read functions take the widget as well as the part.
Value StoredDefault(FieldNode widget) { return FieldValueText(FieldGetInheritable(widget, Attr::DV)); }

// Text fields

Value Read(const TextFieldProps& text, FieldNode widget, TypeProperty property) {
    switch (property) {
        case DefaultValue: return StoredDefault(widget);
        case Alignment: return RowOrFirst(kAlignments, static_cast<int64_t>(text.alignment));
        case Multiline: return text.multiline;
        case CharLimit: return text.maxLen;
        case Password: return text.password;
        default: return {};
    }
}

bool Change(TextFieldProps& text, FieldNode, TypeProperty property, const Value& value) {
    switch (property) {
        case DefaultValue: return Assign(text.defaultValue, std::string{PdfTextOf(value).bytes()});
        case Alignment: {
            const auto* name = FindRow(kAlignments, value.text(), std::identity{});
            // The row's distance from the start of the table is the Quadding, so "right" gives 2.
            // An unknown name changes nothing and is not reported.
            return name && Assign(text.alignment, static_cast<Quadding>(name - kAlignments));
        }
        case CharLimit: {
            const auto limit = value.tryInteger();
            return limit ? Assign(text.maxLen, static_cast<int16_t>(*limit)) : Refuse();
        }
        default: return false;
    }
}

// Push buttons

Value Read(const ButtonProps& button, FieldNode, TypeProperty property) {
    switch (property) {
        case Highlight: {
            // A lambda, because `mode` is a reference and C++ has no pointers to reference
            // members. The name column in Change needs none.
            const auto* row = FindRow(kHighlightModes, button.highlight, [](const auto& known) { return known.mode; });
            // A mode without a row reads as `undefined`.
            return row ? row->name : Value{};
        }
        case ButtonPosition: return button.captionPosition;
        case ButtonScaleWhen: return PositionOf(kScaleWhen, button.iconFit.scaleWhen);
        case ButtonScaleHow: return PositionOf(kScaleHow, button.iconFit.scaleHow);
        case ButtonAlignX: return Percent(button.iconFit.x);
        case ButtonAlignY: return Percent(button.iconFit.y);
        default: return {};
    }
}

bool Change(ButtonProps& button, FieldNode, TypeProperty property, const Value& value) {
    switch (property) {
        case Highlight: {
            const auto* row = FindRow(kHighlightModes, value.text(), &HighlightMode::name);
            return row ? Assign(button.highlight, row->mode) : Refuse();
        }
        case ButtonPosition: {
            // Accepts 0 to 6; a 7, a negative number or a value that is no integer is refused with
            // a report.
            const auto position = IntegerUpTo(value, kLastCaptionPosition);
            return position ? Assign(button.captionPosition, *position) : Refuse();
        }
        case ButtonScaleWhen: return AssignByPosition(button.iconFit.scaleWhen, kScaleWhen, value);
        case ButtonScaleHow: return AssignByPosition(button.iconFit.scaleHow, kScaleHow, value);
        case ButtonAlignX: return AssignPercent(button.iconFit.x, value);
        case ButtonAlignY: return AssignPercent(button.iconFit.y, value);
        default: return false;
    }
}

// Check boxes and radio buttons

Value Read(const CheckProps& check, FieldNode widget, TypeProperty property) {
    switch (property) {
        case DefaultValue: return StoredDefault(widget);
        case Style: {
            // The record holds the caption, not the style's name, so the name is looked up from
            // it. A caption that belongs to no style reads as an empty text.
            const CheckStyle* style = FindRow(kCheckStyles, check.caption, &CheckStyle::caption);
            return style ? style->name : "";
        }
        default: return {};
    }
}

bool Change(CheckProps& check, FieldNode, TypeProperty property, const Value& value) {
    switch (property) {
        // Each widget compares the value with its own on state. Setting "b" on a group therefore
        // makes the widget whose state is "b" checked by default, and the others unchecked.
        case DefaultValue: return Assign(check.defaultChecked, StateNameOf(value) == check.onState);
        case Style: {
            const CheckStyle* style = FindRow(kCheckStyles, value.text(), &CheckStyle::name);
            return style && Assign(check.caption, std::string{style->caption});
        }
        default: return false;
    }
}

// Combo boxes and list boxes

bool IsCombo(FieldNode widget) { return FieldNodeGetKind(widget) == key::ComboBox; }

Value Read(const ChoiceProps& choice, FieldNode widget, TypeProperty property) {
    // The cast turns a negative index into a huge one, so the single comparison below covers
    // negative indices, those past the end and an empty list. They all read as an empty text.
    const auto defaultIndex = static_cast<size_t>(choice.defaultIndex);
    switch (property) {
        case DefaultValue:
            return TextStr{defaultIndex < choice.options.size() ? choice.options[defaultIndex].item : "",
                           Encoding::PdfText};
        case Editable: return IsCombo(widget) ? choice.edit : Value{};
        default: return {};
    }
}

bool Change(ChoiceProps& choice, FieldNode widget, TypeProperty property, const Value& value) {
    switch (property) {
        case DefaultValue: return Assign(choice.defaultIndex, OptListFind(choice.options, PdfTextOf(value).bytes(), 0));
        // For a list box the `&&` stops before the value is even converted, and the record stays
        // as it is.
        case Editable: return IsCombo(widget) && Assign(choice.edit, value.boolean());
        default: return false;
    }
}

// Any other type

Value Read(std::monostate, FieldNode, TypeProperty) { js::Fail(); }
// std::visit needs an overload for each alternative, including a record without a type part. These
// two fail instead of ignoring the property as the default cases do.
bool Change(std::monostate, FieldNode, TypeProperty, const Value&) { js::Fail(); }

void SetOnWidget(FieldNode widget, TypeProperty property, const Value& value) {
    // Optional, so that a text field's record can be opened inside Try and still be used after it.
    std::optional<WidgetProps> props;
    if (FieldNodeGetKind(widget) != key::Text) {
        props.emplace(widget);
    } else if (Try([&] { props.emplace(widget); })) {
        // A text widget whose record cannot be opened is reported and skipped, and the walk goes
        // on to the next widget. For the other kinds the failure leaves this function.
        return js::Report(js::Error::OperationFailed);
    }
    // Ends here for a property that the type lacks, a refused value and an equal value alike:
    // nothing is written or redrawn.
    if (!std::visit([&](auto& part) { return Change(part, widget, property, value); }, props->part())) return;
    props->Write();
    // The other types rebuild what they change.
    if (props->find<TextFieldProps>() || props->find<CheckProps>()) FieldRefreshAppearance(widget);
}

}  // namespace

Value FieldGetTypeProperty(FieldNode node, TypeProperty property) {
    const FieldNode widget = FieldRequireFirstWidget(node);
    // Counting needs none of the record, which holds every option.
    if (property == NumItems && FieldWidgetIsChoice(widget)) return FieldCountOptions(FieldNodeGetAnnot(widget));
    // The temporary record lives until the end of the whole expression, so the part is valid while
    // Read runs. NumItems of a field that is no choice field also comes here and reads as
    // `undefined`.
    return std::visit([&](const auto& part) { return Read(part, widget, property); }, WidgetProps{widget}.part());
}

void FieldSetTypeProperty(FieldNode node, TypeProperty property, const Value& value) {
    // Without this check, a node that is no widget and has no kids would leave nothing to walk,
    // and the assignment would pass without an error.
    js::Require(FieldNodeIsWidget(node) || FieldNodeCountKids(node) > 0);
    FieldForEachWidget(node, [&](FieldNode widget) { SetOnWidget(widget, property, value); });
}

}  // namespace folivo::forms
