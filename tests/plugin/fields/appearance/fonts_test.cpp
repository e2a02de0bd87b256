// Default appearance strings, and the fonts that they lead to.
#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/resource_fonts.h"
#include "plugin/fields/appearance/text_state.h"
#include "tests/plugin/fields/content.h"

namespace folivo::test {
namespace {

using namespace forms;
using Fonts = ViewerTest;
using testing::EndsWith;
using testing::StartsWith;

// Parsing and writing are checked as one round trip, so an expected string shows both what the
// parser kept and the fixed order in which it is written: font, Tc, Tw, Tz, TL, Ts, then colour.
TEST_F(Fonts, DefaultAppearanceIsReadAndWritten) {
    auto doc = Open(Form());
    const auto rewritten = [&](const std::string& da) {
        // The word stays in place when parsing throws, because the assignment to ops is then never
        // reached. An error with any code other than kErrBadDefaultAppearance fails the test by
        // itself.
        std::string ops = "refused";
        const auto error =
            Try([&] { ops = TextStateWriteOps(TextStateParseDA(ObjNewString(doc.objects(), Storage::Direct, da))); });
        EXPECT_EQ(error.value_or(kErrBadDefaultAppearance), kErrBadDefaultAppearance);
        return ops;
    };
    // Fifty operators without operands stand before the font, so a parser that kept a short, fixed
    // list of tokens would lose the Tf.
    std::string manyTokens;
    for (int i = 0; i < 50; ++i) manyTokens += "q ";
    // Equal RGB parts come back as grey, and a string without a colour gets 0 g. The unknown 7 Tx
    // is dropped. Text mode 1 keeps just the stroke colour and mode 2 keeps both. A grey of 1.5 is
    // cut to 1, while 2 is refused, as are a missing Tf and a wrong number of operands, such as
    // two for g.
    const std::pair<std::string, std::string> cases[] = {
        {" 0 0 0 rg\t/F1  10.5 Tf\n", "/F1 10.5 Tf 0 g "},
        {"/F1 9 Tf -1 Ts 2 TL 50 Tz 4 Tw 5 Tc 7 Tx 0 0 0 0 k", "/F1 9 Tf 5 Tc 4 Tw 50 Tz 2 TL -1 Ts 0 0 0 0 k "},
        {"/F1 9 Tf 1 Tr 1 0 .5 RG .5 g", "/F1 9 Tf 1 Tr 1 0 0.5 RG "},
        {"/F1 9 Tf 2 Tr .25 G 1.5 g", "/F1 9 Tf 2 Tr 0.25 G 1 g "},
        {manyTokens + "/F1 0 Tf", "/F1 0 Tf 0 g "},
        {"", "refused"},
        {"/F1 0 g", "refused"},
        {"/F1 9 Tf 0 0 g", "refused"},
        {"/F1 9 Tf 2 g", "refused"},
        {"/F1 9 Tf 0 0 0 re", "refused"},
        {"/F1 9 Tf 0 0 0 0 0 k", "refused"},
    };
    for (const auto& [da, expected] : cases) EXPECT_EQ(rewritten(da), expected) << da;
}

TEST_F(Fonts, FieldKeepsOnlyWhatItDoesNotInherit) {
    auto doc = Open(Form().Text("a", {.value = "x", .widgets = 2}));
    // The state is read before anything is set, so it holds what the field gets from its parents.
    // It is the yardstick for what need not be stored later on.
    const TextState inherited = TextStateGetForField(doc.Node("a"));
    TextState state = inherited;
    state.baseFont = key::TimesBold;
    state.fillColor = ColorRgb(1_fx, 0_fx, 0_fx);
    state.quadding = Quadding::Right;
    TextStateSetForField(doc.Node("a"), &state);
    // The base font is stored under its short resource name. The second widget's appearance is
    // checked as well, since one change to the field has to redraw all its widgets. Its x is 5
    // wide in Times-Bold at size 10, so right-aligned text that ends at 198 starts at 193.
    EXPECT_EQ(Syntax(doc.Dict("a"), "DA"), "(/TiBo 10 Tf 1 0 0 rg)");
    EXPECT_EQ(Syntax(doc.Dict("a"), "Q"), "2");
    EXPECT_THAT(doc.Appearance("a", 1), HasOps("/TiBo 10 Tf 1 0 0 rg 1 0 0 1 193"));

    // Writing back the inherited state removes DA instead of storing an equal copy, so the field
    // follows later changes to its parents. A null state is accepted too, and leaves no Q behind.
    TextStateSetForField(doc.Node("a"), &inherited);
    EXPECT_EQ(Syntax(doc.Dict("a"), "DA"), "null");
    TextStateSetForField(doc.Node("a"), nullptr);
    EXPECT_EQ(Syntax(doc.Dict("a"), "Q"), "null");

    // A font that cannot be found is replaced by Helvetica, while the size and the colour that
    // came with it are kept. A negative size is an error of the caller and is reported.
    state.baseFont = CoreAtomFromString("Unheard");
    TextStateSetForField(doc.Node("a"), &state);
    EXPECT_EQ(Syntax(doc.Dict("a"), "DA"), "(/Helv 10 Tf 1 0 0 rg)");
    state.fontSize = -1_fx;
    EXPECT_EQ(Try([&] { TextStateSetForField(doc.Node("a"), &state); }), kErrBadArgument);
}

TEST_F(Fonts, ContentAndResourcesAgreeOnTheName) {
    // FirstChar 97 is the letter a, so at size 10 these widths make a 10 wide and b 20 wide.
    const std::string own =
        "/DR<</Font<</F1<</BaseFont/Own/FirstChar 97/Widths[1000 2000]/FontDescriptor<</Ascent 800/Descent -200>>>>"
        "/F2<</BaseFont/Helvetica>>>>>>";
    auto doc = Open(Form()
                        .Text("own", {.value = "ab", .entries = own + "/DA(/F1 10 Tf)/Q 2"})
                        .Text("alias", {.value = "ab", .entries = own + "/DA(/F2 10 Tf)"})
                        .Text("missing", {.value = "ab", .entries = "/DA(/F3 10 Tf)"})
                        .Button("button", {.entries = own + "/DA(/F1 10 Tf)", .widgetEntries = "/MK<</CA(ab)>>"}));
    // The name after the slash in the content has to be a key of the stream's own font resources,
    // or a viewer cannot find the font. Text fields keep the name from their DA, even F3, which no
    // resource defines and which then stands for Helvetica. The button names its font after the
    // base font instead.
    const std::tuple<const char*, std::string, const char*> cases[] = {{"own", "F1", "/Own"},
                                                                       {"alias", "F2", "/Helvetica"},
                                                                       {"missing", "F3", "/Helvetica"},
                                                                       {"button", "Own", "/Own"}};
    for (const auto& [field, name, baseFont] : cases) {
        EXPECT_THAT(Rebuilt(doc, field), HasOps("/" + name + " 10 Tf"));
        EXPECT_EQ(Syntax(doc.Dict(field), "AP/N/Resources/Font/" + name + "/BaseFont"), baseFont);
    }
    // The text is 10 + 20 = 30 wide by the field's own widths, so with right alignment it runs
    // from 168 to 198. Helvetica's widths would give another start.
    EXPECT_THAT(doc.Appearance("own"), HasOps("168 7 Tm"));
}

TEST_F(Fonts, StandardFontsAreMadeOnceAndShareAnEncoding) {
    // The document starts without a form dictionary, so the first request for a font also has to
    // create the path down to DR/Font.
    auto doc = Open(Form().WithoutForm());
    const ObjHandle times = FormGetDRFont(doc.objects(), key::TimesRoman);
    EXPECT_EQ(Syntax(times), "<</BaseFont /Times-Roman /Encoding R /Name /TiRo /Subtype /Type1 /Type /Font>>");
    // A second request returns the same object, and fonts that need an Encoding share one.
    // ZapfDingbats has none, because its glyphs are reached through the encoding built into the
    // font.
    EXPECT_TRUE(ObjEqual(times, FormGetDRFont(doc.objects(), key::TimesRoman)));
    EXPECT_TRUE(ObjEqual(At(times, "Encoding"), At(FormGetDRFont(doc.objects(), key::Courier), "Encoding")));
    EXPECT_EQ(ObjArrayLength(At(times, "Encoding/Differences")), 140);
    EXPECT_EQ(Syntax(FormGetDRFont(doc.objects(), key::ZapfDingbats), "Encoding"), "null");
    // A name that is not known gives null and must leave no entry behind, which the list of three
    // fonts below confirms.
    EXPECT_EQ(Syntax(FormGetDRFont(doc.objects(), CoreAtomFromString("Unheard"))), "null");
    EXPECT_EQ(Syntax(doc.Catalog(), "FoliForm/DR/Font"), "<</Cour R /TiRo R /ZaDb R>>");

    // The entry TiRo now describes another font. A request for Times must therefore compare the
    // base font of what it finds and not rely on the resource name.
    ObjDictPutName(times, key::BaseFont, key::Courier);
    EXPECT_EQ(FontDictBaseFont(FormGetDRFont(doc.objects(), key::TimesRoman)), key::TimesRoman);
}

TEST_F(Fonts, JapaneseFontsAreComposite) {
    auto doc = Open(Form());
    // In a composite font the descriptor and the widths belong to the descendant, so the checks
    // start there.
    const ObjHandle gothic = At(FormGetDRFont(doc.objects(), key::HeiseiKakuGoUcs2), "DescendantFonts/0");
    const ObjHandle mincho = At(FormGetDRFont(doc.objects(), key::HeiseiMinUcs2), "DescendantFonts/0");
    EXPECT_EQ(Syntax(mincho, "FontDescriptor/FontName"), "/HeiseiMin-W3");
    EXPECT_EQ(ObjGetString(At(gothic, "FontDescriptor/Style/Panose")).size(), 12u);
    EXPECT_EQ(ObjArrayLength(At(gothic, "W")), 319);
    EXPECT_EQ(ObjArrayLength(At(mincho, "W")), 305);
    // W mixes two forms: 1 2 278 gives one width to a range of characters, and 3 [355] lists
    // widths from a first character on. The lengths above count a bracketed list as one element.
    EXPECT_THAT(Syntax(gothic, "W"), AllOf(StartsWith("[1 2 278 3 [355] 4 5 556 6 [889] 7 [667] 8 [191] 9 10 333 "),
                                           HasSubstr(" 124 125 1000 "), EndsWith(" 230 [556] 231 632 500]")));
    EXPECT_THAT(Syntax(mincho, "W"),
                AllOf(HasSubstr(" 17 26 500 "), HasSubstr(" 127 137 333 "), EndsWith(" 229 [444] 230 632 500]")));
}

/// A CMap of the Japanese fonts' encoding, put where the system's shared data would be, naming its collection's
/// registry as it pleases.
void InstallCMap(const Viewer& viewer, std::string_view registry) {
    // The registry goes between the parentheses as it is, so a caller may use only balanced
    // parentheses in it.
    viewer.Write("data/poppler/cMap/Own-Japan1/UniJIS-UCS2-H",
                 StrFormat("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "/CIDSystemInfo 3 dict dup begin\n  /Registry (%s) def\n  /Ordering (Japan1) def\n"
                           "  /Supplement 4 def\nend def\n/CMapName /UniJIS-UCS2-H def\nendcmap\n",
                           {registry}));
}

TEST_F(Fonts, JapaneseFontsNameTheRegistryThatTheSystemsCMapNames) {
    // The CMap has to be in place before a font is requested, as the registry is taken from it.
    InstallCMap(*this, "Own (collection)");
    auto doc = Open(Form());
    for (const Atom font : {key::HeiseiKakuGoUcs2, key::HeiseiMinUcs2}) {
        // The parentheses of the registry are escaped when the string is written. Supplement stays
        // 2 although the CMap says 4, so the registry is taken over and the supplement is not.
        EXPECT_EQ(Syntax(FormGetDRFont(doc.objects(), font), "DescendantFonts/0/CIDSystemInfo"),
                  "<</Ordering (Japan1) /Registry (Own \\(collection\\)) /Supplement 2>>");
    }
}

TEST_F(Fonts, WithoutTheSystemsCMapJapaneseFontsAreMissing) {
    std::filesystem::create_directories(folder() / "no-data");
    // The search path leads to an empty folder, so a CMap that happens to be installed on the
    // machine cannot change the result.
    setenv("XDG_DATA_DIRS", (folder() / "no-data").c_str(), true);
    auto doc =
        Open(Form().Text("a", {.entries = "/DA(/KaGo 9 Tf 0 g)"}).Text("b", {.entries = "/DA(/Unheard 9 Tf 0 g)"}));
    EXPECT_EQ(Syntax(FormGetDRFont(doc.objects(), key::HeiseiKakuGoUcs2)), "null");
    EXPECT_EQ(Syntax(FormGetDRFont(doc.objects(), key::HeiseiMinUcs2)), "null");
    EXPECT_EQ(Syntax(FormGetDRFont(doc.objects(), CoreAtomFromString("Unheard"))), "null");
    // A missing font costs the drawing but not the value: the field takes x, and its appearance
    // shows no text. The failed request also leaves no KaGo entry among the form's fonts.
    EXPECT_TRUE(doc.Set("a", "x"));
    EXPECT_EQ(doc.Value("a"), "x");
    EXPECT_THAT(doc.Appearance("a"), Not(HasSubstr("Tj")));
    EXPECT_THAT(Syntax(doc.Catalog(), "FoliForm/DR/Font"), Not(HasSubstr("KaGo")));
}

TEST_F(Fonts, BadInputNeverCostsTheValue) {
    // Each string spoils one thing: the DA, the resources, the alignment, the rectangle or the
    // border. The rectangles are one without area and one with its corners swapped.
    for (const char* entries :
         {"/DA(0 0 g)", "/DA(9 Tf)", "/DA 7", "/DR 7", "/DR<</Font<</Helv<<>>>>>>", "/Q 9", "/DA(/Helv -9 Tf)",
          "/DA(/Helv 30000 Tf)", "/Rect[0 0 0 0]", "/Rect[90 90 10 70]", "/BS<</W 30000/S/B>>", "/BS<</W -5>>"}) {
        // The single option is also the value set below, so the choice fields and the check box
        // can accept it.
        FieldSpec spec{.options = {"(Yes)"}, .entries = entries};
        Form form = Form().Text("text", spec).Combo("combo", spec).List("list", spec).CheckBox("check", spec);
        // The flag is set after the first four fields were added, so it goes only to those that
        // follow.
        spec.flags = FieldFlag::Multiline;
        auto doc = Open(form.Text("lines", spec).Button("button", spec).Signature("sign", spec));
        for (const char* field : {"text", "combo", "list", "check", "lines"}) {
            EXPECT_TRUE(doc.Set(field, "Yes")) << entries << field;
            Rebuilt(doc, field);
            EXPECT_EQ(doc.Value(field), "Yes") << entries << field;
        }
        // These two have no value to compare. It is enough that rebuilding and drawing them ends
        // without an error.
        Rebuilt(doc, "button");
        Rebuilt(doc, "sign");
        EXPECT_EQ(Syntax(doc.Dict("check"), "AS"), "/Yes");
        app().Render(doc.window(), 0);
    }
    // The parser refuses this string, yet the text is still drawn, and the user sees no alert.
    auto doc = Open(Form().Text("a", {.value = "x", .entries = "/DA(0 0 g)"}));
    EXPECT_THAT(Shown(Rebuilt(doc, "a")), ElementsAre("x"));
    EXPECT_THAT(alerts, IsEmpty());
}

}  // namespace
}  // namespace folivo::test
