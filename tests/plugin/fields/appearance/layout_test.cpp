// Measuring and placing text and icons. Courier keeps the sums simple: at size 10 a character is 6 wide, a line
// 10.75 high, and the descent -1.82.
#include <numeric>

#include "plugin/core/base/text.h"
#include "plugin/fields/appearance/button_layout.h"
#include "plugin/fields/appearance/japanese_fonts.h"
#include "plugin/fields/appearance/text_layout.h"
#include "tests/plugin/fields/content.h"

namespace folivo::test {
namespace {

using namespace forms;
using Layout = ViewerTest;
using Lines = std::vector<std::string>;

// The literals of the tests are UTF-8, and this gives the bytes in which a PDF string holds them
// as UTF-16.
std::string Utf16(std::string_view utf8) {
    return std::string{TextStrConvert(TextStrFromUtf8(utf8), Encoding::Utf16).bytes()};
}

/// A field of 100 by 40 with a border of 1.
FieldSpec InCourier(const std::string& value, const std::string& entries = "", FieldFlags flags = {}) {
    return {.value = value, .flags = flags, .rect = "0 0 100 40", .entries = "/DA(/Cour 10 Tf 0 g)" + entries};
}

Lines Broken(Atom font, Fixed width, const std::string& text) {
    Lines lines;
    // The mark stands once, before the whole text, while the breaker returns bare pieces of it.
    // Without a mark before each piece, the lines after the first could not be told from
    // single-byte text.
    const std::string mark{StrIsMarked(text) ? kUtf16Mark : ""};
    for (LineBreaker breaker{AppearLoadFont(font, 10_fx), width, text}; !breaker.done();) {
        lines.push_back(TextStrToUtf8({mark + std::string{breaker.next().bytes}, Encoding::PdfText}));
    }
    return lines;
}

TEST_F(Layout, OneLineIsAlignedAndCentredVertically) {
    auto doc = Open(Form()
                        .Text("left", InCourier("abc"))
                        .Text("centre", InCourier("abc", "/Q 1"))
                        .Combo("right", InCourier("abc", "/Q 2")));
    // The baseline is half of the free height plus the depth below it: (40 - 10.75) / 2 + 1.82 =
    // 16.445. The text is 18 wide and keeps 2 from the edge, so it starts at 2, at (100 - 18) / 2
    // = 41 or at 98 - 18 = 80.
    EXPECT_THAT(Rebuilt(doc, "left"),
                HasOps("/Tx BMC q 1 1 98 38 re W n BT /Cour 10 Tf 0 g 1 0 0 1 2 16.445 Tm (abc) Tj ET Q EMC"));
    EXPECT_THAT(Rebuilt(doc, "centre"), HasOps("41 16.445 Tm"));
    EXPECT_THAT(Rebuilt(doc, "right"), HasOps("80 16.445 Tm"));
}

TEST_F(Layout, AlignmentOutsideTheThreeKnownIsLeft) {
    // Each field has the same rectangle on a page of its own. Whole appearances can then be
    // compared, and a click cannot hit another field.
    const auto onPage = [](int page, const std::string& entries, FieldFlags flags = {}) {
        FieldSpec spec = InCourier("", entries, flags);
        spec.page = page;
        return spec;
    };
    // 70000 does not fit in 16 bits, and the last field takes its 9 from the form, so neither a
    // narrowed nor an inherited value may slip past the check.
    auto doc = Open(Form()
                        .Text("left", onPage(0, "/Q 0"))
                        .Text("leftLines", onPage(1, "/Q 0", FieldFlag::Multiline))
                        .Text("three", onPage(2, "/Q 3"))
                        .Text("threeLines", onPage(3, "/Q 3", FieldFlag::Multiline))
                        .Text("negative", onPage(4, "/Q -1"))
                        .Text("huge", onPage(5, "/Q 70000"))
                        .Text("inherited", onPage(6, "", FieldFlag::Multiline))
                        .FormEntries("/Q 9"));
    for (const char* field : {"left", "leftLines", "three", "threeLines", "negative", "huge", "inherited"}) {
        // The text is typed, so the appearance comes from editing the field, and the tab leaves
        // the field to commit the value.
        doc.Click(field).Keys("abc\t");
        EXPECT_EQ(doc.Value(field), "abc") << field;
    }
    EXPECT_THAT(doc.Appearance("left"), HasOps("1 0 0 1 2 16.445 Tm (abc) Tj"));
    for (const char* field : {"three", "negative", "huge"}) EXPECT_EQ(doc.Appearance(field), doc.Appearance("left"));
    for (const char* field : {"threeLines", "inherited"}) {
        EXPECT_EQ(doc.Appearance(field), doc.Appearance("leftLines")) << field;
    }
    // Scripts are told the alignment that is really used, not the number in the file.
    EXPECT_EQ(doc.Eval("event.value = getField('three').alignment"), "left");
}

TEST_F(Layout, OneLineIsShownInPiecesAndInItsFontsEncoding) {
    app();
    std::string kana;
    for (int i = 0; i < 40; ++i) kana += "あ";
    auto doc = Open(Form()
                        .Text("long", InCourier(std::string(100, 'x')))
                        .Text("secret", InCourier(Utf16("aあb"), "", FieldFlag::Password))
                        .Text("latin", InCourier(Utf16("é€あ")))
                        .Text("kana", {.value = Utf16(kana), .entries = "/DA(/KaGo 10 Tf)"}));
    using testing::SizeIs;
    // A long line is split over several show operators, 64 characters at most in the first one. In
    // the password each character counts as one star, even the kana of two bytes.
    EXPECT_THAT(Shown(Rebuilt(doc, "long")), ElementsAre(SizeIs(64), SizeIs(36)));
    EXPECT_THAT(Shown(Rebuilt(doc, "secret")), ElementsAre("***"));
    // Courier lacks the kana, which a font of the system draws.
    EXPECT_THAT(Shown(Rebuilt(doc, "latin")), ElementsAre(R"(\351\240)", IsFallbackGlyph()));
    // Shown leaves octal escapes as they are. A kana is two bytes of four characters each, so the
    // pieces hold 31 and 9 kana, which adds up to the 40 of the value. A piece never ends in the
    // middle of a character.
    EXPECT_THAT(Shown(Rebuilt(doc, "kana")), ElementsAre(SizeIs(31 * 8), SizeIs(9 * 8)));
    EXPECT_EQ(Syntax(doc.Dict("kana"), "AP/N/Resources/Font/KaGo/Subtype"), "/Type0");
}

TEST_F(Layout, SeveralLinesWrapAndStopAtTheBottom) {
    auto doc = Open(Form()
                        .Text("a", InCourier("one two three four\r\nfi\nve\rsix\rseven", "", FieldFlag::Multiline))
                        .Text("right", InCourier("a\rbb", "/Q 2", FieldFlag::Multiline)));
    // The first line would need 18 * 6 = 108, so it wraps before "four". The carriage return and
    // line feed together end one line here, while LineBreaker by itself would return an empty line
    // between them. The fourth baseline lies at 40.82 - 4 * 10.75 = -2.18, where the tops of the
    // letters still show; a fifth line would be wholly below the field.
    EXPECT_THAT(Shown(Rebuilt(doc, "a")), ElementsAre("one two three", "four", "fi", "ve"));
    // Each Td is relative to the start of the line before. The first line starts at 1 + 92 = 93
    // and the second at 93 - 6 = 87, so both end at 99. The start at 40.82 is one line above the
    // first baseline, because every line moves down before it is shown.
    EXPECT_THAT(Rebuilt(doc, "right"), HasOps("1 0 0 1 1 40.82 Tm 92 -10.75 Td (a) Tj -6 -10.75 Td (bb) Tj ET"));
}

TEST_F(Layout, LineBreaking) {
    app();
    // Four characters take 24 of the 25. A break at a blank drops the blank, a longer word is cut
    // where it no longer fits, and a carriage return and a line feed each end a line. With a width
    // of 1 a line still takes one character, without which the loop in Broken would not end.
    EXPECT_EQ(Broken(key::Courier, 25_fx, "ab cd"), (Lines{"ab", "cd"}));
    EXPECT_EQ(Broken(key::Courier, 25_fx, "abcdef\r\ng"), (Lines{"abcd", "ef", "", "g"}));
    EXPECT_EQ(Broken(key::Courier, 1_fx, "ab"), (Lines{"a", "b"}));
    EXPECT_EQ(Broken(key::HeiseiMinUcs2, 20_fx, Utf16("00 00")), (Lines{"00", "00"}));
    EXPECT_EQ(Broken(key::HeiseiMinUcs2, 30_fx, Utf16("あいうえ")), (Lines{"あいう", "え"}));
    // An opening bracket may not end a line, so it moves down with the character after it. A full
    // stop may not begin one, so it pulls the character before it down. Where just two characters
    // fit, the line keeps both and the full stop begins the next after all.
    EXPECT_EQ(Broken(key::HeiseiMinUcs2, 30_fx, Utf16("あい「う")), (Lines{"あい", "「う"}));
    EXPECT_EQ(Broken(key::HeiseiMinUcs2, 30_fx, Utf16("あいう。")), (Lines{"あい", "う。"}));
    EXPECT_EQ(Broken(key::HeiseiMinUcs2, 20_fx, Utf16("あい。")), (Lines{"あい", "。"}));

    const FontState courier = AppearLoadFont(key::Courier, 10_fx);
    EXPECT_EQ(AppearCountLines(courier, 25_fx, "ab cd"), 2);
    // Having no count means that a word would have to be cut, which tells the caller that the text
    // does not fit at this size.
    EXPECT_EQ(AppearCountLines(courier, 25_fx, "abcdef"), std::nullopt);
}

TEST_F(Layout, LinesOfGlyphsFromFallbackFontsBreakByTheirWidths) {
    app();
    // Courier's own blank between letters of a font of the system, at the widths drawn.
    const FontState courier = AppearLoadFont(key::Courier, 10_fx);
    const auto width = [&](std::u16string_view text) {
        Fixed sum;
        // The widths are asked of the font state, since the system decides which fallback font
        // draws a letter. Fixed numbers would hold on one machine only.
        for (const char16_t c : text) sum += courier.drawOf(c).width * 10;
        return sum;
    };
    const Fixed word = width(u"мир");
    // If two different words of three letters were equally wide, the font would probably be
    // monospaced and the checks below could not tell real widths from Courier's.
    ASSERT_NE(word, width(u"ххх")) << "the letters are not all as wide as Courier's";
    EXPECT_EQ(Broken(key::Courier, word + width(u" "), Utf16("мир мир")), (Lines{"мир", "мир"}));
    // There is room for one letter of the second word, yet the word moves down whole.
    EXPECT_EQ(Broken(key::Courier, word + width(u" м"), Utf16("мир мир")), (Lines{"мир", "мир"}));
    // Scripts without blanks between words may end a line after any character.
    const Fixed two = width(u"中文");
    EXPECT_EQ(Broken(key::Courier, two, Utf16("中文字符")), (Lines{"中文", "字符"}));
    EXPECT_EQ(Broken(key::Courier, two + width(u"a"), Utf16("a中文字")), (Lines{"a中文", "字"}));
    // Chinese text may be divided between characters and gets a count. A Cyrillic word that would
    // have to be cut gets none, as in Courier's own letters.
    EXPECT_EQ(AppearCountLines(courier, two, AppearEncodeText(courier, Utf16("中文字符"))), 2);
    EXPECT_EQ(AppearCountLines(courier, word, AppearEncodeText(courier, Utf16("мирмир"))), std::nullopt);

    // Japanese text keeps its rules for the ends of lines in a Latin font too.
    const std::string japanese = "東京都の天気。晴れ「明日」も";
    // The room grows in steps of 5 and stays below the width of the whole text, so at least one
    // break is needed in every round.
    for (Fixed room = 30_fx; room < width(u"東京都の天気。晴れ「明日」も"); room += 5_fx) {
        SCOPED_TRACE(room.ToDouble());
        const Lines lines = Broken(key::Courier, room, Utf16(japanese));
        // The text has no blanks that a break could drop, so the lines put together must give it
        // back unchanged.
        EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), std::string{}), japanese);
        for (size_t at = 0; at < lines.size(); ++at) {
            EXPECT_FALSE(lines[at].ends_with("「")) << lines[at];
            if (at > 0) {
                EXPECT_FALSE(lines[at].starts_with("。") || lines[at].starts_with("」")) << lines[at];
            }
        }
    }
}

TEST_F(Layout, JapaneseHostMayBreakWords) {
    // The language has to be set before the app starts, because the host reports it from then on.
    options.language = "JPN";
    app();
    const FontState courier = AppearLoadFont(key::Courier, 10_fx);
    // The same call gives no count under the default language. Here the word may be cut into four
    // and two characters. A width of 5 is still refused, as not even one character of 6 fits.
    EXPECT_EQ(AppearCountLines(courier, 25_fx, "abcdef"), 2);
    EXPECT_EQ(AppearCountLines(courier, 5_fx, "a"), std::nullopt);
    EXPECT_EQ(AppearStringWidth(AppearLoadFont(key::HeiseiMinUcs2, 10_fx), "a\x82\xA0"), 20_fx);
}

TEST_F(Layout, JapaneseWidths) {
    app();
    // The first number is for the Mincho font and the second for the Gothic one. The accent 0x0301
    // has a width of its own, while 0x0309 gets the full 1000.
    const std::tuple<char16_t, int, int> cases[] = {
        {u' ', 250, 278},   {u'A', 722, 667},    {u'-', 564, 584},     {u'Æ', 889, 1000}, {u'×', 1000, 1000},
        {0x0301, 333, 333}, {0x0305, 500, 556},  {0x0309, 1000, 1000}, {u'–', 500, 556},  {u'•', 350, 350},
        {u'ｱ', 500, 500},   {u'あ', 1000, 1000}, {u'™', 1000, 1000},
    };
    for (const auto& [unit, mincho, gothic] : cases) {
        // Fixed cannot hold most thousandths exactly, so the product is rounded before it is
        // compared.
        EXPECT_EQ((CJKGlyphWidth(unit, false) * 1000).Round(), mincho) << int{unit};
        EXPECT_EQ((CJKGlyphWidth(unit, true) * 1000).Round(), gothic) << int{unit};
    }
}

TEST_F(Layout, AutomaticSizes) {
    const std::string automatic = "/DA(/Cour 0 Tf 0 g)";
    auto doc = Open(Form()
                        .Text("line", InCourier("a", automatic))
                        .Text("short", InCourier("a", automatic, FieldFlag::Multiline))
                        .Text("word", InCourier(std::string(20, 'w'), automatic, FieldFlag::Multiline)));
    // Size 32.651 makes a line about 35.1 high, at 1.075 per unit of size, which stays inside the
    // border. With several lines the same letter stops at 12, although there is room for more.
    EXPECT_THAT(Rebuilt(doc, "line"), HasOps("/Cour 32.651 Tf"));
    EXPECT_THAT(Rebuilt(doc, "short"), HasOps("/Cour 12 Tf"));
    // Twenty characters are 96 wide at size 8, and the last step of the bisection below that is 7.96875.
    EXPECT_THAT(Rebuilt(doc, "word"), HasOps("/Cour 7.9688 Tf"));

    const FontState courier = AppearLoadFont(key::Courier, 0_fx);
    // Automatic sizes stay between 4 and 144. Nothing fits the box of 1 by 1, and the bisection
    // then ends just above the lower limit, at 4.0625, while sizing by height returns 4 itself.
    EXPECT_EQ(AppearFitFontSize(courier, {1000_fx, 1000_fx}, {}, "a"), 144_fx);
    EXPECT_EQ(AppearFitFontSize(courier, {1_fx, 1_fx}, {}, "a"), 4.0625_fx);
    EXPECT_EQ(AppearAutoFontSize(courier, 2_fx), 4_fx);
    EXPECT_EQ(AppearAutoFontSize(courier, 1000_fx), 144_fx);
}

TEST_F(Layout, CaptionAndIconShareTheFace) {
    auto doc = Open(
        Form().Stream(1, "/BBox[0 0 10 10]", "").Stream(2, "/BBox[0 0 0 0]", "").CatalogEntries("/Icons[1 0 R 2 0 R]"));
    // The button is drawn straight into a context, without a field, so each position can be tried
    // with any icon and height.
    const auto face = [&](int position, const char* icon = "Icons/0", Fixed height = 40_fx) {
        AppearCtx ctx = AppearNew({0_fx, height, 100_fx, 0_fx}, 0);
        AppearButton(ctx, 1_fx, {.fontSize = 10_fx, .baseFont = key::Courier},
                     {.caption = "ab", .icon = At(doc.Catalog(), icon), .position = CaptionPosition{position}});
        return ctx.content;
    };
    // The index is the caption position, and an empty string means that the part must not be
    // drawn. Inside a margin of 2 there is 96 by 36. A caption below takes 10.75 and a gap of 1,
    // which leaves 24.25 for the icon from 13.75 up; beside the icon it takes 12 and the gap,
    // which leaves 83. Position 7 is unknown and draws neither part.
    const std::pair<std::string, std::string> areaAndCaption[] = {
        {"", "44 16.445"},
        {"2 2 96 36", ""},
        {"2 13.75 96 24.25", "44 3.82"},
        {"2 2 96 24.25", "44 29.07"},
        {"2 2 83 36", "86 16.445"},
        {"15 2 83 36", "2 16.445"},
        {"2 2 96 36", "44 16.445"},
        {"", ""},
    };
    for (int position = 0; const auto& [area, caption] : areaAndCaption) {
        const std::string content = face(position++);
        EXPECT_EQ(testing::Value(content, HasOps(area + " re W n")), !area.empty()) << content;
        EXPECT_EQ(testing::Value(content, HasOps(caption + " Tm (ab) Tj ET")), !caption.empty()) << content;
    }
    // At a height of 14 the margins leave 10, less than the caption's line of 10.75. The icon is
    // given up and the caption drawn alone.
    EXPECT_THAT(face(2, "Icons/0", 14_fx), IsOps("BT /Cour 10 Tf 0 g 1 0 0 1 44 3.82 Tm (ab) Tj ET"));
    // The second icon's box has no area, so it cannot be scaled. The face is then drawn as if
    // there were a caption only.
    EXPECT_EQ(face(6, "Icons/1"), face(0));
}

TEST_F(Layout, IconFit) {
    app();
    struct Case {
        IconFitRecord fit;
        Fixed width, height;
        Matrix expected;
    };
    const auto placed = [](Fixed sx, Fixed sy, Fixed x, Fixed y) { return Matrix{.a = sx, .d = sy, .h = x, .v = y}; };
    // The face is 100 by 40. An 80 by 80 icon is halved to 40 by 40 and centred at (100 - 40) / 2
    // = 30. S only enlarges and B only shrinks, and what is not scaled is still placed, even at
    // -50. With A as the second entry each direction is decided alone: under S, a 200 by 20 icon
    // keeps its width and doubles its height.
    const Case cases[] = {
        {{}, 80_fx, 80_fx, placed(0.5_fx, 0.5_fx, 30_fx, 0_fx)},
        {{.x = 1_fx}, 10_fx, 10_fx, placed(4_fx, 4_fx, 60_fx, 0_fx)},
        {{}, 50_fx, 40_fx, placed(1_fx, 1_fx, 25_fx, 0_fx)},
        {{key::S}, 200_fx, 20_fx, placed(1_fx, 1_fx, -50_fx, 10_fx)},
        {{key::B}, 200_fx, 20_fx, placed(0.5_fx, 0.5_fx, 0_fx, 15_fx)},
        {{key::B}, 10_fx, 10_fx, placed(1_fx, 1_fx, 45_fx, 15_fx)},
        {{key::A, key::A}, 200_fx, 20_fx, placed(0.5_fx, 2_fx, 0_fx, 0_fx)},
        {{key::S, key::A}, 200_fx, 20_fx, placed(1_fx, 2_fx, -50_fx, 0_fx)},
        {{key::N, key::A}, 200_fx, 20_fx, placed(1_fx, 1_fx, -50_fx, 10_fx)},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array names the case that failed.
        EXPECT_EQ(AppearIconFitMatrix(c.fit, {0_fx, 40_fx, 100_fx, 0_fx}, {0_fx, c.height, c.width, 0_fx}), c.expected)
            << &c - cases;
    }
    // Neither box starts at the origin here. The icon's corner at -5 is scaled by 2 to -10, so it
    // takes a shift of 15 to reach the face's corner at 5.
    EXPECT_EQ(AppearIconFitMatrix({}, {5_fx, 25_fx, 25_fx, 5_fx}, {-5_fx, 5_fx, 5_fx, -5_fx}),
              placed(2_fx, 2_fx, 15_fx, 15_fx));
}

}  // namespace
}  // namespace folivo::test
