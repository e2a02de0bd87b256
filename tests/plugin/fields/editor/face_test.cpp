// An open editor shows its text where the field's face shows it, so that nothing jumps when the edit begins or ends.
#include "plugin/fields/editor/screen.h"
#include "tests/plugin/fields/editor/editing.h"

namespace folivo::test {
namespace {

using namespace forms;
using Picture = host::Application::Picture;

/// A line of text as it is seen: the box of its dark pixels.
struct SeenLine {
    int32_t top = 0, bottom = 0, left = 0, right = 0;
};

std::ostream& operator<<(std::ostream& out, const SeenLine& line) {
    return out << "[" << line.left << "," << line.top << " " << line.right << "," << line.bottom << "]";
}

bool IsDark(ui::Color color) { return std::max({color.red, color.green, color.blue}) < 192; }

/// The most pixels on top of each other that are dark in one column of `area`, without a break.
int32_t TallestRun(const Picture& picture, const DevRect& area, int32_t x) {
    int32_t run = 0, tallest = 0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        run = IsDark(picture.at(x, y)) ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

int32_t TallestRun(const Picture& picture, const DevRect& area) {
    int32_t tallest = 0;
    for (int32_t x = area.left; x < area.right; ++x) tallest = std::max(tallest, TallestRun(picture, area, x));
    return tallest;
}

/// The lines of dark text inside `area`. A column that is dark for longer than `caret` pixels without a break is the
/// caret, which is left out.
std::vector<SeenLine> LinesIn(const Picture& picture, const DevRect& area, int32_t caret) {
    std::vector<std::vector<bool>> dark(area.height(), std::vector<bool>(area.width()));
    for (int32_t x = 0; x < area.width(); ++x) {
        if (TallestRun(picture, area, area.left + x) > caret) continue;
        for (int32_t y = 0; y < area.height(); ++y) dark[y][x] = IsDark(picture.at(area.left + x, area.top + y));
    }
    std::vector<SeenLine> lines;
    bool inLine = false;
    for (int32_t y = 0; y < area.height(); ++y) {
        const auto& row = dark[y];
        const auto first = std::ranges::find(row, true);
        if (first == row.end()) {
            inLine = false;
            continue;
        }
        const int32_t left = static_cast<int32_t>(first - row.begin());
        const int32_t right = static_cast<int32_t>(row.rend() - std::ranges::find(row.rbegin(), row.rend(), true));
        if (!std::exchange(inLine, true)) lines.push_back({y, y, left, right});
        SeenLine& line = lines.back();
        line = {line.top, y + 1, std::min(line.left, left), std::max(line.right, right)};
    }
    return lines;
}

/// Each line lies where it lay: its top and bottom within `rows` pixels, its sides within `columns`.
void ExpectSameLines(const std::vector<SeenLine>& face, const std::vector<SeenLine>& editor, int32_t rows = 1,
                     int32_t columns = 1) {
    ASSERT_EQ(face.size(), editor.size()) << testing::PrintToString(face) << " " << testing::PrintToString(editor);
    for (size_t line = 0; line < face.size(); ++line) {
        const SeenLine& a = face[line];
        const SeenLine& b = editor[line];
        EXPECT_LE(std::abs(a.top - b.top), rows) << "line " << line << ": " << a << " " << b;
        EXPECT_LE(std::abs(a.bottom - b.bottom), rows) << "line " << line << ": " << a << " " << b;
        EXPECT_LE(std::abs(a.left - b.left), columns) << "line " << line << ": " << a << " " << b;
        EXPECT_LE(std::abs(a.right - b.right), columns) << "line " << line << ": " << a << " " << b;
    }
}

/// The face shows so many lines of text in the area, and the editor shows each within a pixel of it.
void ExpectEditorOnFace(const Picture& face, const Picture& editor, const DevRect& area, size_t lines) {
    // The caret reaches above and below every letter.
    const int32_t caret = TallestRun(face, area) + 1;
    const std::vector<SeenLine> seen = LinesIn(face, area, caret);
    EXPECT_EQ(seen.size(), lines) << testing::PrintToString(seen);
    ExpectSameLines(seen, LinesIn(editor, area, caret));
}

class EditorOnFace : public EditingTest {
protected:
    /// The field's rectangle at that zoom, in a picture of its page.
    static DevRect AreaOf(const std::string& rect, Fixed zoom) {
        double left = 0, bottom = 0, right = 0, top = 0;
        std::istringstream{rect} >> left >> bottom >> right >> top;
        const double scale = zoom.ToDouble();
        return {static_cast<int32_t>(left * scale), static_cast<int32_t>((792 - top) * scale),
                static_cast<int32_t>(right * scale) + 1, static_cast<int32_t>((792 - bottom) * scale) + 1};
    }
};

struct FaceCase {
    const char* font;
    const char* value;
    /// That are seen.
    size_t lines;
    FieldFlags flags;
    const char* rect = "100 600 320 700";
    const char* border = "/BS<</W 1>>";
    /// How far the border reaches in, in points.
    double inset = 1;
};

TEST_F(EditorOnFace, EveryLineOfTheEditorLiesWhereTheFaceShowsIt) {
    const FaceCase cases[] = {
        {"/Helv 14 Tf", "one\rtwo\rthree\rfour\rseven\r", 5, FieldFlag::Multiline},
        {"/TiRo 11 Tf", "Broad and warm words\rmore\r", 2, FieldFlag::Multiline},
        {"/Cour 9 Tf", "Other\rwords\rhere\r", 3, FieldFlag::Multiline, "100 600 320 700", "/BS<</W 3/S/B>>", 6},
        {"/HeBo 0 Tf", "Matched to the box\rand more\r", 2, FieldFlag::Multiline},
        // The text fills the box, so the caret ends the last line.
        {"/Helv 0 Tf", "one\rtwo\rthree\rfour\rseven", 5, FieldFlag::Multiline, "100 600 320 660"},
        {"/Helv 14 Tf", "A single line of words", 1, {}, "100 600 320 630"},
        {"/TiRo 0 Tf", "Boxed", 1, {}, "100 600 320 640"},
        {"/Helv 0 Tf", "Boxed", 1, {}, "100 600 320 640"},
    };
    for (const Fixed zoom : {1_fx, 1.45_fx}) {
        for (const FaceCase& each : cases) {
            SCOPED_TRACE(testing::Message() << each.font << " at " << zoom.ToDouble());
            const std::string da = std::string{"/DA("} + each.font + " 0 g)";
            Doc doc = Open(Form().Text("f", {.flags = each.flags,
                                             .rect = each.rect,
                                             .entries = da,
                                             .widgetEntries = std::string{"/F 4 /MK<</BC[0]>>"} + each.border}));
            doc.Set("f", each.value);
            const int32_t border = static_cast<int32_t>(std::ceil(each.inset * zoom.ToDouble())) + 1;
            const DevRect area = RectShortInset(AreaOf(each.rect, zoom), border, border);
            const Picture face = app().Render(doc.window(), 0, zoom);
            doc.Click("f");
            app().PressKey(ui::Key::End, each.flags.has(FieldFlag::Multiline) ? Modifier::Control : Modifiers{});
            const Picture editor = app().Render(doc.window(), 0, zoom);
            // The editor lies inside the border, which stays whole.
            const DevRect widget = AreaOf(each.rect, zoom);
            const int32_t middle = (widget.left + widget.right) / 2;
            const auto darkNear = [&](int32_t y) {
                return IsDark(editor.at(middle, y)) || IsDark(editor.at(middle, y + 1)) ||
                       IsDark(editor.at(middle, y - 1));
            };
            EXPECT_TRUE(darkNear(widget.top + 1) && darkNear(widget.bottom - 2));
            ExpectEditorOnFace(face, editor, area, each.lines);
            doc.Close();
        }
    }
}

TEST_F(EditorOnFace, TheInkOfTheEditorIsTheInkOfTheFaceForEachAlignmentFontKindAndZoom) {
    struct Font {
        const char* da;
        const char* text;
        /// How far the top or bottom of a line may lie from the face's, without the line lying lower or higher, and
        /// how far its sides may.
        int32_t rows = 0, columns = 1;
        /// The screen font advances as the face does. Symbol's does not, so only its height is compared.
        bool sameWidths = true;
        /// The screen draws the stars of a password as the face does.
        bool sameStars = true;
    };
    // Those of the example's gallery but Mincho, for which the machine has no font of its own: the screen and the
    // face then each draw it with a font of their choice. A line that the editor starts on a whole pixel, and the
    // face between two, can show the serifs of Times-BoldItalic and Courier a row higher; the screen's Symbol reaches a
    // row less far down at 200%. The Japanese Gothic draws its Latin letters at Helvetica's advances, the face from
    // the Gothic and the editor from Helvetica.
    const Font fonts[] = {
        {"/Helv 12 Tf", "Broad and warm"},
        {"/TiBI 12 Tf", "Times, déjà vu", 1},
        {"/Cour 12 Tf", "Courier", 1},
        {"/Symb 12 Tf", "abgde", 1, 1, false, false},
        {"/KaGo 11 Tf", "ゴシック Gothic", 1, 2, true, false},
    };
    struct Kind {
        const char* name;
        FieldFlags flags;
        const char* rect;
        /// Else the font's.
        const char* da = nullptr;
        const char* text = nullptr;
        /// At each alignment, else at the left only.
        bool aligned = true;
    };
    const Kind kinds[] = {
        {"line", {}, "100 600 320 630"},
        {"lines", FieldFlag::Multiline, "100 600 320 700"},
        {"lines of automatic size", FieldFlag::Multiline, "100 600 250 660", "/Helv 0 Tf",
         "Broad and warm words that wrap over the lines of a box"},
        // The blank after "and" would pass the box, so the face wraps the word before it.
        {"lines that end before a blank", FieldFlag::Multiline, "100 600 161 660", "/Helv 12 Tf", "Broad and warm"},
        // Fitted so that a line fills the box to a fraction of a pixel.
        {"lines of automatic size that fill their box", FieldFlag::Multiline, "445 600 570 658", "/TiRo 0 Tf",
         "A text of several lines wraps at its blanks.\rA return starts a new line. A text of several lines wraps at "
         "its blanks.\rA return starts a new line.",
         false},
        {"password", FieldFlag::Password, "100 600 320 630"},
        {"combo", FieldFlag::Edit, "100 600 320 630"},
    };
    for (const Fixed zoom : {1_fx, 1.45_fx, 1.5_fx, 2_fx}) {
        for (const Kind& kind : kinds) {
            const bool combo = kind.name == std::string_view{"combo"};
            for (const Font& font : fonts) {
                if (kind.da && &font != fonts) continue;
                if (kind.flags.has(FieldFlag::Password) && !font.sameStars) continue;
                // A combo box is edited at the left, whatever its face.
                for (int quadding = 0; quadding < (combo || !kind.aligned ? 1 : 3); ++quadding) {
                    const std::string da = kind.da ? kind.da : font.da;
                    SCOPED_TRACE(testing::Message()
                                 << kind.name << " " << da << " Q " << quadding << " at " << zoom.ToDouble());
                    const FieldSpec spec{
                        .flags = kind.flags,
                        .options = combo ? std::vector<std::string>{"(other)"} : std::vector<std::string>{},
                        .rect = kind.rect,
                        .entries = StrFormat("/DA(%s 0 g)/Q %d", {da, quadding})};
                    Form form;
                    combo ? form.Combo("f", spec) : form.Text("f", spec);
                    Doc doc = Open(form);
                    ViewPageViewZoomTo(doc.view(), ZoomType::NoVary, zoom);
                    doc.Set("f", kind.text ? kind.text : font.text);
                    DevRect area = RectShortInset(AreaOf(kind.rect, zoom), 3, 3);
                    // Without the button at the right.
                    if (combo) area.right = area.left + area.width() / 2;
                    const Picture face = app().Render(doc.window(), 0, zoom);
                    doc.Click("f");
                    app().PressKey(ui::Key::End,
                                   kind.flags.has(FieldFlag::Multiline) ? Modifier::Control : Modifiers{});
                    const Picture editor = app().Render(doc.window(), 0, zoom);
                    const int32_t caret = TallestRun(face, area) + 1;
                    std::vector<SeenLine> seen = LinesIn(face, area, caret), edited = LinesIn(editor, area, caret);
                    EXPECT_FALSE(seen.empty());
                    if (!font.sameWidths && seen.size() == edited.size()) {
                        for (size_t line = 0; line < seen.size(); ++line) {
                            seen[line].left = edited[line].left;
                            seen[line].right = edited[line].right;
                        }
                    }
                    // The stars of a password float above the baseline, where the screen's font, of whole pixels,
                    // can put them a row apart from the face's.
                    const int32_t rows = kind.flags.has(FieldFlag::Password) ? std::max(font.rows, 1) : font.rows;
                    ExpectSameLines(seen, edited, rows, font.columns);
                    for (size_t line = 0; line < seen.size() && line < edited.size(); ++line) {
                        const int32_t lower =
                            edited[line].top - seen[line].top + edited[line].bottom - seen[line].bottom;
                        EXPECT_LE(std::abs(lower), rows) << seen[line] << " " << edited[line];
                    }
                    doc.Close();
                }
            }
        }
    }
}

TEST_F(EditorOnFace, ATextOfAutomaticSizeIsFittedAsItIsTyped) {
    const char* rect = "100 600 320 660";
    for (const Fixed zoom : {1_fx, 1.45_fx}) {
        SCOPED_TRACE(zoom.ToDouble());
        Doc doc = Open(Form()
                           .Text("f", {.flags = FieldFlag::Multiline, .rect = rect, .entries = "/DA(/Helv 0 Tf 0 g)"})
                           .Text("next", {.rect = "400 100 500 120"}));
        doc.Set("f", "one");
        doc.Click("f").Keys("one\ntwo\nthree\nfour\nseven");
        const DevRect area = RectShortInset(AreaOf(rect, zoom), 3, 3);
        const Picture editor = app().Render(doc.window(), 0, zoom);
        const Picture face = app().Render(doc.Keys("\t").window(), 0, zoom);
        ExpectEditorOnFace(face, editor, area, 5);
        doc.Close();
    }
}

TEST_F(EditorOnFace, ATypedTextWrapsWhereTheFaceWrapsIt) {
    // The blank after "and" would pass the box, so the face wraps the word before it, and so does the editor as the
    // words are typed; the return makes a paragraph of its own.
    const char* rect = "100 600 161 680";
    for (const Fixed zoom : {1_fx, 1.45_fx}) {
        SCOPED_TRACE(zoom.ToDouble());
        Doc doc = Open(Form()
                           .Text("f", {.flags = FieldFlag::Multiline, .rect = rect, .entries = "/DA(/Helv 12 Tf 0 g)"})
                           .Text("next", {.rect = "400 100 500 120"}));
        ViewPageViewZoomTo(doc.view(), ZoomType::NoVary, zoom);
        doc.Click("f").Keys("Broad and warm\nBroad and warm");
        // As the screen shows it, which a picture of the page at another zoom would place again.
        app().Settle();
        const Picture screen = app().Shown(doc.window());
        const DevPoint corner = ViewPageViewPointToDevice(doc.view(), {0_fx, 792_fx});
        const DevRect area = RectShortInset(AreaOf(rect, zoom), 3, 3);
        const Picture face = app().Render(doc.Keys("\t").window(), 0, zoom);
        const int32_t caret = TallestRun(face, area) + 1;
        const std::vector<SeenLine> seen = LinesIn(face, area, caret);
        EXPECT_EQ(seen.size(), 4U) << testing::PrintToString(seen);
        ExpectSameLines(seen, LinesIn(screen, RectShortOffset(area, corner.x, corner.y), caret));
        doc.Close();
    }
}

TEST_F(EditorOnFace, AnEditorOpensAsItLooksWhenPlacedAgain) {
    // The editor is placed once as it opens, with its text in it: at another zoom and back it looks the same. (A text
    // that overflows its field is scrolled anew by that.)
    struct OpenCase {
        const char* kind;
        FieldSpec spec;
    };
    const OpenCase cases[] = {
        {"sized line", {.value = "Boxed", .rect = "100 600 320 640", .entries = "/DA(/TiRo 0 Tf 0 g)/Q 2"}},
        {"sized lines",
         {.value = "one\rtwo\rthree\rfour\rfive\rsix",
          .flags = FieldFlag::Multiline,
          .rect = "100 600 320 660",
          .entries = "/DA(/Helv 0 Tf 0 g)"}},
        {"password", {.value = "secret", .flags = FieldFlag::Password, .rect = "100 600 320 630"}},
        {"combo",
         {.value = "Broad and warm",
          .flags = FieldFlag::Edit,
          .options = {"(Broad and warm)", "(other)"},
          .rect = "100 600 320 630",
          .entries = "/DA(/Helv 0 Tf 0 g)"}},
    };
    for (const OpenCase& each : cases) {
        SCOPED_TRACE(each.kind);
        Form form;
        std::string_view{each.kind} == "combo" ? form.Combo("f", each.spec) : form.Text("f", each.spec);
        Doc doc = Open(form).Click("f");
        const Fixed zoom = ViewPageViewGetZoom(doc.view());
        const Picture opened = app().Render(doc.window(), 0, zoom);
        app().Render(doc.window(), 0, zoom * 2);
        const Picture placed = app().Render(doc.window(), 0, zoom);
        EXPECT_TRUE(opened.pixels == placed.pixels);
        doc.Close();
    }
}

TEST_F(EditorOnFace, AComboBoxIsEditedWhereItsFaceShowsItsText) {
    const char* rect = "100 600 320 630";
    for (const Fixed zoom : {1_fx, 1.45_fx}) {
        for (const char* font : {"/Helv 14 Tf", "/TiRo 0 Tf"}) {
            SCOPED_TRACE(testing::Message() << font << " at " << zoom.ToDouble());
            Doc doc = Open(Form().Combo("f", {.options = {"(Broad and warm)", "(other)"},
                                              .rect = rect,
                                              .entries = std::string{"/DA("} + font + " 0 g)"}));
            doc.Set("f", "Broad and warm");
            // Without the button at the right.
            DevRect area = RectShortInset(AreaOf(rect, zoom), 3, 3);
            area.right = area.left + area.width() / 2;
            const Picture face = app().Render(doc.window(), 0, zoom);
            doc.Click("f");
            app().PressKey(ui::Key::End);
            const Picture editor = app().Render(doc.window(), 0, zoom);
            ExpectEditorOnFace(face, editor, area, 1);
            doc.Close();
        }
    }
}

TEST_F(EditorOnFace, TheRowsOfAListBoxLieWhereTheFaceShowsThem) {
    const char* rect = "100 500 300 700";
    for (const Fixed zoom : {1_fx, 1.45_fx, 2_fx}) {
        for (const char* font : {"/Helv 14 Tf", "/TiRo 0 Tf", "/Cour 11 Tf"}) {
            SCOPED_TRACE(testing::Message() << font << " at " << zoom.ToDouble());
            Doc doc = Open(Form()
                               .Text("before", {.rect = "400 700 500 720"})
                               .List("f", {.options = {"(one)", "(two)", "(three)", "(four)", "(seven)", "(ten)",
                                                       "(more)", "(other)", "(last)"},
                                           .rect = rect,
                                           .entries = std::string{"/DA("} + font + " 0 g)"}));
            doc.Set("f", "two");
            const DevRect area = RectShortInset(AreaOf(rect, zoom), 3, 3);
            const Picture face = app().Render(doc.window(), 0, zoom);
            // A click would choose the row under it.
            doc.Click("before").Keys("\t");
            const Picture list = app().Render(doc.window(), 0, zoom);
            const std::vector<SeenLine> rows = LinesIn(face, area, area.height());
            // The chosen row is light on dark, and its neighbours are dark on light.
            EXPECT_GE(rows.size(), 8U) << testing::PrintToString(rows);
            ExpectSameLines(rows, LinesIn(list, area, area.height()));
            doc.Close();
        }
    }
}

TEST_F(EditorOnFace, AtAnyZoomAndSizeTheEditorsOpenOverTheirFieldsAndTakeWhatIsTyped) {
    const char* fonts[] = {"/Helv 144 Tf", "/Helv 0 Tf", "/Helv 4 Tf"};
    for (const double percent : {6400.0, 8.0, 100.0}) {
        for (const char* font : fonts) {
            SCOPED_TRACE(testing::Message() << font << " at " << percent << " %");
            const std::string da = std::string{"/DA("} + font + " 0 g)";
            Doc doc = Open(Form()
                               .Text("f", {.rect = "100 600 400 700", .entries = da})
                               .Text("small", {.rect = "450 600 490 612", .entries = da})
                               .Text("lines", {.flags = FieldFlag::Multiline, .rect = "100 400 400 500", .entries = da})
                               .List("list", {.options = {"(a)", "(b)"}, .rect = "100 200 400 300", .entries = da}));
            ViewPageViewZoomTo(doc.view(), ZoomType::NoVary, Fixed::FromDouble(percent / 100));
            for (const char* field : {"f", "lines", "small"}) {
                // At the least zoom a small field is a pixel or two, which no click finds.
                if (percent < 100 && field == std::string_view{"small"}) continue;
                doc.Click(field).Keys("typed\t");
                EXPECT_EQ(doc.Value(field), "typed") << field;
            }
            doc.Click("list");
            const DevRect view = ViewPageViewGetAperture(doc.view());
            const DevRect list = RectShortClip(view, ViewPageViewGetAnnotRect(doc.view(), doc.Widget("list")));
            EXPECT_TRUE(list.width() > 0 && list.height() > 0) << "the list is in sight";
            doc.Keys("\x1b");
            doc.Close();
        }
    }
}

TEST_F(EditorOnFace, TheScreenShowsThePageAsItIsNowAfterEachChange) {
    Doc doc = Open(Form().Text("a", {.value = "one", .rect = "20 700 200 720"}).Text("b", {.rect = "20 600 200 620"}));
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"opened", [] {}},
        {"edited and left",
         [&] {
             doc.Click("a").Keys("x");
             app().Click(doc.window(), {0, {300_fx, 400_fx}});
         }},
        {"changed by a script", [&] { doc.Eval("this.getField('b').value = 'new';"); }},
        {"removed by a script", [&] { doc.Eval("this.removeField('a');"); }},
    };
    for (const auto& [step, take] : steps) {
        take();
        app().Settle();
        const Picture screen = app().Shown(doc.window());
        const Picture page = app().Render(doc.window(), 0);
        const DevPoint corner = ViewPageViewPointToDevice(doc.view(), {0_fx, Fixed::FromInt(page.height)});
        int32_t differing = 0;
        for (int32_t y = 0; y < page.height; ++y) {
            for (int32_t x = 0; x < page.width; ++x) {
                differing += page.at(x, y) != screen.at(corner.x + x, corner.y + y);
            }
        }
        EXPECT_EQ(differing, 0) << step;
    }
    EXPECT_EQ(doc.Value("b"), "new");
}

}  // namespace
}  // namespace folivo::test
