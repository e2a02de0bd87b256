// Operators, borders, rotation, and the streams that they end up in.
#include "plugin/core/base/objects.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/appearance/borders.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/xobject.h"
#include "sdk/forms.h"
#include "tests/plugin/fields/content.h"

namespace folivo::test {
namespace {

using namespace forms;
using Streams = ViewerTest;

// The sides are given as left, top, right and bottom, so the box is 20 wide and 10 high.
constexpr FixedRect kBox{0_fx, 10_fx, 20_fx, 0_fx};

TEST_F(Streams, EmitterConvertsAndEscapes) {
    app();
    AppearCtx ctx;
    AppearEmit(ctx, "q");
    // A blank is put between separate calls. %c copies its text raw, while %s adds the parentheses
    // and escapes. A lone % at the end of the format is dropped.
    AppearEmit(ctx, "%f %d %b %n %c 100%%%", -1.25_fx, 7, true, CoreAtomFromString("N"), "(raw)");
    // Bytes that are not printable ASCII become octal escapes. The mark of the UTF-16 string is
    // not written, only its two bytes of text.
    AppearEmit(ctx, "%s %s", "a(b)\\[]\t\xE9", "\xFE\xFF\x30\x42");
    EXPECT_EQ(ctx.content, R"(q -1.25 7 true /N (raw) 100% (a\(b\)\\\[\]\011\351) (\060\102))");

    ctx = {};
    // Every byte grows to four characters, so the result exceeds 2400 and would show a buffer of
    // fixed size. The 1 taken off is the null that std::size counts in the literal.
    AppearEmit(ctx, "%s Tj ET", std::string(600, '\xE9'));
    EXPECT_EQ(ctx.content.size(), 600 * 4 + std::size("() Tj ET") - 1);
}

TEST_F(Streams, BorderStyles) {
    app();
    using enum BorderStyle;
    const ColorValue red = ColorRgb(1_fx, 0_fx, 0_fx), blue = ColorRgb(0.5_fx, 0.6_fx, 0.7_fx);
    const std::string upper = " 1 1 m 1 9 l 19 9 l 18 8 l 2 8 l 2 2 l f ";
    const std::string lower = " 19 9 m 19 1 l 1 1 l 2 2 l 18 2 l 18 8 l f";
    // A frame holds style and width, stroke, fill and whether it is pressed. Pressing darkens a
    // solid fill by 0.251, so 0.5 becomes 0.249, and in CMYK black rises by as much. Bevels change
    // their two shades when pressed. The stroke is moved in by half its width, so a line of 1
    // starts at 0.5. An unknown style draws nothing, not even the fill.
    const std::pair<Frame, std::string> cases[] = {
        {{{Solid}, red, blue}, "0.5 0.6 0.7 rg 0 0 20 10 re f 1 0 0 RG 1 w 0.5 0.5 19 9 re s"},
        {{{Solid}, kNoColor, blue, true}, "0.249 0.349 0.449 rg 0 0 20 10 re f"},
        {{{Solid}, kNoColor, kNoColor, true}, ""},
        {{{Solid}, kNoColor, {ColorSpace::Cmyk, {1_fx}}, true}, "1 0 0 0.251 k 0 0 20 10 re f"},
        {{{Underline, 2}, red, ColorGray(1_fx), true}, "1 g 0 0 20 10 re f 1 0 0 RG 2 w 0 1 m 20 1 l s"},
        {{{Beveled}, kNoColor, kNoColor}, "1 g" + upper + "0.7529 g" + lower},
        {{{Beveled}, kNoColor, kNoColor, true}, "0.7529 g" + upper + "1 g" + lower},
        {{{Inset}, kNoColor, kNoColor}, "0.502 g" + upper + "0.7529 g" + lower},
        {{{Inset}, kNoColor, kNoColor, true}, "0.7529 g 0 0 20 10 re f 0 g" + upper + "1 g" + lower},
        {{{BorderStyle{5}}, red, blue}, ""},
    };
    for (const auto& [frame, expected] : cases) {
        AppearCtx ctx = AppearNew(kBox, 0);
        AppearBorderRect(ctx, frame);
        EXPECT_THAT(ctx.content, IsOps(expected));
    }

    AppearCtx round = AppearNew(kBox, 0);
    AppearBorderRound(round, {{Underline}, red, kNoColor});
    // A round border is a circle about the centre of the box, here with radius 5 - 0.5 = 4.5. The
    // control points lie at 4.5 * 0.5523 = 2.4854, the usual approximation of a quarter circle.
    // Underline has no meaning on a circle and is drawn as a full ring.
    EXPECT_THAT(round.content, IsOps("1 0 0 RG 1 w q 1 0 0 1 10 5 cm 4.5 0 m 4.5 2.4854 2.4854 4.5 0 4.5 c "
                                     "-2.4854 4.5 -4.5 2.4854 -4.5 0 c -4.5 -2.4854 -2.4854 -4.5 0 -4.5 c "
                                     "2.4854 -4.5 4.5 -2.4854 4.5 0 c s Q"));
    round = AppearNew(kBox, 0);
    AppearBorderRound(round, {{Beveled}, kNoColor, kNoColor});
    // The shading consists of two half circles inside the ring. Turning them by 45 degrees, whose
    // sine and cosine are 0.7071, puts the light half at the upper left and the dark one at the
    // lower right.
    EXPECT_THAT(round.content, HasOps("1 w 1 G q 0.7071 0.7071 -0.7071 0.7071 10 5 cm 3.5 0 m"));
    EXPECT_THAT(round.content, HasOps("c S Q 0.7529 G q 0.7071 0.7071 -0.7071 0.7071 10 5 cm -3.5 0 m"));
}

TEST_F(Streams, EmptyFieldHoldsItsFrameAndNothingElse) {
    auto doc = Open(
        Form().Text("a", {.rect = "10 10 110 30", .widgetEntries = "/MK<</BG[1 1 1]/BC[1 0 0]>>/BS<</W 2/S/D/D[5]>>"}));
    // White in RGB is written as grey. Without a value there is no text section, and so no font
    // and no /Text in the resources either.
    EXPECT_EQ(Rebuilt(doc, "a"), "1 g 0 0 100 20 re f 1 0 0 RG 2 w [3] 0 d 1 1 98 18 re s");
    // Length depends on the content that was just checked. With it gone, the rest of the
    // dictionary can be compared as a whole.
    ObjDictRemove(ObjStreamGetDict(At(doc.Dict("a"), "AP/N")), key::Length);
    EXPECT_EQ(Syntax(doc.Dict("a"), "AP/N"), "<</BBox [0 0 100 20] /Resources <</ProcSet [/PDF]>> /Subtype /Form>>");
}

TEST_F(Streams, OnlyLongContentIsCompressed) {
    auto doc = Open(Form());
    // An empty context gives no stream at all. The limit is exact: 256 bytes stay plain and 257
    // are compressed.
    EXPECT_EQ(Syntax(AppearMakeXObject(doc.objects(), {})), "null");
    EXPECT_EQ(Syntax(AppearMakeXObject(doc.objects(), {.content = std::string(256, ' ')}), "Filter"), "null");
    const ObjHandle longer = AppearMakeXObject(doc.objects(), {.content = std::string(257, ' ')});
    EXPECT_EQ(Syntax(longer, "Filter"), "[/FlateDecode]");
    EXPECT_EQ(Data(longer).size(), 257u);
}

TEST_F(Streams, RotationTurnsTheBox) {
    // A quarter turn swaps the sides of the box, and the matrix brings it back onto the widget's
    // rectangle: at 90 the corner (20, 100) lands on (0, 20). An angle that is not a multiple of
    // 90 is ignored.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"90", "[0 0 20 100]", "[0 1 -1 0 100 0]"},
        {"180", "[0 0 100 20]", "[-1 0 0 -1 100 20]"},
        {"-90", "[0 0 20 100]", "[0 -1 1 0 0 20]"},
        {"45", "[0 0 100 20]", "null"},
    };
    for (const auto& [degrees, box, matrix] : cases) {
        auto doc =
            Open(Form().Text("a", {.value = "x", .rect = "0 0 100 20", .widgetEntries = "/MK<</R " + degrees + ">>"}));
        Rebuilt(doc, "a");
        EXPECT_EQ(Syntax(doc.Dict("a"), "AP/N/BBox"), box);
        EXPECT_EQ(Syntax(doc.Dict("a"), "AP/N/Matrix"), matrix);
    }
}

TEST_F(Streams, RotationIsFoundInOldAppearances) {
    auto doc = Open(Form()
                        .Stream(1, "/Matrix[0 1 -1 0 0 0]", "")
                        .Stream(2, "/MK<</R 180>>", "")
                        .Text("matrix", {.widgetEntries = "/AP<</N 1 0 R>>"})
                        .CheckBox("states", {.widgetEntries = "/AP<</N<</Off 1 0 R/Yes 2 0 R>>>>"}));
    // The widget has no rotation of its own, so it is derived from the matrix of its appearance.
    // Reading has a side effect, as the result is then stored in MK.
    EXPECT_EQ(WidgetGetRotation(doc.Widget("matrix")), 90);
    EXPECT_EQ(Syntax(doc.Dict("matrix"), "MK"), "<</R 90>>");
    // A full turn is the same as none, so the entry is removed and not stored as 0 or 360.
    WidgetSetRotation(doc.Widget("matrix"), 360);
    EXPECT_EQ(Syntax(doc.Dict("matrix"), "MK"), "<<>>");

    const ModelAnnot states = doc.Widget("states");
    // The stream for Yes has an MK that says 180, which takes precedence over the matrix of the
    // one for Off. After the first removal that 180 is found again; after the second the matrix
    // decides, and gives 90.
    EXPECT_EQ(WidgetGetRotation(states), 180);
    WidgetSetRotation(states, -90);
    EXPECT_EQ(WidgetGetRotation(states), 270);
    WidgetRemoveMK(states);
    EXPECT_EQ(WidgetGetRotation(states), 180);
    WidgetRemoveMK(states);
    EXPECT_EQ(WidgetGetRotation(states), 90);
}

TEST_F(Streams, MergeReplacesOnlyTheTextSection) {
    const std::string section = "/Tx BMC BT /Helv 10 Tf 0 g  1 0 0 1 2 6.315 Tm (n) Tj ET EMC\n";
    // An EMC inside a string does not end the section, so the search has to follow nested and
    // escaped parentheses. The tag must match as a whole: /Txt is another one, and the new section
    // is then added at the end.
    const std::pair<std::string, std::string> cases[] = {
        {"q /Tx BMC (x EMC y) Tj EMC Q", "q " + section + "Q"},
        {R"(q /Tx BMC (:\() Tj EMC Q)", "q " + section + "Q"},
        {"q /Tx\r\nBMC\n(x(y)) Tj\nEMC\nQ", "q " + section + "Q"},
        {"q /Tx BMC EMC Q", "q " + section + "Q"},
        {"/Txt BMC EMC 0 g", "/Txt BMC EMC 0 g " + section},
    };
    for (const auto& [before, after] : cases) {
        auto doc = Open(Form().Stream(1, "", before).Text("a", {.widgetEntries = "/AP<</N 1 0 R>>"}));
        doc.Set("a", "n");
        EXPECT_THAT(doc.Appearance("a"), IsOps(after)) << before;
        // IsOps compares operators, so the line end after the section needs a check of its own.
        EXPECT_THAT(doc.Appearance("a"), HasSubstr("ET EMC\n"));
        EXPECT_EQ(Syntax(doc.Dict("a"), "AP/N/Subtype"), "/Form");
        EXPECT_EQ(Syntax(doc.Dict("a"), "AP/N/Resources/Font/Helv/BaseFont"), "/Helvetica");
    }
}

TEST_F(Streams, MergeLeavesASharedStreamWhole) {
    // Both widgets point to the same stream. Merging text into it in place would show the text of
    // one field in the other.
    const FieldSpec shared{.widgetEntries = "/AP<</N 1 0 R>>"};
    auto doc =
        Open(Form()
                 .Stream(1, "/Resources<</ExtGState<<>>>>/Filter/ASCIIHexDecode", "3020672030203020392039207265>")
                 .Text("a", shared)
                 .Text("b", shared));
    doc.Set("a", "n");
    // Saving and opening again proves that the copy and its resources reach the file. The font is
    // added to the resources of the copy, while those that the other field uses stay as they were.
    doc = doc.Reopen();
    EXPECT_THAT(doc.Appearance("a"), HasOps("0 g 0 0 9 9 re /Tx BMC BT"));
    EXPECT_EQ(Syntax(doc.Dict("a"), "AP/N/Resources"), "<</ExtGState <<>> /Font <</Helv R>>>>");
    EXPECT_EQ(Syntax(doc.Dict("b"), "AP/N/Resources"), "<</ExtGState <<>>>>");
}

TEST_F(Streams, FailedMergeMakesANewStream) {
    const FieldSpec spec{.options = {"(n)"}, .widgetEntries = "/AP<</N 1 0 R>>"};
    // The filter is unknown, so the old content cannot be decoded and there is nothing to merge
    // into. Each kind of field must then replace the stream.
    auto doc =
        Open(Form().Stream(1, "/Filter/Unheard", "?").Text("text", spec).Combo("combo", spec).List("list", spec));
    for (const char* field : {"text", "combo", "list"}) {
        doc.Set(field, "n");
        EXPECT_THAT(Shown(doc.Appearance(field)), ElementsAre("n")) << field;
    }
}

TEST_F(Streams, OtherPlugInsBuildThemThroughTheTable) {
    auto doc = Open(Form());
    // The calls below go through this table, so it has to be obtained first.
    ASSERT_TRUE(TableRequest<forms_api::FormsTable>());
    const BorderRecord bevel{BorderStyle::Beveled};
    TextState state{.fontSize = 10_fx, .baseFont = key::Courier};
    TextStr text{"one\ntwo", Encoding::PdfDoc};

    // The box is 30 wide and 100 high, and the turn by 90 makes the drawing area 100 by 30. The
    // caller owns the context until it frees it; the form made from it stays usable afterwards.
    AppearCtx* ctx = forms_api::FormsApiAppearNew({0_fx, 100_fx, 30_fx, 0_fx}, 90);
    forms_api::FormsApiAppearDrawBox(ctx, bevel, ColorGray(0_fx), kNoColor, false);
    forms_api::FormsApiAppearText(ctx, false, false, bevel, state, &text);
    // A single line cannot hold a line feed, and it is removed from the caller's own text. That is
    // why the text is set anew before the call for several lines.
    EXPECT_EQ(text.bytes(), "onetwo");
    forms_api::AppearLayoutText(ctx, 0, {}, bevel, state, &text);
    text = {"a\r\nb", Encoding::PdfDoc};
    state.fontSize = 0_fx;
    forms_api::AppearEmitText(ctx, true, false, bevel, state, &text, Fixed::Min(), 5_fx);
    // Size 0 asks for an automatic size, and the one chosen, here the upper limit of 5, is written
    // back to the caller's state.
    EXPECT_EQ(state.fontSize, 5_fx);
    const ObjHandle form = forms_api::FormsApiAppearToForm(doc.objects(), ctx);
    forms_api::FormsApiAppearFree(ctx);

    EXPECT_THAT(Data(form), HasOps("0 G 1 w 0.5 0.5 99 29 re s"));
    EXPECT_THAT(Data(form), HasOps("q 2 2 96 26 re W n BT /Cour 10 Tf 0 g 1 0 0 1 4 11.445 Tm (onetwo) Tj ET Q"));
    // The six characters are 36 wide, so the second text is centred at (100 - 36) / 2 = 32, while
    // the first starts at the left margin of 4.
    EXPECT_THAT(Data(form), HasOps("1 0 0 1 32 11.445 Tm (onetwo) Tj ET Q"));
    EXPECT_THAT(Shown(Data(form)), ElementsAre("onetwo", "onetwo", "a", "", "b"));
    EXPECT_EQ(Syntax(form, "Resources"), "<</Font <</Cour R>> /ProcSet [/PDF /Text]>>");
    EXPECT_EQ(Syntax(forms_api::FormsApiAppearToForm(doc.objects(), nullptr)), "null");
}

}  // namespace
}  // namespace folivo::test
