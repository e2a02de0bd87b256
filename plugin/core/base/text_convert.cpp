// Conversions between encodings. They go through UTF-16, by way of the tools table.
#include <algorithm>
#include <array>
#include <atomic>

#include "plugin/core/base/text.h"
#include "sdk/tools.h"

namespace folivo::forms {
namespace {

constexpr size_t kUnitSize = 2;
constexpr std::string_view kBullet = "\x20\x22";
constexpr std::string_view kEuro = "\x20\xAC";
/// Stands for the euro sign in a text on its way to PDFDocEncoding.
constexpr std::string_view kEuroStandIn = "\xFF\x9B";

EncodingId IdOf(Encoding encoding) {
    if (encoding == Encoding::Host) return ModelGetDocEncodingTable();
    return encoding == Encoding::ShiftJis ? EncodingId::ShiftJis : EncodingId::PdfDoc;
}

/// Big-endian code units without the mark.
std::string UnitsOf(const TextStr& text) {
    if (text.isUtf16()) return std::string{text.bytes().substr(kUtf16Mark.size())};
    const EncodingId from = IdOf(text.encoding());
    // No byte makes more than one code unit, so one conversion is enough.
    std::string units(text.bytes().size() * kUnitSize, '\0');
    Converted converted = ToolsTextToUnicode(from, text.bytes(), units);
    if (converted.status == ConvertStatus::DestinationTooSmall) {
        units.resize(converted.size);
        converted = ToolsTextToUnicode(from, text.bytes(), units);
    }
    units.resize(converted.size);
    return units;
}

TextStr Utf16Text(std::string_view units) { return TextStrNew(std::string{kUtf16Mark}.append(units), Encoding::Utf16); }

std::optional<std::string> Encode(std::string_view units, EncodingId to) {
    // No encoding takes more bytes for a character than UTF-16 does.
    std::string bytes(units.size(), '\0');
    const Converted converted = ToolsTextFromUnicode(to, units, bytes);
    if (converted.status != ConvertStatus::Done) return std::nullopt;
    bytes.resize(converted.size);
    return bytes;
}

void RestoreEuroSigns(std::string& units) {
    for (size_t at = 0; at < units.size(); at += kUnitSize) {
        if (units.compare(at, kUnitSize, kEuroStandIn) == 0) units.replace(at, kUnitSize, kEuro);
    }
}

/// Whether the encoding has the character of one code unit. An encoding's answers never change, so each is asked once.
bool HasUnit(EncodingId to, std::string_view unit) {
    enum : uint8_t { kUnasked, kHas, kLacks };
    static std::array<std::array<std::atomic<uint8_t>, 0x10000>, 3> answers{};
    auto& answer =
        answers[to == EncodingId::Western    ? 0
                : to == EncodingId::ShiftJis ? 1
                                             : 2][static_cast<uint8_t>(unit[0]) << 8 | static_cast<uint8_t>(unit[1])];
    if (answer.load(std::memory_order_relaxed) == kUnasked) {
        const bool has = ToolsTextFromUnicode(to, unit, {}).status == ConvertStatus::Done;
        answer.store(has ? kHas : kLacks, std::memory_order_relaxed);
    }
    return answer.load(std::memory_order_relaxed) == kHas;
}

/// Puts a bullet for each character that the encoding lacks. Each character is converted on its own, so a text
/// lacks one of them exactly when one of its characters is lacking.
void SubstituteBullets(std::span<char> units, EncodingId to) {
    for (size_t at = 0; at + kUnitSize <= units.size(); at += kUnitSize) {
        if (!HasUnit(to, {units.data() + at, kUnitSize})) kBullet.copy(units.data() + at, kUnitSize);
    }
}

TextStr ToByteEncoding(std::string units, Encoding target) {
    const EncodingId to = IdOf(target);
    if (target == Encoding::PdfDoc) RestoreEuroSigns(units);
    auto bytes = Encode(units, to);
    if (!bytes) {
        SubstituteBullets(units, to);
        bytes = Encode(units, to);
    }
    return bytes ? TextStrNew(*bytes, target) : Utf16Text(units);
}

TextStr ToPdfText(std::string_view units) {
    const auto bytes = Encode(units, EncodingId::PdfDoc);
    // A text whose first two characters look like the mark would be read back as UTF-16.
    return bytes && !bytes->starts_with(kUtf16Mark) ? TextStrNew(*bytes, Encoding::PdfDoc) : Utf16Text(units);
}

}  // namespace

std::optional<TextStr> TextStrConvertExactly(const TextStr& text, Encoding target) {
    if (text.encoding() == target || (text.encoding() == Encoding::PdfDoc && target == Encoding::PdfText)) return text;
    if (target == Encoding::Utf16 || target == Encoding::PdfText || text.empty()) return TextStrConvert(text, target);
    if (!ToolsTable::IsPresent() && !TableRequest<ToolsTable>()) return std::nullopt;
    std::string units = UnitsOf(text);
    if (target == Encoding::PdfDoc) RestoreEuroSigns(units);
    const auto bytes = Encode(units, IdOf(target));
    return bytes ? std::optional{TextStrNew(*bytes, target)} : std::nullopt;
}

bool EncodingHasChar(Encoding encoding, char16_t c) {
    if (!ToolsTable::IsPresent() && !TableRequest<ToolsTable>()) return false;
    const std::array unit{static_cast<char>(c >> 8), static_cast<char>(c)};
    return HasUnit(IdOf(encoding), {unit.data(), unit.size()});
}

TextStr TextStrConvert(TextStr text, Encoding target) {
    if (text.encoding() == target || (text.encoding() == Encoding::PdfDoc && target == Encoding::PdfText)) return text;
    if (text.empty()) return {{}, target};
    if (!ToolsTable::IsPresent() && !TableRequest<ToolsTable>()) return text;
    switch (target) {
        case Encoding::Utf16: return Utf16Text(UnitsOf(text));
        case Encoding::PdfText: return ToPdfText(UnitsOf(text));
        case Encoding::Host:
        case Encoding::PdfDoc:
        case Encoding::ShiftJis: return ToByteEncoding(UnitsOf(text), target);
    }
    return text;
}

}  // namespace folivo::forms
