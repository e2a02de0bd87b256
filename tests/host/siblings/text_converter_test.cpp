/*
 * Runs the text conversions on known byte sequences: first the raw calls that fill a caller's
 * buffer, then forms::TextStrConvert, which takes whole texts. The raw calls report a character
 * that the target lacks, while TextStrConvert puts a bullet in its place or, for PdfText, leaves
 * the text in UTF-16. The last test withholds the table that the conversion depends on and then
 * gives it back.
 */
#include "host/support/tables.h"
#include "plugin/core/base/text.h"
#include "sdk/tools.h"
#include "tests/support/host_fixture.h"

namespace folivo::test {
namespace {

using namespace std::string_literals;
using TextConverter = HostTest;

// Packs each unit high byte first, so あ (U+3042) becomes the bytes 30 42. A character beyond
// U+FFFF arrives as two units and takes four bytes.
TextStr Wide(std::u16string_view text) {
    TextStr result{{}, Encoding::Utf16};
    for (const char16_t unit : text)
        result.appendBytes(std::string{static_cast<char>(unit >> 8), static_cast<char>(unit)});
    return result;
}

TEST_F(TextConverter, TellsSizesAndNeverSubstitutes) {
    char tooShort[3];
    // An empty destination still yields the size in bytes: two characters at two bytes each make
    // 4.
    EXPECT_EQ(ToolsTextToUnicode(EncodingId::ShiftJis, "a\x82\xA0", {}).size, 4u);
    EXPECT_EQ(ToolsTextToUnicode(EncodingId::Western, "ab", tooShort).status, ConvertStatus::DestinationTooSmall);
    EXPECT_EQ(ToolsTextFromUnicode(EncodingId::Western, "\x01\x41", tooShort).status, ConvertStatus::NoSuchCharacter);
    // The s suffix keeps the leading zero byte; a plain literal would end there and pass an empty
    // text.
    EXPECT_EQ(ToolsTextFromUnicode(EncodingId::ShiftJis, "\0\xA5"s, tooShort).status, ConvertStatus::NoSuchCharacter);
    // An odd last byte is no code unit.
    EXPECT_EQ(ToolsTextFromUnicode(EncodingId::ShiftJis, "\x30\x42\x30", {}).size, 2u);
    EXPECT_EQ(ToolsTextFromUnicode(EncodingId::Western, "\x20\xAC\x20", {}).size, 1u);
}

TEST_F(TextConverter, EveryByteOfTheTablesComesBackAsItWent) {
    std::string bytes(256, '\0');
    for (size_t byte = 0; byte < bytes.size(); ++byte) bytes[byte] = static_cast<char>(byte);
    for (const EncodingId encoding : {EncodingId::Western, EncodingId::PdfDoc}) {
        std::string units(2 * bytes.size(), '\0'), back(bytes.size(), '\0');
        // Both encodings turn one byte into one unit, so 256 bytes must give exactly 512.
        ASSERT_EQ(ToolsTextToUnicode(encoding, bytes, units).size, units.size());
        EXPECT_EQ(ToolsTextFromUnicode(encoding, units, back).status, ConvertStatus::Done);
        EXPECT_EQ(back, bytes) << static_cast<int>(encoding);
    }
}

TEST_F(TextConverter, TextsChangeEncodingWithBulletsOrStayUtf16) {
    using enum Encoding;
    // The bullet is 95 in Host and 80 in PdfDoc. PdfText keeps UTF-16 for þÿ although PdfDoc has
    // both, because the bytes FE FF at the start would read as a byte order mark. The literals are
    // split after \x95 since a following b would count as another hex digit.
    const struct {
        TextStr text;
        Encoding target;
        TextStr expected;
    } cases[] = {
        {{"\x80\xE9", Host}, PdfDoc, {"\xA0\xE9", PdfDoc}},
        {{"\x82\xA0", ShiftJis}, Utf16, Wide(u"あ")},
        {Wide(u"aЖbcЖЖd"),
         Host,
         {"a\x95"
          "bc\x95\x95"
          "d",
          Host}},
        {Wide(u"Ж\uFF9B"), PdfDoc, {"\x80\xA0", PdfDoc}},
        {Wide(u"é€"), PdfText, {"\xE9\xA0", PdfDoc}},
        {Wide(u"Ж\uFF9B"), PdfText, Wide(u"Ж\uFF9B")},
        {Wide(u"þÿa"), PdfText, Wide(u"þÿa")},
        // Shift-JIS lacks the bullet too.
        {Wide(u"あé"), ShiftJis, Wide(u"あ•")},
        // Each half of a pair is lacking on its own, and the yen sign would come back as a backslash.
        {Wide(u"\U0001F600¥あ"), ShiftJis, Wide(u"•••あ")},
        // Each byte that begins no character is one replacement, as is a last byte cut short.
        {{"a\x82\xFF"
          "b\x82",
          ShiftJis},
         Utf16,
         Wide(u"a\uFFFD\uFFFDb\uFFFD")},
        {{}, Utf16, Wide(u"")},
        {Wide(u""), PdfText, {"", PdfDoc}},
        {Wide(std::u16string(70'000, u'a')), Host, {std::string(70'000, 'a'), Host}},
    };
    for (const auto& row : cases) {
        const TextStr converted = forms::TextStrConvert(row.text, row.target);
        EXPECT_EQ(converted.encoding(), row.expected.encoding()) << &row - cases;
        EXPECT_EQ(converted.bytes(), row.expected.bytes()) << &row - cases;
    }
}

TEST_F(TextConverter, IsAskedForAgainWhileItIsMissing) {
    const TextStr text{"\x80", Encoding::Host};
    host::TableRestrict(ToolsTable::kName, std::nullopt);
    TableRequest<ToolsTable>();
    EXPECT_EQ(forms::TextStrConvert(text, Encoding::PdfDoc).encoding(), Encoding::Host);
    host::TableRestrict(ToolsTable::kName, ToolsTable::kVersion);
    // Nothing requests the table again in between, so the conversion itself has to find that it is
    // back.
    EXPECT_EQ(forms::TextStrConvert(text, Encoding::PdfDoc).bytes(), "\xA0");
}

}  // namespace
}  // namespace folivo::test
