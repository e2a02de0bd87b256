// The members of "Field" for its name, values, flags and items.
#include "plugin/core/base/objects.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/exchange/automation/field_access.h"

namespace folivo::forms::field_members {
namespace {

Bstr FieldValueToBstr(FieldNode node, Attr attr) {
    RequireTerminal(node);
    const ObjHandle value = FieldGetInheritable(node, attr);
    if (ObjIsName(value)) return TextStrToBstr({ObjValueToText(value), NameValueEncoding()});
    return ObjIsString(value) ? TextStrToBstr(TextStrFromObj(value)) : Bstr{};
}

ObjHandle FieldValueFromBstr(FieldNode node, const Bstr& value) {
    RequireTerminal(node);
    if (value.empty()) return ObjNewNull();
    const ObjDoc doc = FieldNodeGetObjDoc(node);
    if (FieldNodeGetType(node) != key::Btn) return TextStrToObj(doc, BstrToTextStr(value));
    const TextStr state = TextStrConvert(BstrToTextStr(value), NameValueEncoding());
    return ObjNewName(doc, Storage::Direct, CoreAtomFromString(state.bytes()));
}

bool FlagApplies(FieldNode node, FieldFlag flag) {
    switch (flag) {
        case FieldFlag::Multiline:
        case FieldFlag::Password: return FieldNodeGetType(node) == key::Tx;
        case FieldFlag::Edit: return FieldNodeGetKind(node) == key::ComboBox;
        default: return true;
    }
}

ObjHandle NewOption(ObjDoc doc, const TextStr& item, const TextStr& exportValue) {
    if (exportValue.empty()) return TextStrToObj(doc, item);
    const ObjHandle pair = ObjNewArray(doc, Storage::Direct);
    ObjArrayAppend(pair, TextStrToObj(doc, exportValue));
    ObjArrayAppend(pair, TextStrToObj(doc, item));
    return pair;
}

}  // namespace

Bstr GetName(FieldNode node) { return TextStrToBstr({FieldNodeGetName(node), Encoding::PdfText}); }
Bstr GetType(FieldNode node) { return WordToBstr(FieldTypeName(node)); }

Bstr GetValue(FieldNode node) { return FieldValueToBstr(node, Attr::V); }
Bstr GetDefaultValue(FieldNode node) { return FieldValueToBstr(node, Attr::DV); }

void SetValue(FieldNode node, const Bstr& value) {
    Require(FieldSetValue(node, FieldValueFromBstr(node, value)), HResult::Fail);
}

void SetDefaultValue(FieldNode node, const Bstr& value) {
    Require(FieldSetDefaultValue(node, FieldValueFromBstr(node, value)), HResult::Fail);
}

bool GetWidgetFlag(FieldNode node, AnnotFlag flag) {
    RequireFirstWidget(node);
    return FieldNodeGetAnnotFlags(FieldNodeFirstWidget(node)).has(flag);
}

void SetWidgetFlag(FieldNode node, AnnotFlag flag, bool on) {
    for (const FieldNode widget : FieldNodesAtOrBelow(node, FieldNodeIsWidget)) {
        AnnotFlags flags = FieldNodeGetAnnotFlags(widget);
        flags.set(flag, on);
        FieldSetAnnotFlags(widget, flags);
    }
}

bool GetFieldFlag(FieldNode node, FieldFlag flag) {
    RequireKind(FlagApplies(node, flag));
    return FieldNodeGetFieldFlags(node).has(flag);
}

void SetFieldFlag(FieldNode node, FieldFlag flag, bool on) {
    RequireKind(FlagApplies(node, flag));
    for (const FieldNode field : FieldNodesAtOrBelow(node, FieldNodeIsTerminal)) {
        FieldFlags flags = FieldNodeGetFieldFlags(field);
        flags.set(flag, on);
        FieldSetFieldFlags(field, flags);
    }
    // A field that has become a password must stop showing its value.
    if (flag == FieldFlag::Multiline || flag == FieldFlag::Password) RefreshWidgets(node);
}

int16_t GetCharLimit(FieldNode node) {
    RequireKind(FieldNodeGetType(node) == key::Tx);
    return static_cast<int16_t>(FieldGetMaxLen(node));
}

void SetCharLimit(FieldNode node, int16_t limit) {
    ChangeTextProps(node, [&](TextFieldProps& text) { text.maxLen = limit; });
}

void PopulateListOrComboBox(FieldNode node, const Variant& itemArray, const Optional& exportArray) {
    RequireKind(FieldNodeGetType(node) == key::Ch);
    const std::vector<TextStr> items = VariantToTextArray(itemArray);
    const auto exportValues = exportArray ? VariantToTextArray(*exportArray) : std::vector<TextStr>(items.size());
    Require(exportValues.size() == items.size(), HResult::InvalidArg);

    const ObjDoc doc = FieldNodeGetObjDoc(node);
    const ObjHandle options = ObjNewArray(doc, Storage::Direct);
    for (int32_t index = 0; index < std::ssize(items); ++index) {
        if (!items[index].empty()) ObjArrayPut(options, index, NewOption(doc, items[index], exportValues[index]));
    }
    Require(FieldSetOptArray(node, options) == 0, HResult::Fail);
    RefreshWidgets(node);
}

}  // namespace folivo::forms::field_members
