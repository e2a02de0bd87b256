#include "platform/settings/settings.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/text.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using namespace std::literals;

TEST(Strings, MarkedTextsGoByCodeUnit) {
    EXPECT_EQ(StrLength("\xFE\xFF\x01\0\0A\0\0\0B"sv), 6u);
    EXPECT_EQ(StrLength("\xFE"
                        "A\0B"sv),
              2u);
    EXPECT_EQ(StrTrim("\xFE\xFF\0 \x20\x20\0\t"sv), "\xFE\xFF\x20\x20");
    EXPECT_EQ(StrReplace("\xFE\xFF\x01\0\x41\x01\0\x41"sv, "\0\x41"sv, "\0\x42"sv), "\xFE\xFF\x01\0\x41\x01\0\x42"sv);
    EXPECT_GT(StrCompare("\xFE\xFF\x01\0"sv, "\xFE\xFF\0\xFF"sv), 0);
}

TEST(Strings, TheCollationIsFixedAndTellsAllTextsApart) {
    const std::string_view ordered[] = {"", "-", "1", "a", "A", "\xE1", "a.b", "ab", "B", "chk", "z", "Zed"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(StrCompare(ordered[i], ordered[i + 1]), 0) << ordered[i];
        EXPECT_GT(StrCompare(ordered[i + 1], ordered[i]), 0) << ordered[i];
    }
    EXPECT_EQ(StrCompareNoCase("\xC4pfel", "\xE4PFEL"), 0);
}

TEST(Strings, ListsAndMessages) {
    std::string_view line = R"(a , b\,c,"x,y",d\nx)";
    for (const char* token : {"a", "b,c", "x,y", "d\nx"}) EXPECT_EQ(StrNextToken(line, false), token);
    EXPECT_THAT(line, IsEmpty());
    line = R"(a\b\,c)";
    EXPECT_EQ(StrNextToken(line, true), R"(a\b,c)");

    line = "f(1, 2)";
    EXPECT_EQ(StrBetween(line, "(", ","), "1");
    EXPECT_EQ(StrBetween(line, "[", "]"), std::nullopt);
    EXPECT_EQ(line, " 2)");
    EXPECT_EQ(StrFormat("%ld%% %-3s|%03d %d %s %", {5, "a", 7, "wrong"}), "5% a  |007   ");
    EXPECT_EQ(StrFormat("%.2s|%4.1s", {"abc", "de"}), "ab|   d");
}

class Base : public ViewerTest {
protected:
    void SetUp() override { app(); }
};

TEST_F(Base, ConversionSubstitutesOnlyWhereItMust) {
    const TextStr mixed = TextStrFromUtf8("€ Ю");
    EXPECT_EQ(TextStrConvert(mixed, Encoding::PdfDoc).bytes(), "\xA0 \x80");
    EXPECT_EQ(TextStrConvert(mixed, Encoding::Host).bytes(), "\x80 \x95");
    EXPECT_EQ(TextStrConvert(mixed, Encoding::PdfText).bytes(), mixed.bytes());
    EXPECT_EQ(TextStrConvert({"\x80", Encoding::Host}, Encoding::PdfText).bytes(), "\xA0");
    EXPECT_EQ(TextStrConvert(TextStrFromUtf8("あ"), Encoding::ShiftJis).bytes(), "\x82\xA0");
    EXPECT_EQ(TextStrConvert({}, Encoding::Utf16).bytes(), kUtf16Mark);

    const TextStr longText{std::string(70'000, 'x'), Encoding::PdfDoc};
    EXPECT_EQ(TextStrConvert(TextStrConvert(longText, Encoding::Utf16), Encoding::Host).bytes(), longText.bytes());
}

TEST_F(Base, EditingCountsCharactersNotBytes) {
    const TextStr text = TextStrFromUtf8("Ю.b.c");
    EXPECT_EQ(TextStrFindChar(text, '.', true), 1);
    EXPECT_EQ(TextStrFindChar(text, '.', false), 3);
    EXPECT_EQ(TextStrCharAt(text, 5), 0);
    EXPECT_EQ(TextStrToUtf8(TextStrSubstring(text, -3, 2)), "Ю.");
    EXPECT_EQ(TextStrToUtf8(TextStrSubstring(text, 4, 10)), "c");
    EXPECT_EQ(TextStrToUtf8(TextStrReplaceAll(text, {".", Encoding::Host}, {", ", Encoding::Host})), "Ю, b, c");
}

TEST_F(Base, ObjectsAsTextsValuesAndGeometry) {
    const Doc doc = Open(Form()
                             .Object(1, "[1 (a) 1 0 R]")
                             .Object(2, "[1 (a) 2 0 R]")
                             .Stream(3, "", "data")
                             .CatalogEntries("/X[1 0 R 2 0 R [1 (a)] 3 0 R (a\\000b) 1.23456 false <<>> <<>>]"
                                             "/A[1 2 3]/B[10 20 30 40]/C[0 1 0]/D[1 0]"));
    const auto x = ObjElements(At(doc.Catalog(), "X"));
    EXPECT_TRUE(ObjEqualDeep(x[0], x[1]));
    EXPECT_FALSE(ObjEqualDeep(x[0], x[2]));
    EXPECT_FALSE(ObjEqualDeep(x[7], x[8]));
    std::vector<std::string> texts;
    for (size_t i = 2; i < 8; ++i) texts.emplace_back(TextStrFromObj(x[i]).bytes());
    EXPECT_THAT(texts, ElementsAre("[array]", "data", "a\0b"s, "1.23456", "false", "<<dict>>"));

    EXPECT_EQ(ObjDictGetRect(doc.Catalog(), key::A), FixedRect{});
    EXPECT_EQ(ObjDictGetRect(doc.Catalog(), key::B), (FixedRect{10_fx, 40_fx, 30_fx, 20_fx}));
    EXPECT_EQ(ObjGetColor(doc.Catalog(), key::C), ColorRgb(0_fx, 1_fx, 0_fx));
    EXPECT_EQ(ObjGetColor(doc.Catalog(), key::D), kNoColor);
    ObjDictSetMatrix(doc.Catalog(), key::Matrix, MatrixRotate({.h = -306_fx, .v = -396_fx}, -270));
    EXPECT_EQ(Syntax(doc.Catalog(), "Matrix"), "[0 -1 1 0 -396 306]");
}

TEST_F(Base, ColoursConvertWithTheWeightsThatFilesHold) {
    const auto gray = [](ColorValue color) { return ColorConvert(color, ColorSpace::Gray).c[0].raw(); };
    EXPECT_EQ(gray(ColorRgb(1_fx, 0.5_fx, 0.25_fx)), 0x9F57);
    EXPECT_EQ(gray(ColorRgb(1_fx, 1_fx, 1_fx)), 0xFFF7);
    EXPECT_EQ(gray({ColorSpace::Cmyk, {1_fx, 1_fx, 1_fx}}), 9);
    EXPECT_EQ(ColorConvert({ColorSpace::Cmyk, {0.5_fx, 0_fx, 0_fx, 0.75_fx}}, ColorSpace::Rgb),
              ColorRgb(0_fx, 0.25_fx, 0.25_fx));
    EXPECT_EQ(ColorWriteOperator(ColorGray(0.5_fx), Paint::Stroke), "0.5 G ");
    EXPECT_FALSE(ColorIsValid(ColorGray(1.5_fx)));
}

TEST_F(Base, AWalkOfAnnotationsOutlivesOneThatRaises) {
    const Doc doc = Open(Form().Text("a").Text("b").Text("c", {.page = 1}));
    std::string visited;
    EnumAnnotsOfSubtype(doc.model(), key::Widget, [&](ModelAnnot widget, ModelPage) {
        visited += Syntax(ModelAnnotGetObj(widget), "T");
        if (visited.ends_with("(b)")) Raise(kErrBadFormEntry);
        return true;
    });
    EXPECT_EQ(visited, "(c)(b)(a)");
}

TEST_F(Base, ARaisingListenerStopsTheRestAndThoseCalledHearOfIt) {
    static std::string log;
    constexpr auto kList = static_cast<Broadcast>(4);
    const auto listener = [](FieldEventData*, void* name) {
        log += static_cast<const char*>(name);
        if (log.ends_with('c')) Raise(77);
    };
    const auto onError = [](ErrorCode code, FieldEventData*, void* name) {
        log += static_cast<const char*>(name) + std::to_string(code);
        Raise(1);
    };
    char names[][2] = {"a", "b", "c", "d"};
    for (char* name : names) BroadcastAddListener(kList, *name == 'b' ? nullptr : +listener, onError, name);

    FieldEventData event;
    EXPECT_EQ(Try([&] { BroadcastFire(kList, event); }), 77u);
    EXPECT_EQ(log, "aca77b77c77");

    BroadcastRemoveListener(kList, 4);
    EXPECT_EQ(BroadcastAddListener(kList, nullptr, nullptr, nullptr), 5);
    EXPECT_EQ(Try([&] { BroadcastRemoveListener(kList, 4); }), kErrBadArgument);
    EXPECT_EQ(BroadcastAddListener(static_cast<Broadcast>(16), nullptr, nullptr, nullptr), -1);
}

const std::string kKey = "Software/Quillant/Folivo/4.0/FoliForm/4.0/";

TEST_F(Base, PreferencesAreTextsOfItems) {
    const Prefs prefs{"Test"};
    prefs.Write(PrefsIndexedName("Font", 3), true, -12.5_fx, "Times Roman, 12");
    EXPECT_EQ(platform::SettingRead(kKey + "Test/Font-3"), "Y -12.5000 Times Roman, 12");
    bool on = false;
    Fixed size;
    std::string font;
    EXPECT_TRUE(prefs.Read("Font-3", on, size, font));
    EXPECT_EQ(std::tuple(on, size.raw(), font), std::tuple(true, -819199, "Times Roman, 12"));

    platform::SettingWrite(kKey + "Test/Place", "5, 7");
    int32_t x = 0, y = 0, width = 99;
    EXPECT_TRUE(prefs.Read("Place", x, y, width));
    EXPECT_EQ(std::tuple(x, y, width), std::tuple(5, 7, 99));

    prefs.Write("Long", std::string(5000, 'x'));
    EXPECT_FALSE(prefs.Read("Long", font));
    PrefSet(pref::HighlightColor, ColorGray(0.5_fx));
    EXPECT_EQ(platform::SettingRead(kKey + "Highlight/Color"), "128 128 128");
    EXPECT_EQ(PrefGet(pref::HighlightColor).c[1].raw(), 32897);
}

TEST_F(Base, ADamagedSettingsFileGivesDefaultsAndCanBeWrittenAgain) {
    Write("config/folivo/settings.ini", "[Software\n\0\xFF=\"\nno value"sv);
    EXPECT_TRUE(PrefGet(pref::FocusRect));
    EXPECT_EQ(PrefGet(pref::LastWidgetType), key::Text);
    PrefSet(pref::FocusRect, false);
    EXPECT_THAT(ReadFile(folder() / "config/folivo/settings.ini"), HasSubstr("Enable=N"));
}

TEST_F(Base, TheSettingsFileIsRewrittenOnlyForAChangeAndFollowsAnotherViewer) {
    const std::string edited =
        "; kept by hand\n[Software]\nQuillant\\Folivo\\4.0\\FoliForm\\4.0\\FocusRect\\Enable=N\n";
    const std::filesystem::path file = Write("config/folivo/settings.ini", edited);
    EXPECT_FALSE(PrefGet(pref::FocusRect));
    PrefSet(pref::FocusRect, false);
    EXPECT_EQ(ReadFile(file), edited);

    PrefSet(pref::Highlight, true);
    EXPECT_THAT(ReadFile(file), AllOf(Not(HasSubstr("kept by hand")), HasSubstr("Highlight\\Enable=Y")));
    // Another viewer turns the focus frames on, and this one sees it at once.
    Write("config/folivo/settings.ini", StrReplace(ReadFile(file), "FocusRect\\Enable=N", "FocusRect\\Enable=Yes"));
    EXPECT_TRUE(PrefGet(pref::FocusRect));
    EXPECT_TRUE(PrefGet(pref::Highlight));
}

TEST_F(Base, ASettingReadsAsTheFileHoldsItAtEachRead) {
    const std::string size = kKey + "Test/Size", other = kKey + "Test/Other";
    const std::filesystem::path file = folder() / "config/folivo/settings.ini";
    const std::string home = std::getenv("XDG_CONFIG_HOME");
    struct Step {
        std::function<void()> change;
        std::optional<std::string> size, other;
    };
    const Step steps[] = {
        {[] {}, std::nullopt, std::nullopt},
        {[&] { platform::SettingWrite(size, "9"); }, "9", std::nullopt},
        {[&] {
             platform::SettingsChange({.writes = {{other, "a"}}});
         },
         "9", "a"},
        // Another viewer.
        {[&] { Write(file.lexically_relative(folder()), StrReplace(ReadFile(file), "Size=9", "Size=10, 2")); }, "10,2",
         "a"},
        {[&] { platform::SettingsChange({.removals = {kKey + "Test"}}); }, std::nullopt, std::nullopt},
        {[&] {
             setenv("XDG_CONFIG_HOME", (folder() / "elsewhere").c_str(), 1);
             Write("elsewhere/folivo/settings.ini", "[Software]\nQuillant\\Folivo\\4.0\\FoliForm\\4.0\\Test\\Size=3\n");
         },
         "3", std::nullopt},
        {[&] { setenv("XDG_CONFIG_HOME", home.c_str(), 1); }, std::nullopt, std::nullopt},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(platform::SettingRead(size), steps[i].size) << i;
        EXPECT_EQ(platform::SettingRead(other), steps[i].other) << i;
    }
}

}  // namespace
}  // namespace folivo::test
