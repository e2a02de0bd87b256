#include "plugin/core/base/text.h"

#include <algorithm>

#include "platform/text/code_page.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/decimal_text.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/resources.h"
#include "sdk/document.h"

namespace folivo::forms {
namespace {

using platform::CodePage;

/// The bytes without the mark.
std::string_view Body(const TextStr& text) { return text.bytes().substr(text.isUtf16() ? kUtf16Mark.size() : 0); }

size_t CharSize(const TextStr& text) { return text.isUtf16() ? 2 : 1; }

CodePage CodePageOf(Encoding encoding) {
    if (encoding == Encoding::PdfDoc) return CodePage::PdfDoc;
    const bool japanese = encoding == Encoding::ShiftJis || ModelGetDocEncodingTable() == EncodingId::ShiftJis;
    return japanese ? CodePage::ShiftJis : CodePage::Windows1252;
}

}  // namespace

TextStr TextStrFromObj(ObjHandle object) {
    switch (ObjGetType(object)) {
        case ObjType::String: return {ObjGetString(object), Encoding::PdfText};
        case ObjType::Stream: return TextStrNew(ObjStreamRead(object, StreamMode::Decoded), Encoding::PdfText);
        case ObjType::Real: return {ShortestDecimalText(ObjGetReal(object)), Encoding::PdfDoc};
        case ObjType::Dict: return {"<<dict>>", Encoding::PdfDoc};
        case ObjType::Array: return {"[array]", Encoding::PdfDoc};
        default: return {ObjValueToText(object), Encoding::PdfDoc};
    }
}

ObjHandle TextStrToObj(ObjDoc doc, const TextStr& text) {
    return ObjNewString(doc, Storage::Direct, TextStrConvert(text, Encoding::PdfText).bytes());
}

std::string TextStrToHost(const TextStr& text) { return std::string{TextStrConvert(text, Encoding::Host).bytes()}; }

Encoding NameValueEncoding() { return AppLanguageIsJapanese() ? Encoding::Host : Encoding::PdfDoc; }

size_t TextStrCharCount(const TextStr& text) { return Body(text).size() / CharSize(text); }

char16_t TextStrCharAt(const TextStr& text, ptrdiff_t index) {
    if (index < 0 || static_cast<size_t>(index) >= TextStrCharCount(text)) return 0;
    const auto byte = [body = Body(text)](size_t at) { return static_cast<unsigned char>(body[at]); };
    return static_cast<char16_t>(text.isUtf16() ? byte(2 * index) << 8 | byte(2 * index + 1) : byte(index));
}

ptrdiff_t TextStrFindChar(const TextStr& text, char16_t c, bool forward) {
    const auto count = static_cast<ptrdiff_t>(TextStrCharCount(text));
    for (ptrdiff_t step = 0; step < count; ++step) {
        const ptrdiff_t index = forward ? step : count - 1 - step;
        if (TextStrCharAt(text, index) == (text.isUtf16() ? c : c & 0xFF)) return index;
    }
    return -1;
}

bool TextStrEqual(const TextStr& a, const TextStr& b) {
    return a.bytes() == b.bytes() || TextStrToUtf16(a) == TextStrToUtf16(b);
}

int TextStrCompare(const TextStr& a, const TextStr& b) {
    if (a.encoding() == b.encoding()) return StrCompare(a.bytes(), b.bytes());
    return StrCompare(a.bytes(), TextStrConvert(b, a.encoding()).bytes());
}

void TextStrAppend(TextStr& text, const TextStr& more) {
    // PDF text loses nothing: where PDFDocEncoding lacks a character of `more`, the whole becomes UTF-16.
    std::optional<TextStr> converted = text.encoding() == Encoding::PdfDoc
                                           ? TextStrConvertExactly(more, Encoding::PdfDoc)
                                           : std::optional{TextStrConvert(more, text.encoding())};
    if (!converted) converted = TextStrConvert(more, Encoding::Utf16);
    if (converted->isUtf16()) text = TextStrConvert(std::move(text), Encoding::Utf16);
    text.appendBytes(Body(*converted));
}

TextStr TextStrSubstring(const TextStr& text, ptrdiff_t start, ptrdiff_t count) {
    const size_t all = TextStrCharCount(text);
    const size_t first = std::min<size_t>(std::max<ptrdiff_t>(start, 0), all);
    const size_t taken = std::min(static_cast<size_t>(count), all - first);
    TextStr part{"", text.encoding()};
    part.appendBytes(Body(text).substr(first * CharSize(text), taken * CharSize(text)));
    return part;
}

TextStr TextStrReplaceAll(const TextStr& text, const TextStr& find, const TextStr& replacement) {
    const Encoding encoding = text.encoding();
    return {StrReplace(text.bytes(), Body(TextStrConvert(find, encoding)), Body(TextStrConvert(replacement, encoding))),
            encoding};
}

std::string PdfTextToHost(std::string_view text) {
    text = StrTerminated(text);
    return (StrIsMarked(text) ? ModelTextUnicodeToHost(text) : ModelTextPdfToHost(text)).str();
}

std::u16string TextStrToUtf16(const TextStr& text) {
    return text.isUtf16() ? platform::FromBigEndian(Body(text)) : Decode(CodePageOf(text.encoding()), text.bytes());
}

TextStr TextStrFromUtf16(std::u16string_view units) {
    const auto narrow = Encode(CodePage::PdfDoc, units);
    if (narrow && !StrIsMarked(*narrow)) return {*narrow, Encoding::PdfDoc};
    return {std::string{kUtf16Mark} + platform::ToBigEndian(units), Encoding::Utf16};
}

std::string TextStrToUtf8(const TextStr& text) { return platform::ToUtf8(TextStrToUtf16(text)); }

std::string PdfTextToUtf8(std::string_view text) { return TextStrToUtf8({text, Encoding::PdfText}); }

TextStr TextStrFromUtf8(std::string_view utf8) { return TextStrFromUtf16(platform::FromUtf8(utf8)); }

std::string HostToUtf8(std::string_view hostBytes) {
    return platform::ToUtf8(Decode(CodePageOf(Encoding::Host), hostBytes));
}

std::string HostFromUtf8(std::string_view utf8) {
    return EncodeLossy(CodePageOf(Encoding::Host), platform::FromUtf8(utf8));
}

std::string TextStrToHostOrUtf16(const TextStr& text) {
    const std::u16string units = TextStrToUtf16(text);
    const auto host = Encode(CodePageOf(Encoding::Host), units);
    if (host && !StrIsMarked(*host)) return *host;
    return std::string{kUtf16Mark} + platform::ToBigEndian(units);
}

std::string HostOrUtf16FromUtf8(std::string_view utf8) { return TextStrToHostOrUtf16(TextStrFromUtf8(utf8)); }

std::string HostOrUtf16ToUtf8(std::string_view text) {
    return StrIsMarked(text) ? TextStrToUtf8(TextStrNew(text, Encoding::Utf16)) : HostToUtf8(text);
}

bool FontIsDoubleByte(Atom baseFont) { return baseFont == key::HeiseiKakuGoUcs2 || baseFont == key::HeiseiMinUcs2; }

bool CharCannotEndLine(char16_t c) {
    return std::u16string_view{u"‘“（〔［｛〈《「『【"}.find(c) != std::u16string_view::npos;
}

bool CharCannotStartLine(char16_t c) {
    return std::u16string_view{u"、。，．：；？！’”）〕］｝〉》」』】"}.find(c) != std::u16string_view::npos;
}

}  // namespace folivo::forms
