// A face writes its text in the encoding of the font that draws it. Each case sets a field in the font under test
// beside one in a font that the plug-in makes, whose encoding holds every character shown, and the page must show the
// two alike.
#include "plugin/core/base/text.h"
#include "sdk/forms.h"
#include "tests/plugin/fields/content.h"

namespace folivo::test {
namespace {

using namespace forms;
using FaceEncoding = ViewerTest;

constexpr int kPageHeight = 792;

std::string PdfString(std::string_view utf8) { return Literal(TextStrFromUtf8(utf8).bytes()); }

/// Resources with F1, a Helvetica with those further entries.
std::string HelveticaResources(const std::string& entries) {
    return "<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica" + entries + ">>>>>>";
}

/// A field's own F1.
std::string Helvetica(const std::string& entries) { return "/DR" + HelveticaResources(entries) + "/DA(/F1 10 Tf 0 g)"; }

/// Kept is a line whose widget has a face already, whose resources hold its F1, here a Helvetica in WinAnsiEncoding.
enum class Kind { Line, Lines, Button, List, Kept };

struct Case {
    Kind kind;
    /// The field's own entries, which give it its font.
    std::string font;
    /// What the field holds, and what the form's own font draws in its place.
    std::string value, shown;
    std::string ownFont = "/DA(/Helv 10 Tf 0 g)";
};

/// A field of that kind, 200 by 40 with its lower left corner there, centred.
void Add(Form& form, const std::string& name, Kind kind, const std::string& entries, const std::string& text, int left,
         int bottom) {
    FieldSpec spec{.rect = std::to_string(left) + " " + std::to_string(bottom) + " " + std::to_string(left + 200) +
                           " " + std::to_string(bottom + 40),
                   .entries = entries + "/Q 1"};
    switch (kind) {
        case Kind::Line:
            spec.value = TextStrFromUtf8(text).bytes();
            form.Text(name, spec);
            break;
        case Kind::Kept:
            spec.value = TextStrFromUtf8(text).bytes();
            // Without /MK, which would draw it anew.
            spec.widgetEntries = "/F 4/AP<</N 1 0 R>>";
            form.Stream(1, "/BBox[0 0 200 40]/Resources" + HelveticaResources("/Encoding/WinAnsiEncoding"),
                        "0 G 1 w 0.5 0.5 199 39 re s /Tx BMC EMC");
            form.Text(name, spec);
            break;
        case Kind::Lines:
            spec.value = TextStrFromUtf8(text).bytes();
            spec.flags = FieldFlag::Multiline;
            form.Text(name, spec);
            break;
        case Kind::Button:
            spec.widgetEntries = "/F 4 /MK<</BC[0]/CA" + PdfString(text) + ">>";
            form.Button(name, spec);
            break;
        case Kind::List:
            spec.options = {PdfString("first"), PdfString(text)};
            form.List(name, spec);
            break;
    }
}

/// The pixels of a widget's rectangle.
std::vector<ui::Color> Crop(const host::Application::Picture& page, int left, int bottom) {
    std::vector<ui::Color> pixels;
    for (int y = kPageHeight - bottom - 40; y < kPageHeight - bottom; ++y) {
        for (int x = left; x < left + 200; ++x) pixels.push_back(page.at(x, y));
    }
    return pixels;
}

/// How many pixels differ.
size_t Differing(const std::vector<ui::Color>& a, const std::vector<ui::Color>& b) {
    size_t count = 0;
    for (size_t at = 0; at < a.size(); ++at) count += a[at] == b[at] ? 0 : 1;
    return count;
}

bool HasInk(const std::vector<ui::Color>& pixels, size_t skipRows) {
    // The frame is black too, so only the inside counts.
    for (size_t at = skipRows * 200; at + skipRows * 200 < pixels.size(); ++at) {
        const size_t x = at % 200;
        if (x > 3 && x < 197 && pixels[at].red < 128) return true;
    }
    return false;
}

TEST_F(FaceEncoding, FaceShowsWhatItsFontDrawsAndTheValueKeepsTheRest) {
    app();
    const std::string differences =
        "/Encoding<</Type/Encoding/BaseEncoding/WinAnsiEncoding/Differences[65/Euro/Lslash 97/lslash]>>";
    const Case cases[] = {
        // The standard Latin encoding has its quotes elsewhere and no accented letters, which a copy of the font
        // gives codes.
        {Kind::Line, Helvetica(""), "“Hi” 9 € café", "“Hi” 9 € café"},
        {Kind::Line, Helvetica("/Encoding/StandardEncoding"), "‘ﬁ’ ß Æ ø", "‘ﬁ’ ß Æ ø"},
        {Kind::Line, Helvetica("/Encoding/WinAnsiEncoding"), "Œ–œ 9 € café ‰", "Œ–œ 9 € café ‰"},
        {Kind::Line, Helvetica("/Encoding/MacRomanEncoding"), "€ café Œ ‰ ÿ", "€ café Œ ‰ ÿ"},
        {Kind::List, Helvetica("/Encoding/WinAnsiEncoding"), "þÿ Þ", "þÿ Þ"},
        {Kind::Line, Helvetica(differences), "€Ł łAa", "€Ł łAa"},
        // Fonts of the system draw what Helvetica lacks; none has the last character.
        {Kind::Line, Helvetica("/Encoding/WinAnsiEncoding"), "Привет 日本 x\u0378", "Привет 日本 x•"},
        {Kind::Line, "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/ZapfDingbats>>>>>>/DA(/F1 10 Tf 0 g)", "✔4✈",
         "44(", "/DA(/ZaDb 10 Tf 0 g)"},
        // Widths decide where wrapped lines break and how large an automatic size is.
        {Kind::Lines, Helvetica("/Encoding/WinAnsiEncoding"), "€€€€ ŒŒŒ —— ‰‰‰ €€€€€ ŒŒŒŒ —— ‰‰‰ €€€ Œ",
         "€€€€ ŒŒŒ —— ‰‰‰ €€€€€ ŒŒŒŒ —— ‰‰‰ €€€ Œ"},
        {Kind::Lines, "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>>>/DA(/F1 0 Tf 0 g)",
         "“Quoted” «words» wrap at the widths of the glyphs drawn",
         "“Quoted” «words» wrap at the widths of the glyphs drawn", "/DA(/Helv 0 Tf 0 g)"},
        {Kind::Button, Helvetica("/Encoding/WinAnsiEncoding"), "Œuvre €", "Œuvre €"},
        {Kind::Kept, Helvetica(""), "Œ café €", "Œ café €"},
        // The face that keeps its resources gets its own copies of them, with the fallback font beside the others.
        {Kind::Kept, Helvetica(""), "Привет ž", "Привет ž"},
        {Kind::List, Helvetica(""), "“Zoë”", "“Zoë”"},
    };
    // Without a Helv of the form's own, the plug-in makes one.
    Form form = Form().FormEntries("/DR<</Font<<>>>>");
    for (int row = 0; const Case& c : cases) {
        const int bottom = 740 - 50 * row;
        Add(form, "test" + std::to_string(row), c.kind, c.font, c.value, 10, bottom);
        Add(form, "own" + std::to_string(row), c.kind == Kind::Kept ? Kind::Line : c.kind, c.ownFont, c.shown, 300,
            bottom);
        ++row;
    }
    auto doc = Open(form);
    for (size_t row = 0; row < std::size(cases); ++row) {
        Rebuilt(doc, "test" + std::to_string(row));
        Rebuilt(doc, "own" + std::to_string(row));
    }
    const auto page = app().Render(doc.window(), 0);
    for (int row = 0; const Case& c : cases) {
        const int bottom = 740 - 50 * row;
        const std::vector<ui::Color> shown = Crop(page, 300, bottom);
        EXPECT_TRUE(HasInk(shown, 4)) << c.shown;
        EXPECT_EQ(Differing(Crop(page, 10, bottom), shown), 0u) << c.value;
        if (c.kind == Kind::Line || c.kind == Kind::Lines) {
            EXPECT_EQ(doc.Value("test" + std::to_string(row)), c.value);
        }
        ++row;
    }
}

// What the renderer draws of names that spell their characters depends on the fonts it has, so these are read off the
// content.
TEST_F(FaceEncoding, CodesComeFromGlyphNamesAndSymbolsFromWhatIsTyped) {
    app();
    // The letter with a dot above is in a font of the system.
    const std::pair<std::string, std::vector<testing::Matcher<const std::string&>>> fontsAndShown[] = {
        {"/Encoding<</Differences[65/uni0141/u20AC/uni00/bogus]>>", {R"(AB\200b)", IsFallbackGlyph(), R"(\250)"}},
        // A code that the encoding leaves without a glyph is free for another.
        {"/Encoding<</BaseEncoding/MacRomanEncoding/Differences[165/.notdef]>>",
         {R"(\245\177Ab)", IsFallbackGlyph(), R"(\333)"}},
    };
    Form form;
    for (int row = 0; const auto& [font, shown] : fontsAndShown) {
        form.Text("f" + std::to_string(row++),
                  {.value = std::string{TextStrFromUtf8("Ł€Abȧ¤").bytes()}, .entries = Helvetica(font)});
    }
    form.Text("symbols", {.value = std::string{TextStrFromUtf8("aα∑✔").bytes()},
                          .entries = "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Symbol>>>>>>/DA(/F1 10 Tf)"});
    // More encodings than are kept at a time.
    const std::string letters = "bcdefghijklmnopqrstuvwxyzBCDEFGHIJKLMNOPQ";
    for (const char letter : letters) {
        const std::string glyph(1, letter);
        form.Text(glyph + "s", {.value = glyph, .entries = Helvetica("/Encoding<</Differences[65/" + glyph + "]>>")});
    }
    // A font of its own may draw any glyph that it names.
    form.Text("cyrillic", {.value = std::string{TextStrFromUtf8("ЖЁ№ю").bytes()},
                           .entries = "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Own/FirstChar 65/Widths[600 "
                                      "600 600]/Encoding<</Differences[65/afii10024/afii10023/afii61352]>>>>>>>>"
                                      "/DA(/F1 10 Tf 0 g)"});
    form.Text("thorn", {.value = std::string{TextStrFromUtf8("þÿx").bytes()},
                        .entries = Helvetica("/Encoding/WinAnsiEncoding")});
    // A broken /DA falls back on the form's Helvetica, which has the standard Latin encoding here.
    form.Text("broken", {.value = std::string{TextStrFromUtf8("éa").bytes()}, .entries = "/DA(0 0 g)"});
    auto doc = Open(form);
    EXPECT_THAT(Shown(Rebuilt(doc, "broken")), ElementsAre(R"(\200a)"));
    // A font of the system draws the letter that the font lacks.
    EXPECT_THAT(Shown(Rebuilt(doc, "cyrillic")), ElementsAre("ABC", IsFallbackGlyph()));
    // Codes that begin as the UTF-16 mark does are still one-byte codes.
    EXPECT_THAT(Shown(Rebuilt(doc, "thorn")), ElementsAre(R"(\376)", R"(\377x)"));
    for (int row = 0; const auto& [font, shown] : fontsAndShown) {
        EXPECT_THAT(Shown(Rebuilt(doc, "f" + std::to_string(row++))), testing::ElementsAreArray(shown)) << font;
    }
    EXPECT_THAT(Shown(Rebuilt(doc, "symbols")), ElementsAre(R"(aa\345)", IsFallbackGlyph()));
    for (const char letter : letters) EXPECT_THAT(Shown(Rebuilt(doc, std::string(1, letter) + "s")), ElementsAre("A"));
}

TEST_F(FaceEncoding, TextThatOtherPlugInsLayOutKeepsTheFontItWasWrittenFor) {
    // The form's Helvetica has the standard Latin encoding; a face laid out without resources is not in it.
    auto doc = Open(Form());
    ASSERT_TRUE(TableRequest<forms_api::FormsTable>());
    TextState state{.fontSize = 10_fx, .baseFont = key::Helvetica};
    TextStr text = TextStrFromUtf8("café");
    AppearCtx* ctx = forms_api::FormsApiAppearNew({0_fx, 20_fx, 100_fx, 0_fx}, 0);
    forms_api::FormsApiAppearText(ctx, false, false, {}, state, &text);
    const ObjHandle form = forms_api::FormsApiAppearToForm(doc.objects(), ctx);
    forms_api::FormsApiAppearFree(ctx);
    EXPECT_THAT(Shown(Data(form)), ElementsAre(R"(caf\351)"));
    EXPECT_EQ(Syntax(form, "Resources/Font/Helv/Encoding/Differences/0"), "24");
}

}  // namespace
}  // namespace folivo::test
