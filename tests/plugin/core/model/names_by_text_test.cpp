// Full names are texts: found by their characters on every path, whatever encodings the file holds them in.
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_value.h"
#include "tests/plugin/core/model/model_test.h"
#include "tests/plugin/exchange/fdf/fdf_fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using namespace std::string_literals;

using NamesByText = FdfTest;

/// A parent "addr" and its kid "city", both named in UTF-16, and a field "name" named in UTF-16.
Form Utf16Names() {
    // The strings in angle brackets are hex and open with FEFF, the mark of UTF-16, so their bytes
    // differ from the plain names that the tests ask for. A look-up by bytes alone would find none
    // of these fields.
    return Form()
        .Object(1, "<</T<FEFF0061006400640072>/Kids[2 0 R]>>")
        .Object(2, "<</Parent 1 0 R/T<FEFF0063006900740079>/V(here)/DV(here)/FT/Tx" + kTextWidget +
                       "/Rect[0 700 100 720]>>")
        .Object(3, "<</T<FEFF006E0061006D0065>/V(old)/DV(first)/FT/Tx" + kTextWidget + "/Rect[0 600 100 620]>>")
        .Fields("1 0 R 3 0 R")
        .Annots("2 0 R 3 0 R");
}

TEST_F(NamesByText, PartsInUtf16JoinAsCharacters) {
    Doc doc = Open(Utf16Names());
    EXPECT_EQ(doc.Eval("event.value = [getNthFieldName(0), getNthFieldName(1)].sort().join()"), "addr.city,name");
    EXPECT_EQ(doc.Eval("event.value = getField('addr.city').value + getField('addr').name"), "hereaddr");

    // A new field under "addr" is its kid, not a second field of that name.
    EXPECT_EQ(doc.Eval("event.value = addNewField('addr.zip', 'text', 0, [0, 500, 100, 520]).name"), "addr.zip");
    // Fields still holds two entries, addr and name; a second addr would make them three.
    EXPECT_EQ(ObjArrayLength(At(doc.FormDict(), "Fields")), 2);
    EXPECT_EQ(Syntax(doc.FormDict(), "Fields/0/Kids/1/T"), "(zip)");
}

TEST_F(NamesByText, PartsJoinAsBytesOrElseAsCharacters) {
    const struct {
        // Plain parts join with a single byte for the full stop. A part in UTF-16 turns the whole
        // name into UTF-16 with one mark at the front, so the second part's own mark goes. The
        // last pair has no mark and still becomes UTF-16: the zero inside becomes 00 00, and byte
        // 80, a bullet in PDFDocEncoding, becomes 20 22.
        std::string full, partial, joined;
    } cases[] = {
        {"addr", "city", "addr.city"},
        {"\xFE\xFF\0a"s, "b", "\xFE\xFF\0a\0.\0b"s},
        {"a", "\xFE\xFF\x04\x18"s, "\xFE\xFF\0a\0.\x04\x18"s},
        {"\xFE\xFF\0a\0.\0b"s, "\xFE\xFF\0c"s, "\xFE\xFF\0a\0.\0b\0.\0c"s},
        // Half a code unit at the end goes; a terminator inside is a character like any other.
        {"\xFE\xFF\0a\x04"s, "b", "\xFE\xFF\0a\0.\0b"s},
        {"a\0b"s, "\x80", "\xFE\xFF\0a\0\0\0b\0.\x20\x22"s},
    };
    app();
    for (const auto& [full, partial, joined] : cases) EXPECT_EQ(FieldFullNameAppend(full, partial), joined) << full;
}

TEST_F(NamesByText, AFullStopInUtf16IsAWholeCodeUnit) {
    app();
    // Pairs of bytes after the mark count, not single bytes: 2E 00 is another character, and in 00
    // 61 2E the last byte is half a unit. A search for the byte 2E would take both for full stops.
    const std::pair<std::string, bool> cases[] = {
        {"a.b", true},
        {"ab", false},
        {"\xFE\xFF\0."s, true},
        {"\xFE\xFF.\0"s, false},
        {"\xFE\xFF\0a."s, false},
        {"\xFE\xFF\0a\0.\0b"s, true},
        {"\xFE\xFF"s, false},
        {"", false},
    };
    for (const auto& [name, hasStop] : cases) EXPECT_EQ(FieldNameHasFullStop(name), hasStop) << name;
}

TEST_F(NamesByText, ADictionarysFullNameJoinsItsAncestorsPartsAsAppendingDoes) {
    app();
    const OwnedObjDoc objects{ObjDocNew()};
    // Each part names the kid of the one before it; the last is the dictionary asked about.
    const auto chain = [&](const std::vector<std::string>& parts) {
        // Parent links are written but no Kids, so the full name has to come from climbing upwards
        // from the returned dictionary.
        ObjHandle parent;
        for (const std::string& part : parts) {
            const ObjHandle dict = ObjNewDict(objects, Storage::Indirect);
            ObjDictPutString(dict, key::T, part);
            if (!ObjIsNull(parent)) ObjDictPut(dict, key::Parent, parent);
            parent = dict;
        }
        return parent;
    };
    // With its mark this name takes 252 bytes. An empty kid adds a two-byte stop and makes 254,
    // which is accepted; a kid named a makes 256, which is not. In plain bytes 127 + 1 + 126 = 254
    // passes and 127 + 1 + 127 = 255 fails, so the limit counts bytes, not characters.
    const std::string units125 = "\xFE\xFF"s + std::string(250, 'x');
    const struct {
        std::vector<std::string> parts;
        std::optional<std::string> full;
    } cases[] = {
        {{"a", "b", "c"}, "a.b.c"},
        {{"", "a", ""}, ".a."},
        {{"a", "\xFE\xFF\0b"s, "c"}, "\xFE\xFF\0a\0.\0b\0.\0c"s},
        {{"\x80", "\xFE\xFF"s}, "\xFE\xFF\x20\x22\0."s},
        {{"\xFE\xFF\0a\x04"s, "\xFE\xFF\0b\x04"s, "c"}, "\xFE\xFF\0a\0.\0b\0.\0c"s},
        {{std::string(127, 'x'), std::string(126, 'y')}, std::string(127, 'x') + "." + std::string(126, 'y')},
        {{std::string(127, 'x'), std::string(127, 'y')}, std::nullopt},
        {{units125}, units125},
        {{"\xFE\xFF\0a\x04"s}, "\xFE\xFF\0a\x04"s},
        {{units125, ""}, units125 + "\0."s},
        {{units125, "a"}, std::nullopt},
    };
    for (const auto& [parts, full] : cases) {
        SCOPED_TRACE(parts.front());
        EXPECT_EQ(FieldDictFullName(chain(parts)), full);
        std::string appended = parts.front();
        // Appending from the root down must give the same bytes as the climb. It still gives a
        // name where the climb gives none, and that name has to be longer than kLongestFullName.
        for (size_t i = 1; i < parts.size(); ++i) appended = FieldFullNameAppend(appended, parts[i]);
        EXPECT_TRUE(full ? appended == *full : appended.size() > kLongestFullName);
    }
    // A kid's name ends at its terminator; a full stop in it is refused.
    EXPECT_EQ(FieldDictFullName(chain({"a", "b\0c"s})), "a.b");
    EXPECT_EQ(Try([&] { FieldDictFullName(chain({"a", "b.c"})); }), kErrBadFormEntry);
}

TEST_F(NamesByText, EveryPathFindsANameInAnotherEncoding) {
    Doc doc = Open(Utf16Names());

    // The imported names are plain bytes, one flat and one nested in Kids, and both must meet
    // fields that the file names in UTF-16.
    ASSERT_TRUE(Import(doc, "<</T(name)/V(imported)>> <</T(addr)/Kids[<</T(city)/V(there)>>]>>"));
    EXPECT_EQ(doc.Value("name"), "imported");
    EXPECT_EQ(doc.Value("addr.city"), "there");

    doc.Eval("resetForm(['name'])");
    EXPECT_EQ(doc.Value("name"), "first");

    doc.Eval("this.getField('name').hidden = false");
    // The Hide action names its target in plain bytes too. An F of 6 is Hidden, 2, plus Print, 4.
    ViewDocPerformAction(doc.window(), ModelActionFromObj(Parse("<</S/Hide/T(name)>>")));
    EXPECT_EQ(Syntax(doc.Dict("name"), "F"), "6");
}

TEST_F(NamesByText, ExactBytesWinOverTheSameCharacters) {
    // U+0078 is x, so both names read alike. The one in UTF-16 stands first in Fields, and a
    // search that took the first match by characters would answer utf16 for both spellings.
    const Doc doc = Open(Form()
                             .Object(1, "<</T<FEFF0078>/V(utf16)/FT/Tx" + kTextWidget + ">>")
                             .Object(2, "<</T(x)/V(bytes)/FT/Tx" + kTextWidget + ">>")
                             .Fields("1 0 R 2 0 R")
                             .Annots("1 0 R 2 0 R"));
    EXPECT_EQ(doc.Eval("event.value = getField('x').value"), "bytes");
    EXPECT_EQ(Syntax(FieldNodeGetObj(FieldFindByName(doc.model(), "\xFE\xFF\0x"s)), "V"), "(utf16)");
    EXPECT_EQ(Syntax(FieldNodeGetObj(FieldFindByName(doc.model(), "x")), "V"), "(bytes)");
}

TEST_F(NamesByText, NewFieldsKeepTheirCharacters) {
    const Doc doc = Open(Form().Text("a"));
    // PDFDocEncoding has a byte for the first name's initial, 95, so that name is stored in single
    // bytes. It has none for Cyrillic, which goes out as marked UTF-16.
    for (const auto& [name, stored] : {std::pair{"Łx", "\x95x"}, {"Имя", "\xFE\xFF\x04\x18\x04\x3C\x04\x4F"}}) {
        SCOPED_TRACE(name);
        const std::string made = StrFormat("addNewField('%s', 'text', 0, [0, 0, 50, 20]); ", {name});
        EXPECT_EQ(doc.Eval(made + StrFormat("event.value = getField('%s').name", {name})), name);
        EXPECT_EQ(Syntax(doc.Dict(TextStrFromUtf8(name).bytes()), "T"), Literal(stored));
    }
}

TEST_F(NamesByText, BrokenUtf16IsReadAndWrittenBackByteForByte) {
    // The explicit lengths keep the zero bytes that would otherwise end the strings. The first
    // holds a high surrogate with no partner, the second a zero character between a and b.
    const std::string lone{"\xFE\xFF\xD8\x00\x00\x61", 6}, nul{"\xFE\xFF\x00\x61\x00\x00\x00\x62", 8};
    const std::string unmarked{"\x00\x61\x00\x62", 4};
    const std::string kinds[] = {lone, nul, unmarked};
    Form form;
    for (int i = 0; i < 3; ++i) {
        const std::string name = i == 2 ? "(u)" : Literal(kinds[i]);
        form.Object(i + 1, "<</T" + name + "/V" + Literal(kinds[i]) + "/FT/Tx" + kTextWidget + "/Rect[0 " +
                               std::to_string(700 - 100 * i) + " 100 " + std::to_string(720 - 100 * i) + "]>>");
    }
    Doc doc = Open(form.Fields("1 0 R 2 0 R 3 0 R").Annots("1 0 R 2 0 R 3 0 R"));
    // Reading each, and writing back what was read where a script can hold it all.
    EXPECT_EQ(
        doc.Eval("var names = []; for (var i = 0; i < numFields; ++i) names.push(getField(getNthFieldName(i)).value);"
                 "getField('\\uD800a').value = getField('\\uD800a').value; event.value = names.length"),
        "3");
    // The click falls into the first field, which spans 700 to 720, and the tabs move on from
    // there. Nothing is typed, so focus alone must not rewrite a value.
    app().Click(doc.window(), {0, {50_fx, 710_fx}});
    doc.Keys("\t\t\t");
    ASSERT_TRUE(Import(doc, "<<" + std::string{"/T"} + Literal(lone) + "/V" + Literal(nul) + ">>"));

    doc = doc.Reopen();
    // The import has put the second string into the first field; the other two hold what they had
    // from the start.
    const std::string values[] = {nul, nul, unmarked};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ObjHandle field = At(doc.FormDict(), "Fields/" + std::to_string(i));
        EXPECT_EQ(Syntax(field, "T"), i == 2 ? "(u)" : Literal(kinds[i]));
        EXPECT_EQ(Syntax(field, "V"), Literal(values[i]));
    }
}

TEST_F(NamesByText, ARealNumberReadsAsTheFileHoldsIt) {
    Doc doc = Open(Form().Text("n", {.entries = "/V 123456.75"}).Text("m"));
    // A sum of 123457 shows that the script gets a number; a string would have been joined with
    // 0.25 as text.
    EXPECT_EQ(doc.Eval("event.value = getField('n').value + 0.25"), "123457");
    EXPECT_EQ(doc.Eval("event.value = String(getField('n').value)"), "123456.75");
    FieldMarkNeedsAppearance(doc.Node("n"));
    FieldRefreshAppearance(doc.Node("n"));
    EXPECT_THAT(doc.Appearance("n"), HasSubstr("(123456.75) Tj"));

    ASSERT_TRUE(Import(doc, "<</T(m)/V -0.0001>>"));
    EXPECT_EQ(Syntax(doc.Dict("m"), "V"), "(-0.0001)");
}

}  // namespace
}  // namespace folivo::test
