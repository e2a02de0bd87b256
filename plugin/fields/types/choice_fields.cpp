/*
 * Serves combo boxes and list boxes through shared helpers that take the kind as a parameter.
 * Reading fills a ChoiceProps and the value as text. Writing skips the sort, edit, options and
 * default parts whose differs bit is set, and ends with the value, since that step may rebuild the
 * appearance from everything before it. Painting goes through BuildVariableText: a combo box shows
 * one line of text, a list box shows rows of /Opt from the top index on.
 */
#include "plugin/fields/types/choice_fields.h"

#include <algorithm>

#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/text_layout.h"
#include "plugin/fields/appearance/text_state.h"
#include "plugin/fields/types/properties.h"
#include "plugin/fields/types/variable_text.h"

namespace folivo::forms {
namespace {

using Differs = ChoiceProps::Differs;

// Not the desktop's colours, so that a file comes out the same on every machine.
constexpr ColorValue kSelectedRow = ColorRgb(0.2_fx, 0.4_fx, 0.8_fx);
constexpr ColorValue kSelectedText = ColorGray(1_fx);

WidgetRecord GetProps(ModelAnnot widget, Atom kind) {
    WidgetRecord record = ReadRecordAs(widget, kind);
    record.value = FieldGetValueString(widget);
    const FieldNode field = FieldNodeFromAnnot(widget);
    // Edit is false for a list box and the top index is 0 for a combo box, whatever the file says.
    record.typePart = ChoiceProps{
        .sort = record.fieldFlags.has(FieldFlag::Sort),
        .edit = kind == key::ComboBox && record.fieldFlags.has(FieldFlag::Edit),
        .defaultIndex = ChoiceFindDefaultIndex(field),
        .topIndex = kind == key::ListBox ? FieldGetTopIndex(field) : 0,
        .options = FieldGetOptions(widget),
    };
    return record;
}

// The bits are added to those already in `record`, so comparing it with several others in turn
// leaves a bit set for whatever differed from at least one of them.
void CompareProps(WidgetRecord& record, const WidgetRecord& other, Atom kind) {
    CompareRecords<ChoiceProps>(record, other, kind, [](const auto& a, const auto& b) {
        return Flags<Differs>{}
            .with(Differs::Sort, a.sort != b.sort)
            .with(Differs::Edit, a.edit != b.edit)
            .with(Differs::DefaultIndex, a.defaultIndex != b.defaultIndex)
            .with(Differs::Options, a.options != b.options);
    });
}

/// The null object for an index outside the record's options or the field's.
ObjHandle DefaultOption(FieldNode field, const ChoiceProps& props) {
    const std::vector<ObjHandle> entries = ObjElements(FieldGetInherited(field, key::Opt));
    const int32_t index = props.defaultIndex;
    // Both lists bound the index: with three options in the record but two in /Opt, index 2 gives
    // the null object instead of reading past the end.
    return index >= 0 && index < std::min(std::ssize(props.options), std::ssize(entries))
               ? OptEntryValue(entries[index])
               : ObjHandle{};
}

void SetProps(ModelAnnot widget, WidgetRecord& record, Atom kind) {
    // Made before the first write, because it must hold the value as it was until now.
    const ValueKeeper value{widget};
    WidgetRecordWrite(widget, record);
    const ChoiceProps* props = TypePart<ChoiceProps>(record, kind);
    if (!props) return;

    const FieldNode field = FieldNodeFromAnnot(widget);
    // Read after the common write, so that flags set there survive and just Sort and Edit change
    // here.
    FieldFlags flags = FieldNodeGetFieldFlags(field);
    if (!props->differs.has(Differs::Sort)) flags.set(FieldFlag::Sort, props->sort);
    if (!props->differs.has(Differs::Edit) && kind == key::ComboBox) flags.set(FieldFlag::Edit, props->edit);
    FieldSetFieldFlags(field, flags);
    if (kind == key::ListBox) FieldSetTopIndex(field, props->topIndex);
    if (!props->differs.has(Differs::Options)) FieldSetOptions(widget, props->options);
    // Must follow FieldSetOptions, as DefaultOption looks the index up in the /Opt that the field
    // has by now.
    if (!props->differs.has(Differs::DefaultIndex)) FieldSetDefaultValue(field, DefaultOption(field, *props));
    value.Write(record);
}

/// What each option shows, straight from the file: the host encoding may lack its characters.
TextStr OptionText(ObjHandle entry) {
    // An entry is either the text itself or a pair of export value and shown text. An array of any
    // other length shows as an empty row.
    if (!ObjIsArray(entry)) return TextStrFromObj(entry);
    return ObjArrayLength(entry) == 2 ? TextStrFromObj(ObjArrayGet(entry, 1)) : TextStr{};
}

/// The first option to show. It is stored when it had to move for the selected one.
int32_t ScrollToSelection(FieldNode field, int32_t selected, int32_t count, int32_t rows) {
    int32_t top = std::max(FieldGetTopIndex(field), 0);
    if (selected < 0 || (selected >= top && selected - top < rows)) return top;
    // A selection above the window becomes its first row. One below it does too, unless that would
    // leave empty rows at the end: with 10 options, 4 rows and top 0, selecting 5 gives top 5, but
    // selecting 8 gives min(8, 6) = 6, which shows 6 to 9.
    top = selected < top ? selected : std::min(selected, count - rows);
    FieldSetTopIndex(field, top);
    return top;
}

void PaintOptions(AppearCtx& ctx, FieldNode field, Fixed inset, const TextState& state) {
    if (!TextStateIsValid(state)) return;
    const ObjHandle options = FieldGetInherited(field, key::Opt);
    AppearList list{ctx, inset, state};
    const int32_t count = ObjArrayLength(options), rows = std::max(list.visibleRows(), 0);
    const int32_t selected = ChoiceFindValueIndex(field);
    const int32_t top = ScrollToSelection(field, selected, count, rows);

    // The bar is painted before the text, so that the words lie over it. With no selection
    // `selected` is negative and `top` is not, so no row is marked.
    if (selected >= top && selected - top < rows) list.HighlightRow(selected - top, kSelectedRow);
    list.BeginText();
    for (int32_t index = top; index < count && index - top < rows; ++index) {
        if (index == selected) AppearSetColor(ctx, kSelectedText, Paint::Fill);
        list.AddRow(AppearEncodeText(list.font(), OptionText(ObjArrayGet(options, index)).bytes()));
        // The rows share one text object, so the colour would otherwise carry over to the rows
        // below.
        if (index == selected) AppearSetColor(ctx, state.fillColor, Paint::Fill);
    }
    list.End();
}

}  // namespace

WidgetRecord ComboBoxGetProps(ModelAnnot widget) { return GetProps(widget, key::ComboBox); }

void ComboBoxCompareProps(WidgetRecord& record, const WidgetRecord& other) {
    CompareProps(record, other, key::ComboBox);
}

void ComboBoxSetProps(ModelAnnot widget, WidgetRecord& record) { SetProps(widget, record, key::ComboBox); }

void ComboBoxBuildAppearance(ModelAnnot widget, Atom, const TextStr& text, bool) {
    if (text.empty()) return BuildVariableText(widget, nullptr);
    BuildVariableText(widget, [&](AppearCtx& ctx, FieldNode, Fixed inset, TextState state) {
        PaintTextLine(ctx, inset, state, text);
    });
}

WidgetRecord ListBoxGetProps(ModelAnnot widget) { return GetProps(widget, key::ListBox); }

void ListBoxCompareProps(WidgetRecord& record, const WidgetRecord& other) { CompareProps(record, other, key::ListBox); }

void ListBoxSetProps(ModelAnnot widget, WidgetRecord& record) { SetProps(widget, record, key::ListBox); }

void ListBoxListSlot(ModelAnnot widget, WidgetRecord& record) {
    const ChoiceProps* props = TypePart<ChoiceProps>(record, key::ListBox);
    if (!props || !record.value) return;
    // Set before the value, because Write may rebuild the appearance, and PaintOptions starts from
    // this index.
    FieldSetTopIndex(FieldNodeFromAnnot(widget), props->topIndex);
    ValueKeeper{widget}.Write(record);
}

void ListBoxBuildAppearance(ModelAnnot widget, Atom, const TextStr&, bool) {
    const ObjHandle options = FieldGetInherited(FieldNodeFromAnnot(widget), key::Opt);
    BuildVariableText(widget, ObjIsArray(options) && ObjArrayLength(options) > 0 ? PaintOptions : nullptr);
}

}  // namespace folivo::forms
