#include "platform/text/code_page.h"

#include <iconv.h>

#include <QString>
#include <algorithm>
#include <array>
#include <numeric>

namespace folivo::platform {
namespace {

using ByteTable = std::array<char16_t, 256>;

/// Latin-1, with `high` from 0x80 on and `low` from 0x18 on.
constexpr ByteTable Latin1Except(std::u16string_view high, std::u16string_view low = {}) {
    ByteTable table{};
    std::iota(table.begin(), table.end(), u'\0');
    std::ranges::copy(high, table.begin() + 0x80);
    std::ranges::copy(low, table.begin() + 0x18);
    return table;
}

// Bytes without a character stand for the control of the same number, so that every text survives a round trip.
constexpr ByteTable kWindows1252 = Latin1Except(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
constexpr ByteTable kPdfDoc = Latin1Except(u"•†‡…—–ƒ⁄‹›−‰„“”‘’‚™ﬁﬂŁŒŠŸŽıłœšž\u009F€", u"˘ˇˆ˙˝˛˚˜");

/// Each character of a table beside its byte, in the order of the characters: what finds a character's byte.
using CharTable = std::array<std::pair<char16_t, uint8_t>, 256>;

constexpr CharTable CharsOf(const ByteTable& bytes) {
    CharTable chars{};
    for (size_t byte = 0; byte < bytes.size(); ++byte) chars[byte] = {bytes[byte], static_cast<uint8_t>(byte)};
    std::ranges::sort(chars);
    return chars;
}

constexpr CharTable kWindows1252Chars = CharsOf(kWindows1252);
constexpr CharTable kPdfDocChars = CharsOf(kPdfDoc);

const ByteTable& TableOf(CodePage page) { return page == CodePage::PdfDoc ? kPdfDoc : kWindows1252; }
const CharTable& CharsOf(CodePage page) { return page == CodePage::PdfDoc ? kPdfDocChars : kWindows1252Chars; }

/// Converts up to the first input that iconv refuses onto the end of `output`, and takes what was converted off
/// `input`.
void ConvertOnto(iconv_t converter, std::string_view& input, std::string& output) {
    const size_t start = output.size();
    output.resize(start + input.size() * 2);
    char* from = const_cast<char*>(input.data());
    char* to = output.data() + start;
    size_t unread = input.size();
    size_t room = output.size() - start;
    if (converter != reinterpret_cast<iconv_t>(-1)) iconv(converter, &from, &unread, &to, &room);
    input.remove_prefix(input.size() - unread);
    output.resize(output.size() - room);
}

std::string DecodeShiftJisUnits(std::string_view bytes) {
    static const iconv_t converter = iconv_open("UTF-16BE", "CP932");
    // iconv writes only whole code units, so the pieces join as the units do.
    std::string units;
    ConvertOnto(converter, bytes, units);
    while (!bytes.empty()) {
        bytes.remove_prefix(1);
        units += "\xFF\xFD";
        ConvertOnto(converter, bytes, units);
    }
    return units;
}

/// `units` are big-endian, and of an even size.
std::optional<std::string> EncodeShiftJisUnits(std::string_view units) {
    static const iconv_t converter = iconv_open("CP932", "UTF-16BE");
    std::string_view unread = units;
    std::string bytes;
    ConvertOnto(converter, unread, bytes);
    // The way back shows both a refusal and a substitute, such as a backslash for the yen sign.
    if (DecodeShiftJisUnits(bytes) != units) return std::nullopt;
    return bytes;
}

/// The byte for a character of a table's code page; nothing where it lacks the character.
std::optional<char> FindByte(CodePage page, char16_t unit) {
    const ByteTable& table = TableOf(page);
    if (unit < table.size() && table[unit] == unit) return static_cast<char>(unit);
    // Of two bytes for one character, the lower.
    const CharTable& chars = CharsOf(page);
    const auto found = std::ranges::lower_bound(chars, unit, {}, &CharTable::value_type::first);
    if (found == chars.end() || found->first != unit) return std::nullopt;
    return static_cast<char>(found->second);
}

/// FindByte's answer for every code unit, -1 for none: a text's characters are each looked up in one step.
using UnitTable = std::array<int16_t, 0x10000>;

UnitTable BytesOfUnits(CodePage page) {
    UnitTable bytes{};
    for (size_t unit = 0; unit < bytes.size(); ++unit) {
        const auto byte = FindByte(page, static_cast<char16_t>(unit));
        bytes[unit] = byte ? static_cast<uint8_t>(*byte) : int16_t{-1};
    }
    return bytes;
}

std::optional<char> ByteOf(CodePage page, char16_t unit) {
    static const UnitTable pdfDoc = BytesOfUnits(CodePage::PdfDoc), windows1252 = BytesOfUnits(CodePage::Windows1252);
    const int16_t byte = (page == CodePage::PdfDoc ? pdfDoc : windows1252)[unit];
    if (byte < 0) return std::nullopt;
    return static_cast<char>(byte);
}

char16_t UnitAt(std::string_view units, size_t index) {
    return static_cast<char16_t>(static_cast<uint8_t>(units[2 * index]) << 8 |
                                 static_cast<uint8_t>(units[2 * index + 1]));
}

void PutUnit(std::string& units, size_t index, char16_t unit) {
    units[2 * index] = static_cast<char>(unit >> 8);
    units[2 * index + 1] = static_cast<char>(unit);
}

}  // namespace

std::u16string Decode(CodePage page, std::string_view bytes) {
    if (page == CodePage::ShiftJis) return FromBigEndian(DecodeShiftJisUnits(bytes));
    const ByteTable& table = TableOf(page);
    std::u16string text(bytes.size(), u'\0');
    std::ranges::transform(bytes, text.begin(), [&](unsigned char byte) { return table[byte]; });
    return text;
}

std::string DecodeToBigEndian(CodePage page, std::string_view bytes) {
    if (page == CodePage::ShiftJis) return DecodeShiftJisUnits(bytes);
    const ByteTable& table = TableOf(page);
    std::string units(bytes.size() * 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) PutUnit(units, i, table[static_cast<uint8_t>(bytes[i])]);
    return units;
}

std::optional<std::string> Encode(CodePage page, std::u16string_view text) {
    if (page == CodePage::ShiftJis) return EncodeShiftJisUnits(ToBigEndian(text));
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        const auto byte = ByteOf(page, unit);
        if (!byte) return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

std::optional<std::string> EncodeFromBigEndian(CodePage page, std::string_view units) {
    const size_t count = units.size() / 2;
    if (page == CodePage::ShiftJis) return EncodeShiftJisUnits(units.substr(0, 2 * count));
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) {
        const auto byte = ByteOf(page, UnitAt(units, i));
        if (!byte) return std::nullopt;
        bytes[i] = *byte;
    }
    return bytes;
}

std::string EncodeLossy(CodePage page, std::u16string_view text) {
    if (auto whole = Encode(page, text)) return *std::move(whole);
    const std::string substitute = Encode(page, u"•").value_or("?");
    std::string bytes;
    for (const char16_t& unit : text) bytes += Encode(page, {&unit, 1}).value_or(substitute);
    return bytes;
}

std::u16string FromUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), std::ssize(bytes)).toStdU16String();
}

std::string ToUtf8(std::u16string_view text) { return QString::fromUtf16(text.data(), std::ssize(text)).toStdString(); }

std::u16string FromBigEndian(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = UnitAt(bytes, i);
    return text;
}

std::string ToBigEndian(std::u16string_view text) {
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) PutUnit(bytes, i, text[i]);
    return bytes;
}

}  // namespace folivo::platform
