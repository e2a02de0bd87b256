// A face draws every character of its value: the form's font through its own glyphs where its encoding lacks codes,
// fonts of the system for the rest. Each rendering, ours and two other readers', is held glyph by glyph against one
// that another program makes from the same font, and the text that the readers take out of the file is the value.
#include <fstream>
#include <regex>

#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "tests/plugin/fields/content.h"

namespace folivo::test {
namespace {

using namespace forms;
using EveryCharacter = ViewerTest;
namespace fs = std::filesystem;

constexpr int kPageHeight = 792;
constexpr int kSize = 40;
/// In thousandths of the size.
constexpr double kHelveticaBlank = 278;
/// The widget, which has no border.
constexpr int kLeft = 20, kBottom = 700, kRight = 592, kTop = 760;

/// Gray levels, row by row from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> gray;
    bool ink(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && gray[y * width + x] < 128; }
};

/// A binary gray map, as pdftoppm and Ghostscript write one.
Image ReadGrayMap(const fs::path& path) {
    std::ifstream file{path, std::ios::binary};
    // The header's words may have comments between them.
    const auto word = [&] {
        std::string text;
        while (file >> text && text.starts_with('#')) std::getline(file, text);
        return text;
    };
    const std::string magic = word();
    Image image;
    image.width = std::stoi(word());
    image.height = std::stoi(word());
    word();
    file.get();
    image.gray.resize(static_cast<size_t>(image.width) * image.height);
    file.read(reinterpret_cast<char*>(image.gray.data()), static_cast<std::streamsize>(image.gray.size()));
    EXPECT_EQ(magic, "P5") << path;
    return image;
}

Image FromPicture(const host::Application::Picture& picture) {
    Image image{picture.width, picture.height, {}};
    for (const ui::Color& pixel : picture.pixels) {
        image.gray.push_back(static_cast<uint8_t>((pixel.red * 30 + pixel.green * 59 + pixel.blue * 11) / 100));
    }
    return image;
}

std::string Output(const std::vector<std::string>& arguments) {
    const Finished finished = RunProgram(arguments);
    EXPECT_EQ(finished.status, 0) << arguments.front() << ": " << finished.err;
    return finished.out;
}

/// One pixel per point, as our viewer renders.
Image WithPoppler(const fs::path& pdf) {
    Output({"pdftoppm", "-r", "72", "-gray", "-singlefile", pdf.string(), (pdf.parent_path() / "poppler").string()});
    return ReadGrayMap(pdf.parent_path() / "poppler.pgm");
}

Image WithGhostscript(const fs::path& pdf) {
    const fs::path out = pdf.parent_path() / "ghostscript.pgm";
    Output({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pgmraw", "-r72", "-dTextAlphaBits=4",
            "-sOutputFile=" + out.string(), pdf.string()});
    return ReadGrayMap(out);
}

std::string Trimmed(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    return text.substr(std::ranges::find_if_not(text, blank) - text.begin());
}

/// The glyphs' advances, in thousandths of the size, as another program shapes the text, one glyph to a character.
std::vector<double> Advances(const fs::path& font, const std::string& text) {
    const std::string shaped = Output({"hb-shape", "--features=-kern,-liga", "--font-size=1000", "--no-glyph-names",
                                       "--no-clusters", font.string(), text});
    std::vector<double> advances;
    const std::regex advance{R"(\+(-?\d+))"};
    for (std::sregex_iterator at{shaped.begin(), shaped.end(), advance}, end; at != end; ++at) {
        advances.push_back(std::stod((*at)[1]));
    }
    return advances;
}

/// The same text drawn by another program from the font file, at the same size, from the left edge.
Image Reference(const fs::path& font, const std::string& text, const fs::path& folder) {
    const fs::path pdf = folder / "reference.pdf";
    Output({"hb-view", "--features=-kern,-liga", "--font-size=" + std::to_string(kSize), "--margin=0", "-O", "pdf",
            "-o", pdf.string(), font.string(), text});
    Output({"pdftoppm", "-r", "72", "-gray", "-singlefile", pdf.string(), (folder / "reference").string()});
    return ReadGrayMap(folder / "reference.pgm");
}

/// What one glyph leaves in its cell: the rows of its ink, from the top of the whole line's ink, and how much.
struct Cell {
    int top = -1, bottom = -1, ink = 0;
};

std::vector<Cell> Cells(const Image& image, double x, int top, int bottom, const std::vector<double>& advances) {
    int lineTop = bottom;
    for (int y = top; y < bottom; ++y) {
        for (int column = static_cast<int>(x); column < image.width && lineTop == bottom; ++column) {
            if (image.ink(column, y)) lineTop = y;
        }
    }
    std::vector<Cell> cells;
    for (const double advance : advances) {
        const double end = x + advance * kSize / 1000;
        Cell cell;
        // A pixel inside the edges, where the next glyph's edge may fall.
        for (int column = static_cast<int>(std::lround(x)) + 1; column < static_cast<int>(std::lround(end)) - 1;
             ++column) {
            for (int y = top; y < bottom; ++y) {
                if (!image.ink(column, y)) continue;
                ++cell.ink;
                if (cell.top < 0 || y - lineTop < cell.top) cell.top = y - lineTop;
                cell.bottom = std::max(cell.bottom, y - lineTop);
            }
        }
        cells.push_back(cell);
        x = end;
    }
    return cells;
}

/// Each glyph has its ink where the reference has it, and about as much.
void ExpectSameGlyphs(const std::vector<Cell>& shown, const std::vector<Cell>& reference, const std::string& what) {
    ASSERT_EQ(shown.size(), reference.size()) << what;
    for (size_t at = 0; at < shown.size(); ++at) {
        const Cell &a = shown[at], &b = reference[at];
        EXPECT_NEAR(a.top, b.top, 2) << what << ", glyph " << at;
        EXPECT_NEAR(a.bottom, b.bottom, 2) << what << ", glyph " << at;
        EXPECT_NEAR(a.ink, b.ink, 12 + b.ink / 4) << what << ", glyph " << at;
    }
}

struct Case {
    std::string name, value;
    /// The field's font.
    std::string entries = "/DA(/Helv 40 Tf 0 g)";
    /// The font that draws the whole value: the embedded one of that name, else what the system gives for Helvetica.
    std::string embedded;
};

TEST_F(EveryCharacter, FacesDrawTheValueInEveryReaderAndGiveItBackAsText) {
    app();
    const Case cases[] = {
        // Helvetica's glyphs hold these, though its built-in encoding has no codes for them.
        {"latin", "Crème brûlée 4 €",
         "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>>>/DA(/F1 40 Tf 0 g)"},
        {"cyrillic", "Добрый день"},
        {"greek", "Ελληνικά"},
        {"chinese", "中文字符"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rect = std::to_string(kLeft) + " " + std::to_string(kBottom) + " " + std::to_string(kRight) +
                                 " " + std::to_string(kTop);
        Doc doc = Open(Form().Text("f", {.value = std::string{TextStrFromUtf8(c.value).bytes()},
                                         .rect = rect,
                                         .entries = c.entries,
                                         .widgetEntries = "/F 4"}));
        const std::string face = Rebuilt(doc, "f");
        EXPECT_EQ(doc.Value("f"), c.value);
        const fs::path pdf = doc.Save(c.name + ".pdf");

        // The fallback font is the one font other than the field's.
        fs::path font = Trimmed(Output({"fc-match", "-f", "%{file}", "Helvetica"}));
        for (const ObjEntry& entry : ObjEntries(At(doc.Dict("f"), "AP/N/Resources/Font"))) {
            const std::string program = Data(At(entry.value, "DescendantFonts/0/FontDescriptor/FontFile2"));
            if (program.empty()) continue;
            font = folder() / (c.name + ".ttf");
            std::ofstream{font, std::ios::binary} << program;
            // A subset: a few kilobytes for a few glyphs.
            EXPECT_LT(program.size(), 16'000u);
        }
        EXPECT_EQ(c.name == "latin", font.extension() != ".ttf") << font;

        std::smatch origin;
        ASSERT_TRUE(std::regex_search(face, origin, std::regex{R"(1 0 0 1 ([\d.]+) [\d.]+ Tm)"})) << face;
        const double x = kLeft + std::stod(origin[1]);
        const std::vector<double> advances = Advances(font, c.value);
        const Image reference = Reference(font, c.value, folder());
        const std::vector<Cell> expected = Cells(reference, 0, 0, reference.height, advances);
        // The face draws its blanks in the field's own font.
        std::vector<double> drawn = advances;
        for (size_t at = 0; at < drawn.size(); ++at) {
            if (TextStrToUtf16(TextStrFromUtf8(c.value))[at] == u' ') drawn[at] = kHelveticaBlank;
        }
        const int top = kPageHeight - kTop, bottom = kPageHeight - kBottom;
        ExpectSameGlyphs(Cells(FromPicture(app().Render(doc.window(), 0)), x, top, bottom, drawn), expected,
                         "our viewer");
        ExpectSameGlyphs(Cells(WithPoppler(pdf), x, top, bottom, drawn), expected, "pdftoppm");
        ExpectSameGlyphs(Cells(WithGhostscript(pdf), x, top, bottom, drawn), expected, "Ghostscript");

        EXPECT_EQ(Trimmed(Output({"pdftotext", pdf.string(), "-"})), c.value);
        EXPECT_EQ(Trimmed(Output({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=txtwrite", "-sOutputFile=-",
                                  pdf.string()})),
                  c.value);
    }
}

}  // namespace
}  // namespace folivo::test

namespace folivo::test {
namespace {

/// The widths of a fallback font's codes as its /W gives them, in thousandths: [1 [w1 w2 ...]].
std::vector<int> FallbackWidths(ObjHandle font) {
    std::vector<int> widths;
    for (const ObjHandle width : ObjElements(At(font, "DescendantFonts/0/W/1"))) widths.push_back(ObjGetInteger(width));
    return widths;
}

/// The fallback font of a face: the one font of its resources that is composite.
ObjHandle FallbackFont(const Doc& doc, std::string_view field) {
    for (const ObjEntry& entry : ObjEntries(At(doc.Dict(field), "AP/N/Resources/Font"))) {
        if (Syntax(entry.value, "Subtype") == "/Type0") return entry.value;
    }
    return {};
}

/// The codes of a shown string of a fallback font, as numbers.
std::vector<int> Codes(const std::string& shown) {
    std::vector<int> codes;
    for (size_t at = 0; at + 8 <= shown.size(); at += 8) {
        codes.push_back(std::stoi(shown.substr(at + 1, 3), nullptr, 8) * 256 +
                        std::stoi(shown.substr(at + 5, 3), nullptr, 8));
    }
    return codes;
}

TEST_F(EveryCharacter, TheFacesOfADocumentShareOneSmallFallbackFontThatMapsItsCodesToTheirCharacters) {
    app();
    const auto cyrillic = [](std::string_view value) {
        return FieldSpec{.value = std::string{TextStrFromUtf8(value).bytes()}};
    };
    auto doc = Open(Form().Text("a", cyrillic("Добрый день")).Text("b", cyrillic("Доброе утро")));
    const std::string before = ReadFile(doc.Save("before.pdf"));
    Rebuilt(doc, "a");
    Rebuilt(doc, "b");
    const ObjHandle font = FallbackFont(doc, "a");
    EXPECT_EQ(ObjIdentity(font), ObjIdentity(FallbackFont(doc, "b")));
    EXPECT_EQ(Syntax(font, "Encoding"), "/Identity-H");
    EXPECT_EQ(Syntax(font, "DescendantFonts/0/Subtype"), "/CIDFontType2");
    // Every letter of the two values once: Д о б р ы й д е н ь у т.
    EXPECT_EQ(FallbackWidths(font).size(), 12u);
    const std::string map = Data(At(font, "ToUnicode"));
    for (const std::string_view pair : {"<0001> <0414>", "<0002> <043E>"}) EXPECT_THAT(map, HasSubstr(pair));
    const std::string program = Data(At(font, "DescendantFonts/0/FontDescriptor/FontFile2"));
    EXPECT_GT(program.size(), 100u);
    EXPECT_LT(program.size(), 6'000u);

    const fs::path after = doc.Save("after.pdf");
    EXPECT_LT(ReadFile(after).size(), before.size() + 8'000);
    const std::string text = Output({"pdftotext", after.string(), "-"});
    EXPECT_THAT(text, AllOf(HasSubstr("Добрый день\n"), HasSubstr("Доброе утро\n")));
}

TEST_F(EveryCharacter, LayoutMeasuresTheGlyphsDrawn) {
    app();
    const std::string word{TextStrFromUtf8("Здравствуйте").bytes()};
    auto doc = Open(
        Form()
            .Text("right", {.value = word, .rect = "0 0 200 20", .entries = "/Q 2/DA(/Helv 10 Tf 0 g)"})
            .Text(
                "fitted",
                {.value = word, .flags = FieldFlag::Multiline, .rect = "0 0 60 40", .entries = "/DA(/Helv 0 Tf 0 g)"}));
    const auto drawnWidth = [&](std::string_view field, double size) {
        const std::vector<int> widths = FallbackWidths(FallbackFont(doc, field));
        double sum = 0;
        for (const std::string& shown : Shown(doc.Appearance(field))) {
            for (const int code : Codes(shown)) sum += widths.at(code - 1) * size / 1000;
        }
        return sum;
    };
    // Right-aligned, the word ends twice the border's width from the right side.
    std::smatch origin;
    const std::string right = Rebuilt(doc, "right");
    ASSERT_TRUE(std::regex_search(right, origin, std::regex{R"(1 0 0 1 ([\d.]+) [\d.]+ Tm)"}));
    EXPECT_NEAR(std::stod(origin[1]) + drawnWidth("right", 10), 200 - 2, 0.01);

    // The size fitted to the box is the largest at which the word of these glyphs fits its width.
    std::smatch size;
    const std::string fitted = Rebuilt(doc, "fitted");
    ASSERT_TRUE(std::regex_search(fitted, size, std::regex{R"(/Helv ([\d.]+) Tf)"}));
    const double chosen = std::stod(size[1]);
    EXPECT_GT(chosen, 4);
    EXPECT_LE(drawnWidth("fitted", chosen), 60 - 4);
    EXPECT_GT(drawnWidth("fitted", chosen + 1.0 / 8), 60 - 4);
}

TEST_F(EveryCharacter, WhatNoFontHasIsThePlaceholderAndTheValueKeepsIt) {
    app();
    // An unassigned code point, and one of the form's own font program, which may lack what the standard font has.
    const std::string value{TextStrFromUtf8("a\u0378é").bytes()};
    auto doc = Open(Form()
                        .Text("unknown", {.value = value})
                        .Object(1, "<</Type/FontDescriptor/FontName/Helvetica/Flags 32/FontFile 2 0 R>>")
                        .Stream(2, "", "not a font program at all")
                        .Text("damaged", {.value = value,
                                          .entries = "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica"
                                                     "/FontDescriptor 1 0 R>>>>>>/DA(/F1 10 Tf 0 g)"}));
    // The form's Helvetica has the standard Latin encoding, whose bullet is \267.
    EXPECT_THAT(Shown(Rebuilt(doc, "unknown")), ElementsAre(R"(a\267\200)"));
    EXPECT_EQ(doc.Value("unknown"), "a\u0378é");
    // The damaged program gets no codes of a copy: é comes from a font of the system.
    EXPECT_THAT(Shown(Rebuilt(doc, "damaged")), ElementsAre(R"(a\267)", IsFallbackGlyph()));
    EXPECT_EQ(doc.Value("damaged"), "a\u0378é");
}

TEST_F(EveryCharacter, AFontFileThatCannotBeReadIsPassedOver) {
    // The configuration knows two fonts with Cyrillic letters; the first of them is damaged after it was listed.
    const fs::path fonts = folder() / "fonts";
    fs::create_directories(fonts);
    const fs::path system = "/usr/share/fonts/truetype/dejavu";
    fs::copy_file(system / "DejaVuSans.ttf", fonts / "first.ttf");
    fs::copy_file(system / "DejaVuSansMono.ttf", fonts / "second.ttf");
    const fs::path config =
        Write("fonts.conf", "<?xml version=\"1.0\"?><fontconfig><dir>" + fonts.string() + "</dir><cachedir>" +
                                (folder() / "cache").string() + "</cachedir></fontconfig>");
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    Output({"fc-cache", fonts.string()});
    const fs::file_time_type listed = fs::last_write_time(fonts);
    std::ofstream{fonts / "first.ttf", std::ios::binary | std::ios::trunc} << std::string(1000, 'x');
    fs::last_write_time(fonts, listed);
    ASSERT_THAT(Output({"fc-list", ":lang=ru", "file"}), HasSubstr("first.ttf"));

    app();
    auto doc = Open(Form().Text("f", {.value = std::string{TextStrFromUtf8("день").bytes()}}));
    Rebuilt(doc, "f");
    EXPECT_THAT(Syntax(FallbackFont(doc, "f"), "BaseFont"), testing::EndsWith("+DejaVuSansMono"));
    EXPECT_THAT(Shown(doc.Appearance("f")), ElementsAre(testing::SizeIs(4 * 8)));
}

/// A form whose object 1 is the descriptor of a font program of the glyphs for `text` from a font of the system,
/// which is written to `program` too.
Form WithProgram(const fs::path& program, const std::string& text, const std::string& font) {
    Output({"hb-subset", "--text=" + text, "--output-file=" + program.string(),
            "/usr/share/fonts/truetype/dejavu/" + font});
    std::string hex;
    for (const unsigned char byte : ReadFile(program))
        hex += std::string{"0123456789ABCDEF"[byte >> 4]} + "0123456789ABCDEF"[byte & 15];
    Form form;
    form.Object(1,
                "<</Type/FontDescriptor/FontName/" + program.stem().string() +
                    "/Flags 32/FontBBox[0 -200 1000 900]/ItalicAngle 0/Ascent 900/Descent -200/CapHeight 700/StemV 80"
                    "/FontFile2 2 0 R>>")
        .Stream(2, "/Filter/ASCIIHexDecode", hex + ">");
    return form;
}

TEST_F(EveryCharacter, AProgramOfTheFormsOwnGivesCodesToTheGlyphsThatItHoldsAndNoneToThoseThatItLacks) {
    // A TrueType font that holds A and Ж only, though its encoding has codes for A to D.
    const fs::path program = folder() / "Own.ttf";
    app();
    auto doc = Open(
        WithProgram(program, "AЖ", "DejaVuSans.ttf")
            .Text("f", {.value = std::string{TextStrFromUtf8("AЖD").bytes()},
                        .entries = "/DR<</Font<</F1<</Type/Font/Subtype/TrueType/BaseFont/Own/FirstChar 65/LastChar 68"
                                   "/Widths[684 686 698 770]/Encoding/WinAnsiEncoding/FontDescriptor 1 0 R>>>>>>"
                                   "/DA(/F1 10 Tf 0 g)"}));
    // The first code that the encoding leaves without a glyph is 129, at 65 + 64 of the widths.
    EXPECT_THAT(Shown(Rebuilt(doc, "f")), ElementsAre(R"(A\201)", IsFallbackGlyph()));
    EXPECT_EQ(Syntax(doc.Dict("f"), "AP/N/Resources/Font/F1/Encoding/Differences"), "[129 /afii10024]");
    EXPECT_EQ(Syntax(doc.Dict("f"), "AP/N/Resources/Font/F1/Widths/64"),
              std::to_string(std::lround(Advances(program, "Ж").at(0))));
    const fs::path pdf = doc.Save("own.pdf");
    EXPECT_EQ(Trimmed(Output({"pdftotext", pdf.string(), "-"})), "AЖD");
}

TEST_F(EveryCharacter, GlyphsBeyondTheFreeCodesOfTheFontsCopyComeFromAFontOfTheSystem) {
    // WinAnsiEncoding leaves five codes without a character, fewer than these values need.
    std::string widths;
    for (int code = 32; code < 256; ++code) widths += " 600";
    const std::string helvetica =
        "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"
        "/F2<</Type/Font/Subtype/TrueType/BaseFont/Serif/FirstChar 32/LastChar 255/Widths[" +
        widths + "]/Encoding/WinAnsiEncoding/FontDescriptor 1 0 R>>>>>>";
    int bottom = 700;
    const auto field = [&](std::string_view value, std::string_view font) {
        bottom -= 40;
        return FieldSpec{.value = std::string{TextStrFromUtf8(value).bytes()},
                         .rect = "0 " + std::to_string(bottom) + " 500 " + std::to_string(bottom + 20),
                         .entries = helvetica + "/DA(/" + std::string{font} + " 10 Tf 0 g)"};
    };
    app();
    auto doc = Open(WithProgram(folder() / "Serif.ttf", "Serif éЖукΩμέγα", "DejaVuSerif.ttf")
                        .Text("one", field("Łł ı ﬁ ﬂ − ⁄", "F1"))
                        .Text("first", field("Łł ı ﬁ ﬂ", "F1"))
                        .Text("then", field("− ⁄ ˙", "F1"))
                        .Text("own", field("Serif é Жук Ωμέγα", "F2")));
    for (const std::string_view name : {"one", "first", "then", "own"}) {
        SCOPED_TRACE(name);
        const std::string face = Rebuilt(doc, name);
        // The bullet of WinAnsiEncoding.
        for (const std::string& shown : Shown(face)) EXPECT_THAT(shown, testing::Not(HasSubstr(R"(\225)")));
    }
    // The reader spells out the ligatures and takes blanks by the gaps between glyphs, which the fraction slash
    // overhangs; it reads the program's own name for μ as the micro sign.
    std::string text = Output({"pdftotext", doc.Save("codes.pdf").string(), "-"});
    std::erase(text, ' ');
    EXPECT_THAT(text, AllOf(HasSubstr("Łłıfifl−⁄\n"), HasSubstr("Łłıfifl\n"), HasSubstr("−⁄˙\n"),
                            HasSubstr("SeriféЖукΩ"), HasSubstr("έγα\n")));
}

TEST_F(EveryCharacter, WhatAJapaneseFontsCharactersLackComesFromAFontOfTheSystem) {
    app();
    auto doc = Open(Form().Text("f", {.value = std::string{TextStrFromUtf8("한국어 Жук").bytes()},
                                      .rect = "0 700 300 720",
                                      .entries = "/DA(/KaGo 10 Tf 0 g)"}));
    const std::string face = Rebuilt(doc, "f");
    // Hangul in three glyphs of a font of the system, then the blank and the Cyrillic, which the Japanese font has.
    EXPECT_THAT(Shown(face),
                ElementsAre(testing::MatchesRegex(R"((\\000\\[0-7]{3}){3})"), R"(\000\040\004\026\004\103\004\072)"));
    EXPECT_EQ(Trimmed(Output({"pdftotext", doc.Save("korean.pdf").string(), "-"})), "한국어 Жук");
}

TEST_F(EveryCharacter, TheStandardFontsDrawTheWholeLatinSetOfTheirGlyphs) {
    app();
    const std::string value = "źťůňŐăşţ ș";
    auto doc = Open(Form()
                        .Text("sans", {.value = std::string{TextStrFromUtf8(value).bytes()}, .rect = "0 700 300 720"})
                        .Text("serif", {.value = std::string{TextStrFromUtf8(value).bytes()},
                                        .rect = "0 600 300 620",
                                        .entries = "/DR<</Font<</TiRo<</Type/Font/Subtype/Type1"
                                                   "/BaseFont/Times-Roman>>>>>>/DA(/TiRo 10 Tf 0 g)"}));
    for (const std::string_view name : {"sans", "serif"}) {
        SCOPED_TRACE(name);
        const std::string face = Rebuilt(doc, name);
        EXPECT_THAT(face, Not(HasSubstr("/Type0")));
        EXPECT_THAT(Shown(face), ElementsAre(R"(\200\201\202\203\204\205\206\207 \210)"));
        const std::string font = name == "sans" ? "Helv" : "TiRo";
        EXPECT_EQ(Syntax(doc.Dict(name), "AP/N/Resources/Font/" + font + "/Encoding/Differences"),
                  "[128 /zacute /tcaron /uring /ncaron /Ohungarumlaut /abreve /scedilla /tcommaaccent /scommaaccent]");
    }
    const std::string text = Output({"pdftotext", doc.Save("latin.pdf").string(), "-"});
    EXPECT_THAT(text, HasSubstr(value + "\n\n" + value));
}

TEST_F(EveryCharacter, TheCopyOfAProgramWithoutWidthsTakesThemFromTheProgram) {
    const fs::path program = folder() / "Bare.ttf";
    app();
    auto doc = Open(WithProgram(program, "AЖ", "DejaVuSans.ttf")
                        .Text("f", {.value = std::string{TextStrFromUtf8("AЖ").bytes()},
                                    .rect = "0 0 200 20",
                                    .entries = "/Q 2/DR<</Font<</F1<</Type/Font/Subtype/TrueType/BaseFont/Bare"
                                               "/Encoding/WinAnsiEncoding/FontDescriptor 1 0 R>>>>>>"
                                               "/DA(/F1 10 Tf 0 g)"}));
    const std::string face = Rebuilt(doc, "f");
    EXPECT_THAT(Shown(face), ElementsAre(R"(A\201)"));
    const std::vector<double> advances = Advances(program, "AЖ");
    const ObjHandle font = At(doc.Dict("f"), "AP/N/Resources/Font/F1");
    // Widths for every code, of which A's and the new code's are the program's.
    EXPECT_EQ(Syntax(font, "FirstChar"), "0");
    EXPECT_EQ(Syntax(font, "LastChar"), "255");
    EXPECT_EQ(Syntax(font, "Widths/65"), std::to_string(std::lround(advances.at(0))));
    EXPECT_EQ(Syntax(font, "Widths/129"), std::to_string(std::lround(advances.at(1))));
    // Right-aligned by the program's widths, the text ends twice the border's width from the right side.
    std::smatch origin;
    ASSERT_TRUE(std::regex_search(face, origin, std::regex{R"(1 0 0 1 ([\d.]+) [\d.]+ Tm)"}));
    EXPECT_NEAR(std::stod(origin[1]) + (advances.at(0) + advances.at(1)) * 10 / 1000, 200 - 2, 0.05);
}

}  // namespace
}  // namespace folivo::test
