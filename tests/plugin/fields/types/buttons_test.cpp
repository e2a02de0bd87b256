/*
 * Checks how push buttons, check boxes and radio buttons are drawn, how their properties are
 * written back and how clicks and keys change their values. Edit sends a change through the same
 * get and set procedures that the field type offers, and the tests then compare the raw dictionary
 * entries and the drawing operators in the appearance streams. Rebuilt asks for a fresh appearance
 * first, and a few tests also render the page to see the result in pixels.
 */
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_types.h"
#include "plugin/fields/types/button_view.h"
#include "plugin/fields/types/push_button.h"
#include "plugin/fields/types/two_state.h"
#include "tests/plugin/fields/content.h"

namespace folivo::test {
namespace {

using namespace forms;
using Buttons = ViewerTest;

// Reads the whole record, changes one part and writes everything back, so members that the change
// leaves alone make the round trip too. Part must match the widget's kind; check boxes and radio
// buttons both use CheckProps.
template <class Part, class Change>
void Edit(ModelAnnot widget, Change change) {
    const FieldTypeProcs* type = FieldTypeOfWidget(widget);
    WidgetRecord record = type->GetProps(widget);
    change(std::get<Part>(record.typePart));
    type->SetProps(widget, record);
}

TEST_F(Buttons, IconIsScaledAndCentred) {
    auto doc = Open(Form()
                        .Stream(1, "/Subtype/Form/BBox[0 0 50 50]", "1 0 0 rg 0 0 50 50 re f")
                        .Button("a", {.rect = "100 652 200 692", .widgetEntries = "/BS<</W 0>>/MK<</TP 1/I 1 0 R>>"}));
    // The 50 by 50 icon has to fit 100 by 40: the scale is the smaller of 100 / 50 and 40 / 50, so
    // 0.8, and the icon is 40 wide. Half of the 60 left over gives the offset of 30.
    EXPECT_THAT(Rebuilt(doc, "a"), HasOps("q 0 0 100 40 re W n 0.8 0 0 0.8 30 0 cm /FRM Do Q"));
    EXPECT_EQ(Syntax(doc.Dict("a"), "AP/N/Resources"), "<</ProcSet [/PDF] /XObject <</FRM R>>>>");

    const auto picture = app().Render(doc.window(), 0);
    EXPECT_EQ(picture.at(150, 120), (ui::Color{255, 0, 0}));
    // The icon covers x from 130 to 170 on the page, so 125 is inside the button but beside the
    // icon.
    EXPECT_EQ(picture.at(125, 120), ui::kWhite);
    // The preview area is 200 by 100, so the scale is 2 and the offset 10 + 50 = 60. Device y
    // grows downwards, hence the negative d and an origin at the bottom, 110.
    EXPECT_EQ(ButtonIconPreviewMatrix(At(doc.Dict("a"), "MK/I"), {10, 10, 210, 110}),
              (Matrix{.a = 2_fx, .d = -2_fx, .h = 60_fx, .v = 110_fx}));
}

TEST_F(Buttons, ThePreviewCentresAnIconThatItsOwnMatrixHasMoved) {
    auto doc = Open(Form()
                        .Stream(1, "/Subtype/Form/BBox[0 0 50 50]/Matrix[1 0 0 1 -25 -25]", "0 0 50 50 re f")
                        .Button("a", {.widgetEntries = "/MK<</TP 1/I 1 0 R>>"}));
    // The icon's matrix moves its box to -25 to 25, with its centre at the origin. The origin
    // therefore goes to the centre of the area, (110, 60).
    EXPECT_EQ(ButtonIconPreviewMatrix(At(doc.Dict("a"), "MK/I"), {10, 10, 210, 110}),
              (Matrix{.a = 2_fx, .d = -2_fx, .h = 110_fx, .v = 60_fx}));
}

TEST_F(Buttons, OnlyThePushModeHasMoreFaces) {
    auto doc = Open(Form().Button("a", {.widgetEntries = "/H/P/BS<</W 2>>/MK<</CA(Go)/RC(Go)/BG[1]>>"}));
    const auto face = [&](const char* kind) { return Data(At(At(doc.Dict("a"), "AP"), kind)); };
    Rebuilt(doc, "a");
    // The down face has a darker background, and its caption is shifted 2 to the right and 2 down.
    EXPECT_THAT(face("D"), HasOps("0.749 g 0 0 200 20 re f q 2 2 196 16 re W n 1 0 0 1 2 -2 cm BT"));
    EXPECT_THAT(Shown(face("D")), ElementsAre("Go"));
    // The rollover caption equals the normal one and no rollover face is made; it appears below,
    // once the two differ.
    EXPECT_EQ(face("R"), "");

    Edit<ButtonProps>(doc.Widget("a"), [](auto& props) {
        props.captions[ButtonProps::kDown] = "Going";
        props.captions[ButtonProps::kRollover] = "Go\x8D";
    });
    // A left double quote, PDF text in the record and the standard Latin encoding of the form's Helvetica in the face.
    EXPECT_THAT(Shown(face("N") + face("D") + face("R")), ElementsAre("Go", "Going", R"(Go\252)"));

    Edit<ButtonProps>(doc.Widget("a"), [](auto& props) { props.highlight = key::I; });
    // Leaving the push mode takes the down and rollover faces out of the dictionary again.
    EXPECT_EQ(Syntax(doc.Dict("a"), "AP"), "<</N R>>");
}

TEST_F(Buttons, CaptionsSurviveAChangeOfSomethingElse) {
    // Long and UTF-16 captions must both come back byte for byte when only the caption position
    // changes.
    const std::string longCaption(400, 'x');
    auto doc = Open(Form().Button("a", {.widgetEntries = "/MK<</CA<FEFF3042>/AC(" + longCaption + ")>>"}));
    Edit<ButtonProps>(doc.Widget("a"), [](auto& props) { props.captionPosition = 2; });
    EXPECT_EQ(Syntax(doc.Dict("a"), "MK"), "<</AC (" + longCaption + ") /CA (\xFE\xFF\x30\x42) /TP 2>>");
}

TEST_F(Buttons, HandMadeAppearancesAreNotRebuilt) {
    auto doc = Open(Form()
                        .Stream(1, "", "0 g")
                        .Button("push", {.widgetEntries = "/AP<</N 1 0 R>>"})
                        .CheckBox("check", {.value = "Yes", .widgetEntries = ""}));
    // The content is still what the form was given, although a rebuild was asked for.
    EXPECT_EQ(Rebuilt(doc, "push"), "0 g");
    EXPECT_EQ(Rebuilt(doc, "check"), "2 2 6 6 re f");
}

TEST_F(Buttons, NewCheckBoxGetsBothStates) {
    auto doc = Open(Form().CheckBox(
        "a", {.rect = "0 0 20 20", .widgetEntries = "/AP null/MK<</BC[0]>>/BS<</S/B>>/DA(/Helv 12 Tf)"}));
    Edit<CheckProps>(doc.Widget("a"), [](auto& props) { props.defaultChecked = true; });
    const ObjHandle dict = doc.Dict("a");
    EXPECT_EQ(Syntax(dict, "AP"), "<</D <</Off R /Yes R>> /N <</Off R /Yes R>>>>");
    // Captions that are not set are stored as a bare byte order mark. The "4" is the check mark in
    // ZapfDingbats.
    EXPECT_EQ(Syntax(dict, "MK"), "<</AC (\xFE\xFF) /BC [0] /CA (4) /RC (\xFE\xFF)>>");
    EXPECT_EQ(Syntax(dict, "AS") + Syntax(dict, "H") + Syntax(dict, "DV") + Syntax(dict, "$On"), "/Off/T/Yesnull");
    EXPECT_THAT(Data(At(dict, "AP/N/Yes")), HasOps("W n BT /ZaDb 12 Tf 0 g 1 0 0 1 4.924 5.686 Tm (4) Tj ET Q"));
    EXPECT_THAT(Data(At(dict, "AP/D/Yes")), AllOf(HasOps("1 g 0 0 20 20 re f"), HasOps("W n 1 0 0 1 1 -1 cm BT")));

    Edit<CheckProps>(doc.Widget("a"), [](auto& props) { props.defaultChecked = false; });
    EXPECT_EQ(Syntax(dict, "DV"), "null");
    doc.Set("a", "Yes");
    Edit<CheckProps>(doc.Widget("a"), [](auto& props) { props.onState = CoreAtomFromString("Gift"); });
    // Renaming the on state renames its key under N from Yes to Gift, and the helper key $On does
    // not stay in the dictionary.
    EXPECT_EQ(Syntax(dict, "AP/N") + Syntax(dict, "$On"), "<</Gift R /Off R>>null");
}

TEST_F(Buttons, RadioButtonIsRoundOnlyInTheCircleStyle) {
    auto doc = Open(Form().Radio("a", {"One", "Two"}, {.value = "One", .rect = "0 0 20 20"}));
    // Even an empty change writes the record back, which redraws the button. The circle is then
    // centred on 10 10, the middle of the 20 by 20 box, and no rectangle is drawn.
    Edit<CheckProps>(doc.Widget("a"), [](auto&) {});
    EXPECT_THAT(doc.Appearance("a"), AllOf(HasOps("0 g q 1 0 0 1 10 10 cm 4.5 0 m"), Not(HasSubstr(" re "))));

    Edit<CheckProps>(doc.Widget("a"), [](auto& props) { props.caption = "H"; });
    EXPECT_THAT(Shown(doc.Appearance("a")), ElementsAre("H"));

    WidgetRecord both = RadioGetProps(doc.Widget("a", 0));
    // Comparing leaves in the record what the two widgets share. Their on states differ, so
    // setting the merged record on the second must not rename "Two" to "One".
    RadioCompareProps(both, RadioGetProps(doc.Widget("a", 1)));
    RadioSetProps(doc.Widget("a", 1), both);
    EXPECT_EQ(CoreAtomToString(WidgetGetOnState(doc.Widget("a", 1))), "Two");
}

TEST_F(Buttons, ClicksAndKeysToggle) {
    auto doc = Open(Form()
                        .CheckBox("check", {.mouseUp = "app.alert(getField('check').value)"})
                        .CheckBox("string", {.entries = "/V(Yes)"})
                        .Radio("free", {"A", "B"})
                        .Radio("bound", {"A", "B"}, {.value = "A", .flags = FieldFlag::NoToggleToOff}));
    // The click and then space and Enter toggle the box, while "x" is ignored. The script already
    // sees the new value, hence Yes, Off, Yes.
    doc.Click("check").Keys("x \n");
    EXPECT_THAT(alerts, ElementsAre("Yes", "Off", "Yes"));
    // Here the value is a string and not a name, and the click must still recognise the box as on.
    EXPECT_EQ(doc.Click("string").Value("string"), "Off");
    EXPECT_EQ(doc.Click("free", 0).Click("free", 1).Value("free"), "B");
    EXPECT_EQ(Syntax(doc.Dict("free"), "Kids/0/AS") + Syntax(doc.Dict("free"), "Kids/1/AS"), "/Off/B");
    // A second click on the chosen button turns it off, unless the field has NoToggleToOff, as
    // "bound" does.
    EXPECT_EQ(doc.Click("free", 1).Value("free"), "Off");
    EXPECT_EQ(doc.Click("bound", 0).Value("bound"), "A");
}

TEST_F(Buttons, RadioButtonThatWasTurnedOffLooksOff) {
    auto doc =
        Open(Form().Radio("a", {"A"}, {.value = "A", .rect = "100 672 120 692", .widgetEntries = "/H/T/MK<</BG[1]>>"}));
    Rebuilt(doc, "a");
    // The widget covers 100 to 120 both ways on the rendered page, so this pixel is the middle of
    // its dot.
    EXPECT_EQ(app().Render(doc.window(), 0).at(110, 110), ui::kBlack);
    doc.Click("a");
    EXPECT_EQ(app().Render(doc.window(), 0).at(110, 110), ui::kWhite);
}

TEST_F(Buttons, KeyStopsWhenTheToggleRemovesTheWidget) {
    // Toggling "a" recalculates "b", whose script removes "a". The key handler must notice this
    // before it runs the mouse-up action, so no alert appears.
    auto doc =
        Open(Form().CheckBox("a", {.mouseUp = "app.alert('up')"}).Text("b", {.calculate = "this.removeField('a')"}));
    ButtonDoKey(doc.Widget("a"), ' ', {});
    EXPECT_THAT(doc.FieldNames(), ElementsAre("b"));
    EXPECT_THAT(alerts, IsEmpty());
}

}  // namespace
}  // namespace folivo::test
