// Writes gallery.pdf: every kind of field in every look. The plug-in builds all the appearances.
#include <iostream>

#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "plugin/fields/types/captions.h"
#include "tests/support/viewer.h"

namespace folivo::test {
namespace {

using forms::StrFormat;

constexpr int kLeft = 40, kWidth = 532, kGap = 10;
constexpr char kPaper[] = "/BC[0.25 0.3 0.4]/BG[0.95 0.97 1]";
constexpr char kMetal[] = "/BC[0.25 0.3 0.4]/BG[0.82 0.86 0.92]";
// An orange triangle with a white exclamation mark, drawn in a space of 40 by 36 units.
// WriteGallery gives the same size as the stream's BBox, so the two change together.
constexpr char kIcon[] = "0.9 0.6 0.1 rg 0 0 m 40 0 l 20 36 l f 1 g 18 5 4 4 re 18 12 4 13 re f";
constexpr char kProse[] = "A text of several lines wraps at its blanks.\rA return starts a new line.";
constexpr std::pair<const char*, const char*> kBorders[] = {
    {"Solid", "S"}, {"Dashed", "D"}, {"Beveled", "B"}, {"Inset", "I"}, {"Underline", "U"}};

/// A page of titled rows, each of equal cells.
class Sheet {
public:
    // Fields are added here straight away, while the titles gather in content_ and reach the page
    // only through Finished.
    Form form;

    Sheet() { Label(top_, 18, "Folivo Forms: a gallery of fields"); }

    // Starts a row below the last one. top_ is the bottom edge of the current cells, since PDF
    // measures upwards: from 752, a row of height 24 has its title at 730 and its cells from 700
    // to 724. Nothing checks that the row still fits on the page.
    void Row(std::string_view title, int cells, int height) {
        Label(top_ - 22, 9, title);
        top_ -= 28 + height;
        height_ = height;
        // One gap is added before dividing because n cells have n - 1 gaps between them. Five
        // cells: 542 / 5 is 108 in whole numbers, less 10 leaves 98.
        width_ = (kWidth + kGap) / cells - kGap;
        cell_ = 0;
    }

    /// Places a field in the next cell. `look` are entries of its /MK.
    FieldSpec Cell(FieldSpec spec, const std::string& look = kPaper, bool square = false) {
        // Moves on to the next cell as a side effect. In a row of five the second cell starts at
        // 40 + 108 = 148. A call beyond the row's number of cells lands past the right margin.
        const int left = kLeft + cell_++ * (width_ + kGap);
        spec.page = 0;
        spec.rect = StrFormat("%d %d %d %d", {left, top_, left + (square ? height_ : width_), top_ + height_});
        // Page, rectangle and widget entries of the given spec are overwritten; a caller's own
        // additions belong in `look` or `entries`. The flag 4 makes the widget print.
        spec.widgetEntries = "/F 4/MK<<" + look + ">>";
        return spec;
    }

    // The number is the cell's place in the row, not in the group, so the first radio button that
    // follows seven check boxes is radio.8. A group used in two rows could repeat a name.
    std::string NextName(std::string_view group) { return StrFormat("%s.%d", {group, cell_ + 1}); }

    // Call it once the last row is in place, as titles added later would not be in the form it
    // returned.
    Form Finished() { return form.PageContent(0, content_); }

private:
    void Label(int y, int size, std::string_view text) {
        content_ += StrFormat("BT /Helv %d Tf 0.25 0.3 0.4 rg %d %d Td %s Tj ET\n", {size, kLeft, y, Literal(text)});
    }

    std::string content_;
    int top_ = 752, height_ = 0, width_ = 0, cell_ = 0;
};

// Gives the bytes of a PDF text string. The other values here are written directly in single
// bytes, such as \xE9 for an accented e, which cannot hold Japanese.
std::string Japanese(std::string_view utf8) { return std::string{forms::TextStrFromUtf8(utf8).bytes()}; }

void AddTexts(Sheet& sheet) {
    const auto text = [&](std::string_view group, const FieldSpec& spec, const std::string& look = kPaper) {
        // The name is taken in a statement of its own, before Cell advances the count that
        // NextName reads.
        const std::string name = sheet.NextName(group);
        sheet.form.Text(name, sheet.Cell(spec, look));
    };
    sheet.Row("Borders", 5, 24);
    for (const auto& [name, style] : kBorders)
        text("border", {.value = name, .entries = StrFormat("/BS<</W 2/S/%s>>", {style})});

    sheet.Row("Alignment, password and automatic size", 5, 24);
    text("line", {.value = "Left"});
    text("line", {.value = "Centred", .entries = "/Q 1"});
    text("line", {.value = "Right", .entries = "/Q 2"});
    text("line", {.value = "secret", .flags = FieldFlag::Password});
    // A font size of 0 asks for a size that fits the field.
    text("line", {.value = "Automatic", .entries = "/DA(/Helv 0 Tf 0 g)"});

    sheet.Row("Fonts", 5, 24);
    text("font", {.value = "Times, d\xE9j\xE0 vu", .entries = "/DA(/TiBI 12 Tf 0.6 0 0 rg)"});
    text("font", {.value = "Courier", .entries = "/DA(/Cour 12 Tf 0 0.4 0 rg)"});
    text("font", {.value = "abgde", .entries = "/DA(/Symb 12 Tf 0 g)"});
    text("font", {.value = Japanese("ゴシック Gothic"), .entries = "/DA(/KaGo 11 Tf 0 g)"});
    text("font", {.value = Japanese("明朝 Mincho"), .entries = "/DA(/KaMi 11 Tf 0 g)"});

    sheet.Row("Several lines: left, centred, right, and fitted", 4, 58);
    for (const char* entries : {"/Q 0", "/Q 1", "/Q 2"})
        text("lines", {.value = kProse, .flags = FieldFlag::Multiline, .entries = entries});
    // The prose is doubled and its size left automatic, so that the text has to shrink to fit the
    // box.
    text("lines", {.value = StrFormat("%s %s", {kProse, kProse}),
                   .flags = FieldFlag::Multiline,
                   .entries = "/DA(/TiRo 0 Tf 0 g)"});

    sheet.Row("Rotation", 8, 56);
    for (const int degrees : {0, 90, 180, 270})
        text("turned", {.value = StrFormat("%d\xB0", {degrees})}, StrFormat("%s/R %d", {kPaper, degrees}));
    // These take cells 5 to 8 of the row, after the four texts. /I 1 0 R refers to the icon stream
    // that WriteGallery adds as object 1.
    for (const int degrees : {0, 90, 180, 270}) {
        const std::string name = sheet.NextName("turned");
        sheet.form.Button(
            name, sheet.Cell({.entries = "/BS<</S/B>>"}, StrFormat("%s/R %d/CA(Up)/TP 2/I 1 0 R", {kMetal, degrees})));
    }
}

void AddToggles(Sheet& sheet) {
    const auto toggle = [&](std::string_view group, bool radio, std::string_view mark, const char* border,
                            const char* value) {
        const std::string name = sheet.NextName(group);
        // Square cells are as wide as the row is high: 22 units here, inside a cell of 28.
        const FieldSpec spec =
            sheet.Cell({.value = value, .entries = StrFormat("/DA(/ZaDb 0 Tf 0 0.2 0.6 rg)/BS<</S/%s>>", {border})},
                       StrFormat("%s/CA(%s)", {kPaper, mark}), /*square=*/true);
        radio ? sheet.form.Radio(name, {"Yes"}, spec) : sheet.form.CheckBox(name, spec);
    };
    // The 14 cells are six styles, one box that is off, five borders and two more radio buttons. A
    // further style or border needs a higher count here, or the last cells run past the right
    // margin.
    sheet.Row("Check boxes in the six styles, and radio buttons", 14, 22);
    for (const forms::CheckStyle& style : forms::kCheckStyles) toggle("check", false, style.caption, "S", "Yes");
    toggle("check", false, forms::kCheckMark.caption, "I", "Off");
    for (const auto& [name, style] : kBorders) toggle("radio", true, forms::kCircleMark.caption, style, "Yes");
    toggle("radio", true, forms::kCircleMark.caption, "I", "Off");
    toggle("radio", true, forms::kCheckMark.caption, "B", "Yes");
}

void AddButtons(Sheet& sheet) {
    sheet.Row("Push buttons: where the caption stands", 7, 50);
    // The place in this list is also the /TP value, 0 to 6, so the captions have to stay in this
    // order to describe what they show.
    for (int position = 0; const char* caption : {"Caption", "", "Below", "Above", "Right", "Left", "Over"}) {
        const std::string name = sheet.NextName("button");
        sheet.form.Button(name, sheet.Cell({.entries = "/H/P/BS<</S/B>>"},
                                           StrFormat("%s/CA(%s)/TP %d/I 1 0 R", {kMetal, caption, position++})));
    }
}

void AddChoices(Sheet& sheet) {
    // The options are PDF string literals with their own parentheses, whereas a field's value
    // below is passed bare.
    const std::vector<std::string> fruit = {"(Apple)",      "(Banana)", "(Cherry)", "(Date)",
                                            "(Elderberry)", "(Fig)",    "(Grape)"};
    sheet.Row("Combo boxes, and a signature field", 3, 24);
    sheet.form.Combo("combo.fixed", sheet.Cell({.value = "Cherry", .options = fruit}));
    // Quince is not among the options; the Edit flag is what lets the field hold it.
    sheet.form.Combo("combo.editable", sheet.Cell({.value = "Quince", .flags = FieldFlag::Edit, .options = fruit}));
    sheet.form.Signature("signature", sheet.Cell({.entries = "/BS<</S/U>>"}));

    sheet.Row("List boxes", 3, 60);
    sheet.form.List("list.none", sheet.Cell({.options = fruit}));
    sheet.form.List("list.chosen", sheet.Cell({.value = "Banana", .options = fruit}));
    sheet.form.List("list.scrolled", sheet.Cell({.value = "Fig", .options = fruit, .entries = "/Q 1"}));
}

void WriteGallery(const std::filesystem::path& path) {
    Viewer viewer;
    viewer.app();
    Sheet sheet;
    sheet.form.Stream(1, "/Type/XObject/Subtype/Form/BBox[0 0 40 36]", kIcon);
    // The plug-in makes the fonts too.
    sheet.form.FormEntries("/DR<</Font<<>>>>");
    AddTexts(sheet);
    AddToggles(sheet);
    AddButtons(sheet);
    AddChoices(sheet);

    const Doc doc = viewer.Open(sheet.Finished());
    // A name such as border.1 also makes a parent called border, which has no widget to draw;
    // hence leaves only. The refresh must come before Save, which writes the appearances it
    // builds.
    for (const FieldNode widget : forms::FieldList(doc.model(), {.leavesOnly = true}))
        forms::FieldRefreshAppearance(widget);
    viewer.app().Save(doc.window(), path);
}

}  // namespace
}  // namespace folivo::test

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_gallery FILE.pdf\n";
        return 2;
    }
    // A relative name is resolved against the current directory before the viewer starts.
    folivo::test::WriteGallery(std::filesystem::absolute(argv[1]));
}
