/*
 * Gathers a widget's properties, and those of its field, into a WidgetRecord and writes an edited
 * record back. WidgetRecordDiff compares the record with that of another widget and collects the
 * differences as bits, which the writing steps consult when one record stands for several widgets.
 * The order of writing matters: the name comes first because it may attach the annotation to a
 * field, and the kind comes before the flags because it adjusts the field flags in the record. The
 * widget is marked for a new appearance last.
 */
#include "plugin/core/model/widget_record.h"

#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

using Differs = WidgetRecord::Differs;

/// The annotation flags that the record edits.
constexpr AnnotFlags kVisibility{AnnotFlag::Hidden, AnnotFlag::Print, AnnotFlag::NoView};

void TakeTextState(WidgetRecord& record, const TextState& state) {
    record.font = state.baseFont;
    record.textColor = state.fillColor;
    record.textSize = state.fontSize;
    record.alignment = state.quadding;
}

// Several kinds share one field type and are told apart by field flags. A kind not listed here is
// passed through as its own type.
Atom TypeOfKind(Atom kind) {
    if (kind == key::Text) return key::Tx;
    if (kind == key::ListBox || kind == key::ComboBox) return key::Ch;
    return kind == key::Button || kind == key::RadioButton || kind == key::CheckBox ? key::Btn : kind;
}

void WriteName(ModelAnnot widget, const WidgetRecord& record) {
    const std::string& name = *record.fullName;
    const FieldNode node = FieldNodeFromAnnot(widget);
    // With several widgets the record's kind describes only one of them, so no type is passed on.
    const Atom type = record.differs.has(Differs::Several) ? kNoAtom : TypeOfKind(record.kind);
    if (!FieldNodeIsValid(node)) {
        // An annotation without a field is attached by name here; an invalid node in return means
        // that no field could be had.
        if (!FieldNodeIsValid(FieldNodeForAnnotByName(widget, name))) Raise(kErrNoField);
    } else if (*record.fullName != FieldGetFullName(widget)) {
        FieldRename(node, name, type);
    }
}

void WidgetRecordWriteKind(ModelAnnot widget, WidgetRecord& record) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    const Atom kind = record.kind;
    const Atom type = TypeOfKind(kind);
    // A check box and a radio button are both Btn, so a change of kind may keep the type; the
    // flags below then make the difference.
    if (FieldGetKind(widget) != kind && !FieldSetType(node, type)) {
        Raise(FieldNodeSharesName(node) ? kErrFieldTypeShared : kErrBadArgument);
    }
    if (type == key::Btn) {
        record.fieldFlags.clear(FieldFlag::NoExport);
        // Each flag is set or cleared to suit the kind, so none is left over from the previous
        // one. A check box ends with PushButton, Radio and NoToggleToOff all clear. This changes
        // only the record; WriteFlags stores it.
        record.fieldFlags.set(FieldFlag::PushButton, kind == key::Button);
        record.fieldFlags.set({FieldFlag::NoToggleToOff, FieldFlag::Radio}, kind == key::RadioButton);
    }
    if (type == key::Ch) record.fieldFlags.set(FieldFlag::Combo, kind == key::ComboBox);
}

void WriteBorderAndColors(ModelAnnot widget, const WidgetRecord& record) {
    const auto differs = record.differs;
    WidgetSetColors(widget,
                    differs.has({Differs::HasBorderColor, Differs::BorderColor}) ? nullptr : &record.borderColor,
                    differs.has({Differs::HasBackground, Differs::Background}) ? nullptr : &record.backgroundColor);
    // Style and width are settled separately, so widgets that differ only in width keep their
    // widths while all take the new style.
    const BorderRecord current = WidgetBorder(widget);
    BorderRecord border = differs.has(Differs::BorderStyle) ? current : record.border;
    border.width = differs.has(Differs::BorderWidth) ? current.width : record.border.width;
    WidgetSetBorder(widget, &border);
}

void WriteTextState(FieldNode node, const WidgetRecord& record) {
    // WidgetRecordRead has already scaled the text size to the page. With OH left in place, that
    // size would be scaled a second time.
    FieldNodeSetAttr(node, Attr::OH, {});
    // Starts from the field's own state, so what the record does not supply is kept.
    TextState state = TextStateReadForField(node);
    if (!record.differs.hasAny({Differs::HasTextColor, Differs::TextColor})) state.fillColor = record.textColor;
    if (!record.differs.has(Differs::Font)) state.baseFont = record.font;
    if (!record.differs.has(Differs::TextSize)) state.fontSize = record.textSize;
    if (!record.differs.has(Differs::Alignment)) state.quadding = record.alignment;
    TextStateSetForField(node, &state);
}

void WriteFlags(FieldNode node, const WidgetRecord& record) {
    const FieldFlags own = FieldNodeGetFieldFlags(node);
    // For several widgets the field's own flags are the base, and only Required and ReadOnly can
    // come from the record. For a single widget the record's flags are taken whole.
    FieldFlags flags = record.differs.has(Differs::Several) ? own : record.fieldFlags;
    for (const auto& [flag, bit] :
         {std::pair{FieldFlag::Required, Differs::Required}, {FieldFlag::ReadOnly, Differs::ReadOnly}}) {
        flags.set(flag, (record.differs.has(bit) ? own : record.fieldFlags).has(flag));
    }
    FieldSetFieldFlags(node, flags);
    if (record.differs.has(Differs::Visibility)) return;
    // Only the three visibility flags are replaced; the annotation's other flags stay.
    FieldSetAnnotFlags(node, FieldNodeGetAnnotFlags(node).without(kVisibility) | (record.annotFlags & kVisibility));
}

}  // namespace

WidgetRecord WidgetRecordDefaults(ModelDoc doc) {
    TextState state = TextStateDefault();
    FormDictGetTextState(FormDictGet(doc), state);
    // A form need not have a DA, and its DA may name a font that DR lacks. A new field must have one.
    if (!state.baseFont) state.baseFont = key::Helvetica;
    WidgetRecord record;
    TakeTextState(record, state);
    return record;
}

WidgetRecord WidgetRecordRead(ModelAnnot widget) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    WidgetRecord record;
    if (FieldNodeIsValid(node)) {
        record.kind = FieldNodeGetKind(node);
        record.fullName = FieldGetFullName(widget);
        record.userName = FieldGetUserName(node);
        TakeTextState(record, TextStateReadForField(node));
        // The stored size belongs to the design rectangle, while the record holds the size on the
        // page. WriteTextState relies on this when it drops OH.
        record.textSize = WidgetScaleTextSize(widget, record.textSize);
        record.annotFlags = FieldNodeGetAnnotFlags(node);
        record.fieldFlags = FieldNodeGetFieldFlags(node);
        record.border = WidgetBorder(widget);
        WidgetGetColors(widget, &record.borderColor, &record.backgroundColor);
    } else {
        // An annotation without a field gets the form's text defaults but no full name; one must
        // be filled in before WidgetRecordWrite accepts the record.
        record = WidgetRecordDefaults(ObjGetModelDoc(ModelAnnotGetObj(widget)));
        record.annotFlags = ModelAnnotGetFlags(widget);
    }
    record.designRect = WidgetGetDesignRect(widget);
    record.rotation = WidgetGetRotation(widget);
    return record;
}

void WidgetRecordDiff(WidgetRecord& record, const WidgetRecord& other) {
    // Bits are only added, so comparing one record with several others in turn collects every
    // difference found.
    const auto mark = [&](Differs bit, bool differs) { record.differs |= Flags<Differs>{}.with(bit, differs); };
    const auto markColor = [&](Differs presence, Differs value, ColorValue WidgetRecord::*color) {
        // Presence and value are separate bits: two different colours set only the second.
        mark(presence, ColorIsNone(record.*color) != ColorIsNone(other.*color));
        mark(value, !ColorEqual(record.*color, other.*color));
    };
    const FieldFlags changedFlags = record.fieldFlags ^ other.fieldFlags;

    // Set even when the two records agree, because it tells the writing steps that more than one
    // widget is meant.
    mark(Differs::Several, true);
    mark(Differs::Name, record.fullName != other.fullName);
    markColor(Differs::HasBackground, Differs::Background, &WidgetRecord::backgroundColor);
    markColor(Differs::HasBorderColor, Differs::BorderColor, &WidgetRecord::borderColor);
    markColor(Differs::HasTextColor, Differs::TextColor, &WidgetRecord::textColor);
    mark(Differs::BorderStyle, record.border.style != other.border.style);
    mark(Differs::BorderWidth, record.border.width != other.border.width);
    mark(Differs::Font, record.font != other.font);
    mark(Differs::TextSize, record.textSize != other.textSize);
    mark(Differs::ReadOnly, changedFlags.has(FieldFlag::ReadOnly));
    mark(Differs::Required, changedFlags.has(FieldFlag::Required));
    mark(Differs::UserName, !TextStrEqual(record.userName, other.userName));
    mark(Differs::Alignment, record.alignment != other.alignment);
    // A difference in annotation flags that the record does not edit is ignored.
    mark(Differs::Visibility, (record.annotFlags ^ other.annotFlags).hasAny(kVisibility));
}

void WidgetRecordWrite(ModelAnnot widget, WidgetRecord& record) {
    if (!record.fullName) Raise(kErrBadArgument);
    WidgetLiftMk(widget);
    if (!record.differs.has(Differs::Name)) WriteName(widget, record);

    // Looked up only now, since WriteName may just have given the annotation its field.
    const FieldNode node = FieldNodeFromAnnot(widget);
    const bool userNameEdited = !TextStrEqual(record.userName, FieldGetUserName(node));
    if (userNameEdited && !record.differs.has(Differs::UserName)) FieldSetUserName(node, record.userName);
    // Must run before WriteFlags, which stores the field flags that this step adjusts in the
    // record.
    if (!record.differs.has(Differs::Several)) WidgetRecordWriteKind(widget, record);
    WriteBorderAndColors(widget, record);
    if (FieldNodeIsValid(node)) WriteTextState(node, record);
    WriteFlags(node, record);
    FieldMarkNeedsAppearance(node);
}

}  // namespace folivo::forms
