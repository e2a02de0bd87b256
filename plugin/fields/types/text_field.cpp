#include "plugin/fields/types/text_field.h"

#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/fields/appearance/text_layout.h"
#include "plugin/fields/types/properties.h"
#include "plugin/fields/types/variable_text.h"

namespace folivo::forms {
namespace {

using Differs = TextFieldProps::Differs;

/// How a record shows a carriage return in the default value, which is edited on one line.
constexpr std::string_view kShownReturn = "\\r";
constexpr SizeLimits kMultilineSizes{.largest = 12_fx};

TextStr ReplaceAll(const TextStr& text, std::string_view find, std::string_view replacement) {
    return TextStrReplaceAll(text, {find, Encoding::PdfDoc}, {replacement, Encoding::PdfDoc});
}

std::optional<std::string> DefaultValueText(ObjHandle value) {
    if (ObjIsNull(value)) return std::nullopt;
    return std::string{ReplaceAll(TextStrFromObj(value), "\r", kShownReturn).bytes()};
}

ObjHandle DefaultValueObject(ObjDoc doc, const std::optional<std::string>& text) {
    if (!text || text->empty()) return {};
    // By code units, whatever the encoding.
    const TextStr units = TextStrConvert({*text, Encoding::PdfText}, Encoding::Utf16);
    return TextStrToObj(doc, ReplaceAll(units, kShownReturn, "\r"));
}

void CutToLength(std::optional<std::string>& text, Encoding encoding, int32_t length) {
    if (!text || length <= 0) return;
    const TextStr units = TextStrConvert({*text, encoding}, Encoding::Utf16);
    if (std::cmp_greater(TextStrCharCount(units), length))
        text = TextStrConvert(TextStrSubstring(units, 0, length), encoding).bytes();
}

TextStr Masked(const TextStr& text) { return {std::string(TextStrCharCount(text), '*'), Encoding::PdfDoc}; }

}  // namespace

WidgetRecord TextFieldGetProps(ModelAnnot widget) {
    WidgetRecord record = ReadRecordAs(widget, key::Text);
    record.value = FieldGetValueString(widget);
    auto& props = record.typePart.emplace<TextFieldProps>(TextFieldProps{.maxLen = -1, .textSize = record.textSize});
    const FieldNode field = FieldNodeFromAnnot(widget);
    if (!FieldNodeIsValid(field)) return record;

    props.defaultValue = DefaultValueText(FieldGetInheritable(field, Attr::DV));
    props.multiline = record.fieldFlags.has(FieldFlag::Multiline);
    props.maxLen = FieldGetMaxLen(field);
    props.password = record.fieldFlags.has(FieldFlag::Password);
    props.alignment = static_cast<Quadding>(static_cast<uint16_t>(record.alignment) & 3);
    return record;
}

void TextFieldCompareProps(WidgetRecord& record, const WidgetRecord& other) {
    CompareRecords<TextFieldProps>(record, other, key::Text, [](const auto& a, const auto& b) {
        return Flags<Differs>{}
            .with(Differs::DefaultValue, a.defaultValue != b.defaultValue)
            .with(Differs::Multiline, a.multiline != b.multiline)
            .with(Differs::MaxLen, a.maxLen != b.maxLen)
            .with(Differs::Password, a.password != b.password)
            .with(Differs::Alignment, a.alignment != b.alignment);
    });
}

void TextFieldSetProps(ModelAnnot widget, WidgetRecord& record) {
    TextFieldProps* props = TypePart<TextFieldProps>(record, key::Text);
    if (!props) return WidgetRecordWrite(widget, record);
    const ValueKeeper value{widget};
    const ObjHandle storedDefault = FieldGetInheritable(FieldNodeFromAnnot(widget), Attr::DV);
    if (!props->differs.has(Differs::Alignment)) record.alignment = props->alignment;
    WidgetRecordWrite(widget, record);

    const FieldNode field = FieldNodeFromAnnot(widget);
    FieldFlags flags = FieldNodeGetFieldFlags(field);
    if (!props->differs.has(Differs::Multiline)) flags.set(FieldFlag::Multiline, props->multiline);
    if (!props->differs.has(Differs::Password)) flags.set(FieldFlag::Password, props->password);
    FieldSetFieldFlags(field, flags);
    if (!props->differs.has(Differs::MaxLen)) FieldSetMaxLen(field, props->maxLen);
    CutToLength(props->defaultValue, Encoding::PdfText, props->maxLen);
    CutToLength(record.value, Encoding::PdfText, props->maxLen);
    FieldSetOptions(widget, {});

    if (!props->differs.has(Differs::DefaultValue)) {
        const bool unedited = !ObjIsName(storedDefault) && props->defaultValue == DefaultValueText(storedDefault);
        FieldSetDefaultValue(
            field, unedited ? storedDefault : DefaultValueObject(FieldNodeGetObjDoc(field), props->defaultValue));
    }
    value.Write(record);
}

void TextFieldBuildAppearance(ModelAnnot widget, Atom, const TextStr& text, bool) {
    if (text.empty()) return BuildVariableText(widget, nullptr);
    BuildVariableText(widget, [&](AppearCtx& ctx, FieldNode field, Fixed inset, TextState state) {
        const FieldFlags flags = FieldNodeGetFieldFlags(field);
        const TextStr shown = flags.has(FieldFlag::Password) ? Masked(text) : text;
        if (flags.has(FieldFlag::Multiline)) {
            AppearMultiline(ctx, Wrap::Yes, inset, state, AppearPdfText(LineEndsAsReturns(shown)), kMultilineSizes);
        } else {
            PaintTextLine(ctx, inset, state, shown);
        }
    });
}

}  // namespace folivo::forms
