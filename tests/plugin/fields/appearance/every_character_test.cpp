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
