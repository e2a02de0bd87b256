#include "plugin/exchange/automation/conversions.h"

#include <algorithm>
#include <cmath>

#include "platform/text/code_page.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "sdk/support.h"

namespace folivo::forms {
namespace {

std::u16string_view Terminated(std::u16string_view units) { return units.substr(0, units.find(u'\0')); }

}  // namespace

TextStr BstrToTextStr(const Bstr& string) {
    return {std::string{kUtf16Mark} + platform::ToBigEndian(string), Encoding::Utf16};
}

Bstr TextStrToBstr(const TextStr& text) { return Bstr{Terminated(TextStrToUtf16(text))}; }

std::string BstrToAnsi(const Bstr& string) {
    const auto page = AppLanguageIsJapanese() ? platform::CodePage::ShiftJis : platform::CodePage::Windows1252;
    std::string bytes;
    for (const char16_t unit : Terminated(string)) bytes += platform::Encode(page, {&unit, 1}).value_or("?");
    return bytes;
}

std::string BstrToPath(const Bstr& string) {
    return std::string{SupPathFromPlatformName(platform::ToUtf8(Terminated(string))).view()};
}

std::string TextStrToPdfDocOrEmpty(const TextStr& text) {
    const TextStr converted = TextStrConvert(text, Encoding::PdfText);
    return std::string{converted.isUtf16() ? "" : converted.bytes()};
}

std::vector<TextStr> VariantToTextArray(const automation::Variant& variant) {
    const auto* array = variant.find<automation::Array>();
    Require(array && array->elementType == automation::Type::String, HResult::InvalidArg);
    std::vector<TextStr> texts;
    texts.reserve(array->elements.size());
    for (const automation::Variant& element : array->elements) texts.push_back(BstrToTextStr(std::get<Bstr>(element)));
    return texts;
}

ObjHandle FieldNamesToObj(ObjDoc doc, const std::vector<TextStr>& names) {
    const ObjHandle array = ObjNewArray(doc, Storage::Direct);
    for (const TextStr& name : names) {
        const std::string bytes = TextStrToPdfDocOrEmpty(name);
        if (!bytes.empty()) ObjArrayAppend(array, ObjNewString(doc, Storage::Direct, bytes));
    }
    return array;
}

Fixed FloatToFixed(float number) {
    Require(!std::isnan(number), HResult::InvalidArg);
    const double raw = double{number} * (1_fx).raw() + 0.5;
    return Fixed::FromRaw(static_cast<int64_t>(std::clamp<double>(raw, INT32_MIN, INT32_MAX)));
}

}  // namespace folivo::forms
