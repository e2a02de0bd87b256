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

const ByteTable& TableOf(CodePage page) { return page == CodePage::PdfDoc ? kPdfDoc : kWindows1252; }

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

/// The byte for every code unit, -1 where the code page lacks the character: a text's characters are each looked up in
/// one step. Made as the program is built, since making them at the first text took as long as the rest of the start.
using UnitTable = std::array<int16_t, 0x10000>;

constexpr UnitTable BytesOfUnits(const ByteTable& table) {
    UnitTable bytes{};
    std::ranges::fill(bytes, int16_t{-1});
    // Downwards, so that of two bytes for one character the lower is left; a byte that stands for itself wins.
    for (size_t byte = table.size(); byte-- > 0;) bytes[table[byte]] = static_cast<int16_t>(byte);
    for (size_t byte = 0; byte < table.size(); ++byte) {
        if (table[byte] == byte) bytes[byte] = static_cast<int16_t>(byte);
    }
    return bytes;
}

constexpr UnitTable kPdfDocUnits = BytesOfUnits(kPdfDoc), kWindows1252Units = BytesOfUnits(kWindows1252);

std::optional<char> ByteOf(CodePage page, char16_t unit) {
    const int16_t byte = (page == CodePage::PdfDoc ? kPdfDocUnits : kWindows1252Units)[unit];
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
