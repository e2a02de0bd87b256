// The Field object: one node of a document's field tree. Here are the members that every type of field has.
#include <algorithm>

#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/name_list.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/script/engine/conversions.h"
#include "plugin/script/events/event_record.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/field_members.h"
#include "plugin/script/objects/objects.h"
#include "plugin/script/objects/property_names.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;

// The field

Value GetValue(FieldNode node) {
    // A node that only groups other fields has no value of its own and reads as an empty string.
    return FieldNodeIsTerminal(node) ? JSValueFromText(FieldValueText(FieldGetValue(node))) : "";
}

void SetValue(FieldNode node, const Value& value) {
    const ObjDoc doc = FieldNodeGetObjDoc(node);
    // A button's value is the name of a state, so it is stored as a PDF name; the other types
    // store a string.
    FieldSetValue(node, FieldNodeGetType(node) == key::Btn
                            ? ObjNewName(doc, Storage::Direct, StateNameOf(value))
                            : ObjNewString(doc, Storage::Direct, PdfTextOf(value).bytes()));
}

void SetUserName(FieldNode node, const Value& value) {
    const TextStr name = PdfTextOf(value);
    // The name is converted first, so a value that cannot be converted fails on any node. After
    // that, a node that is not terminal is left alone.
    if (FieldNodeIsTerminal(node)) FieldSetUserName(node, name);
}

Value GetDoc(FieldNode) {
    // The document comes from the view of the current event, not from the node. Without a view, or
    // when that document has no script context, the property has an empty value.
    const ViewDoc window = EventCurrentView();
    const ModelDoc doc = window ? ViewDocGetModelDoc(window) : nullptr;
    return doc && DocJSContextFind(doc) ? DocObjectInRealm(doc) : Value{};
}

int32_t GetCalcOrderIndex(FieldNode node) {
    // The order is searched by field name, not by node.
    return CalcOrderGet(FieldNodeGetDoc(node)).IndexOf(FieldNodeGetName(node));
}

void SetCalcOrderIndex(FieldNode node, const Value& value) { CalcOrderMove(node, value.integer()); }

template <FieldFlag kFlag>
bool GetFieldFlag(FieldNode node) {
    return FieldNodeGetFieldFlags(node).has(kFlag);
}

template <FieldFlag kFlag>
void SetFieldFlag(FieldNode node, const Value& value) {
    // The write goes to the terminal fields, and each keeps its other flags, since the new set is
    // built from the field's own.
    for (const FieldNode field : FieldTerminalsBelow(node)) {
        FieldSetFieldFlags(field, FieldNodeGetFieldFlags(field).with(kFlag, value.boolean()));
    }
}

void SetDelay(FieldNode node, const Value& value) {
    // The flag has to be cleared before the refresh below, which catches up on what was held back
    // while it was set. Setting it redraws nothing.
    SetFieldFlag<FieldFlag::NoRefresh>(node, value);
    if (value.boolean()) return;
    for (const FieldNode field : FieldTerminalsBelow(node)) {
        // All nodes that share the field's name are redrawn, not just the one that the script
        // holds.
        for (const FieldNode namesake : FieldNodesOfName(field)) FieldRefreshAppearance(namesake);
    }
}

// Whether its widgets show and print

enum Display { kVisible, kHidden, kNoPrint, kNoView };
// The bits that a display code decides. SetDisplay clears just these, so a widget's other
// annotation flags survive.
constexpr AnnotFlags kDisplayMask{AnnotFlag::Hidden, AnnotFlag::Print, AnnotFlag::NoView};
// Indexed by Display, so the order must match the enum: visible, hidden, no print, no view.
constexpr AnnotFlags kDisplayFlags[] = {
    AnnotFlag::Print, {AnnotFlag::Hidden, AnnotFlag::Print}, {}, {AnnotFlag::Print, AnnotFlag::NoView}};

// The getters answer for the first widget, while the setters change all of them. Widgets with
// differing flags therefore read as the first one does.
AnnotFlags WidgetFlags(FieldNode node) { return FieldNodeGetAnnotFlags(FieldRequireFirstWidget(node)); }

void RedrawHighlight(FieldNode widget, bool show) {
    const ViewDoc window = EventCurrentView();
    if (!ViewDocIsValid(window) || !FieldNodeIsValid(widget)) return;
    const PageView view = ViewDocGetPageView(window);
    const ModelAnnot annot = FieldNodeGetAnnot(widget);
    // The view gives page -1 for an annotation that is on none of its pages, and then there is
    // nothing to redraw.
    if (ViewPageViewGetAnnotPage(view, annot) != -1) WidgetDrawHighlight(view, annot, show);
}

void SetHidden(FieldNode node, const Value& value) {
    // The flag is stored before the highlight is redrawn, so that the drawing meets the widget's
    // new state.
    FieldForEachWidget(node, [hidden = value.boolean()](FieldNode widget) {
        FieldSetAnnotFlags(widget, FieldNodeGetAnnotFlags(widget).with(AnnotFlag::Hidden, hidden));
        RedrawHighlight(widget, !hidden);
    });
}

void SetPrint(FieldNode node, const Value& value) {
    FieldForEachWidget(node, [&](FieldNode widget) {
        FieldSetAnnotFlags(widget, FieldNodeGetAnnotFlags(widget).with(AnnotFlag::Print, value.boolean()));
    });
}

int32_t GetDisplay(FieldNode node) {
    const AnnotFlags flags = WidgetFlags(node);
    if (flags.has(AnnotFlag::Hidden)) return kHidden;
    // NoView without Print is neither seen nor printed, which amounts to hidden. So NoView alone
    // reads as 1, and NoView with Print as 3.
    if (flags.has(AnnotFlag::NoView)) return flags.has(AnnotFlag::Print) ? kNoView : kHidden;
    return flags.has(AnnotFlag::Print) ? kVisible : kNoPrint;
}

void SetDisplay(FieldNode node, const Value& value) {
    const double number = value.number();
    // NaN fails both comparisons and is refused here too, so the cast below gets a number from 0
    // to 3 and its result can index the table.
    js::Require(number >= int{kVisible} && number <= int{kNoView});
    const auto code = static_cast<int32_t>(number);
    // A fraction matches no code and gets no flags, the same as kNoPrint: 1.5 is cut to 1, which
    // differs from 1.5. A 3 gives Print and NoView, and a 4 has already failed.
    const AnnotFlags flags = code == number ? kDisplayFlags[code] : AnnotFlags{};
    FieldForEachWidget(node, [&](FieldNode widget) {
        // Clearing comes before adding: a hidden, printing widget set to 2 must lose both bits,
        // which adding an empty set would not do.
        FieldSetAnnotFlags(widget, FieldNodeGetAnnotFlags(widget).without(kDisplayMask) | flags);
        // The highlight is shown for codes 0 and 2, whose widgets are visible on screen, and taken
        // away for 1 and 3.
        RedrawHighlight(widget, !flags.hasAny({AnnotFlag::Hidden, AnnotFlag::NoView}));
    });
}

// Their text

ColorValue ColorOf(const Value& value) {
    const std::optional<ColorValue> color = ColorFromJSArray(value);
    // An array that is not a colour fails here, before a setter has touched a widget.
    js::Require(color.has_value());
    return *color;
}

TextState TextStateOf(FieldNode node) { return TextStateGetForField(FieldRequireFirstWidget(node)); }

template <class Member>
void SetInTextState(FieldNode node, Member TextState::*member, const Member& value) {
    FieldForEachWidget(node, [&](FieldNode widget) {
        // Each widget's own state is read, changed in one member and written back. Sharing one
        // state among them would level out fonts, sizes and colours that differ.
        TextState state = TextStateGetForField(widget);
        state.*member = value;
        TextStateSetForField(widget, &state);
        // The stored appearance still shows the old text attributes until it is rebuilt.
        FieldRefreshAppearance(widget);
    });
}

Value GetTextColor(FieldNode node) { return ColorToJSArray(TextStateOf(node).fillColor); }

void SetTextColor(FieldNode node, const Value& value) {
    const ColorValue color = ColorOf(value);
    // Text must have a colour, so the colour that stands for none is refused. SetBoxColor has no
    // such test, as a box may go without border or background.
    js::Require(!ColorIsNone(color));
    SetInTextState(node, &TextState::fillColor, color);
}

void SetTextFont(FieldNode node, const Value& value) {
    SetInTextState(node, &TextState::baseFont, CoreAtomFromString(value.text()));
}

void SetTextSize(FieldNode node, const Value& value) {
    // Sizes are set in whole units, and the getter rounds: a size of 9.6 in the file reads as 10.
    SetInTextState(node, &TextState::fontSize, Fixed::FromInt(value.integer()));
}

// Their boxes

ModelAnnot FirstAnnot(FieldNode node) { return FieldNodeGetAnnot(FieldRequireFirstWidget(node)); }

template <Paint kPaint>
Value GetBoxColor(FieldNode node) {
    ColorValue border, background;
    // Both colours come from one call, and the template argument picks the border for Stroke and
    // the background for Fill.
    WidgetGetColors(FirstAnnot(node), &border, &background);
    return ColorToJSArray(kPaint == Paint::Stroke ? border : background);
}

template <Paint kPaint>
void SetBoxColor(FieldNode node, const Value& value) {
    FieldSetBoxColor(node, kPaint, ColorOf(value));
}

int32_t GetBorderWidth(FieldNode node) {
    BorderRecord border;
    // A border that cannot be read fails the script, so the width below is never taken from an
    // unfilled record.
    js::Require(WidgetGetBorder(FirstAnnot(node), &border));
    return border.width;
}

void SetBorderWidth(FieldNode node, const Value& value) { FieldSetBorderWidth(node, value.integer()); }

std::string_view GetBorderStyle(FieldNode node) {
    // The enum value is the index into the names, and SetBorderStyle turns a position back into
    // the enum. The table and BorderStyle must keep the same order.
    return kBorderStyles[static_cast<size_t>(WidgetBorder(FirstAnnot(node)).style)];
}

void SetBorderStyle(FieldNode node, const Value& value) {
    // Case does not matter in the name. One that is not in the table fails before any change is
    // made.
    const auto* name = std::ranges::find_if(
        kBorderStyles, [text = value.text()](std::string_view known) { return StrEqualNoCase(known, text); });
    js::Require(name != std::end(kBorderStyles));
    FieldSetBorderStyle(node, static_cast<BorderStyle>(name - kBorderStyles));
}

// Methods

Value GetArray(FieldNode node, const Call& call) {
    call.RequireCount(0);
    std::vector<Value> fields;
    // On a terminal field the array holds one object, for the field itself.
    for (const FieldNode field : FieldTerminalsBelow(node)) fields.push_back(FieldNewObject(field));
    return Value::Array(fields);
}

void SetFocus(FieldNode node, const Call& call) {
    call.RequireCount(0);
    // Focus needs the view of a running event and fails without one. The selection itself is put
    // off, so the field does not yet have the focus when this returns.
    FieldFocusLater(RequireEventView(), node);
}

template <TypeProperty kProperty>
Value GetOfType(FieldNode node) {
    return FieldGetTypeProperty(node, kProperty);
}

// Joins the getter and setter for a property whose meaning depends on the field type. Multiline,
// numItems and password use GetOfType alone, as they have no setter here.
template <TypeProperty kProperty>
js::Property OfType(const char* name) {
    return {name, GetOfType<kProperty>,
            [](FieldNode node, const Value& value) { FieldSetTypeProperty(node, kProperty, value); }};
}

// Some properties have two names for one pair of accessors: bgColor and fillColor, borderColor and
// strokeColor, borderWidth and lineWidth, fgColor and textColor. A change to either entry has to
// be made to both.
const js::Property kProperties[] = {
    OfType<TypeProperty::Alignment>("alignment"),
    {"bgColor", GetBoxColor<Paint::Fill>, SetBoxColor<Paint::Fill>},
    {"fillColor", GetBoxColor<Paint::Fill>, SetBoxColor<Paint::Fill>},
    {"borderColor", GetBoxColor<Paint::Stroke>, SetBoxColor<Paint::Stroke>},
    {"strokeColor", GetBoxColor<Paint::Stroke>, SetBoxColor<Paint::Stroke>},
    {"borderStyle", GetBorderStyle, SetBorderStyle},
    {"borderWidth", GetBorderWidth, SetBorderWidth},
    {"lineWidth", GetBorderWidth, SetBorderWidth},
    {"calcOrderIndex", GetCalcOrderIndex, SetCalcOrderIndex},
    OfType<TypeProperty::CharLimit>("charLimit"),
    OfType<TypeProperty::DefaultValue>("defaultValue"),
    {"delay", GetFieldFlag<FieldFlag::NoRefresh>, SetDelay},
    {"doc", GetDoc},
    OfType<TypeProperty::Editable>("editable"),
    {"fgColor", GetTextColor, SetTextColor},
    {"textColor", GetTextColor, SetTextColor},
    {"hidden", [](FieldNode node) { return WidgetFlags(node).has(AnnotFlag::Hidden); }, SetHidden},
    OfType<TypeProperty::Highlight>("highlight"),
    OfType<TypeProperty::ButtonPosition>("buttonPosition"),
    OfType<TypeProperty::ButtonScaleHow>("buttonScaleHow"),
    OfType<TypeProperty::ButtonScaleWhen>("buttonScaleWhen"),
    OfType<TypeProperty::ButtonAlignX>("buttonAlignX"),
    OfType<TypeProperty::ButtonAlignY>("buttonAlignY"),
    {"multiline", GetOfType<TypeProperty::Multiline>},
    {"name",
     [](FieldNode node) {
         return TextStr{FieldNodeGetName(node), Encoding::PdfText};
     }},
    {"userName", FieldGetUserName, SetUserName},
    {"numItems", GetOfType<TypeProperty::NumItems>},
    {"password", GetOfType<TypeProperty::Password>},
    {"print", [](FieldNode node) { return WidgetFlags(node).has(AnnotFlag::Print); }, SetPrint},
    {"readonly", GetFieldFlag<FieldFlag::ReadOnly>, SetFieldFlag<FieldFlag::ReadOnly>},
    {"required", GetFieldFlag<FieldFlag::Required>, SetFieldFlag<FieldFlag::Required>},
    OfType<TypeProperty::Style>("style"),
    {"textFont", [](FieldNode node) { return CoreAtomToString(TextStateOf(node).baseFont); }, SetTextFont},
    {"textSize", [](FieldNode node) { return TextStateOf(node).fontSize.Round(); }, SetTextSize},
    {"type", FieldTypeName},
    {"value", GetValue, SetValue},
    {"display", GetDisplay, SetDisplay},
};

const js::Method kMethods[] = {
    {"getArray", 0, GetArray},
    {"buttonImportIcon", 0, FieldButtonImportIcon},
    {"buttonGetIcon", 0, FieldButtonGetIcon},
    {"buttonSetIcon", 2, FieldButtonSetIcon},
    {"buttonGetCaption", 0, FieldButtonGetCaption},
    {"buttonSetCaption", 1, FieldButtonSetCaption},
    {"getItemAt", 1, FieldGetItemAt},
    {"insertItemAt", 3, FieldInsertItemAt},
    {"setItems", 1, FieldSetItems},
    {"clear", 0, FieldClearItems},
    {"clearItems", 0, FieldClearItems},
    {"deleteItemAt", 1, FieldDeleteItemAt},
    {"setExportValues", 1, FieldSetExportValues},
    {"setFocus", 0, SetFocus},
};

// A script can keep a Field object after its field has been removed, so the object holds only a
// node whose validity can be asked.
bool IsAlive(const Value& object) { return FieldNodeIsValid(*object.datum<FieldNode>()); }

const js::Class kFieldClass{.name = "Field", .properties = kProperties, .methods = kMethods, .isAlive = IsAlive};

}  // namespace

Value FieldNewObject(FieldNode node) {
    // A field's object may be made only in the realm of the field's own document. A script of
    // another document fails here.
    js::Require(DocJSContextGet(FieldNodeGetDoc(node)).realm == js::CurrentRealm());
    return js::NewObject(kFieldClass, node);
}

void FieldFocusLater(ViewDoc window, FieldNode field) {
    const FieldNode widget = FieldNodeFirstWidget(field);
    // Nothing happens for a field without a widget, or while the form tool is active in this
    // window.
    if (widget && !FormToolIsActive(window)) AnnotDeferSelect(window, FieldNodeGetAnnot(widget));
}

}  // namespace folivo::forms
