/*
 * Moves, presses and releases the mouse over form fields and checks the order of their events,
 * their values and the pixels on the page. Scripts in the fields report events through Heard(),
 * which empties its log when read, so successive checks see only new lines. OnHearing runs a
 * callback in the middle of an event, either to take a picture while the button is held or to
 * remove the field or close the document under the click. Rendered colours then tell which
 * appearance is on show.
 */
#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/model/field_edit.h"
#include "tests/plugin/fields/handler/filling.h"

namespace folivo::test {
namespace {

using Mouse = Filling;
using Picture = host::Application::Picture;

// The tests press or release here when they mean to be outside their fields.
constexpr FixedPoint kBlankPaper{560_fx, 400_fx};
constexpr ui::Color kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

TEST_F(Mouse, ATextFieldHearsThePressBeforeTheFocusAndNothingOfASecondClick) {
    auto doc = Open(Form().Text("name", Talking()));
    doc.Click("name");
    EXPECT_THAT(Heard(), ElementsAre("Mouse Down", "Focus", "Mouse Up"));
    // The second click lands in the editor that the first one opened, so the field's own events do
    // not run again.
    doc.Click("name");
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Mouse, ACheckBoxTakesTheFocusFirstAndActsOnlyWhenReleasedInside) {
    auto doc = Open(Form().CheckBox("gift", Talking()));
    const auto middle = doc.Middle("gift");
    // The press is inside and the release outside: the box keeps the focus it got, but there is no
    // "Mouse Up" and no toggle.
    app().Drag(doc.window(), middle, {kBlankPaper});
    EXPECT_THAT(Heard(), ElementsAre("Focus", "Mouse Down"));
    EXPECT_EQ(doc.Value("gift"), "Off");

    // Leaving and coming back before the release counts as a click. The focus is already here, so
    // no second "Focus" is heard.
    app().Drag(doc.window(), middle, {kBlankPaper, middle.point});
    EXPECT_THAT(Heard(), ElementsAre("Mouse Down", "Mouse Up"));
    EXPECT_EQ(doc.Value("gift"), "Yes");

    // A click on the paper takes the focus away. Its "Blur" opens the next list, and the new click
    // has to focus the box again before the press.
    app().Click(doc.window(), {0, kBlankPaper});
    doc.Click("gift");
    EXPECT_THAT(Heard(), ElementsAre("Blur", "Focus", "Mouse Down", "Mouse Up"));
    EXPECT_EQ(doc.Value("gift"), "Off");
}

TEST_F(Mouse, ReadOnlyAndHiddenFieldsIgnoreIt) {
    auto doc = Open(Form()
                        .Text("locked", Talking({.flags = FieldFlag::ReadOnly, .entries = "/TU(Locked)"}))
                        .CheckBox("hidden", Talking({.widgetEntries = "/F 2"}))
                        .CheckBox("unseen", Talking({.widgetEntries = "/F 32"})));
    // "locked" comes last so that the pointer rests on it when the tip is checked: a read-only
    // field does not show even its /TU text.
    doc.Click("hidden").Click("unseen").Click("locked");
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(Focused(doc), "");
    EXPECT_EQ(app().Tip(doc.window()), "");
}

TEST_F(Mouse, AnActionThatRaisesDoesNotEndTheClick) {
    // /AA/D is the action for the press. Its type, Fail, gets a handler below that raises an
    // error, and the release must still toggle the box and run its own script.
    auto doc = Open(Form().CheckBox("gift", {.mouseUp = kSayName, .entries = "/AA<</D<</S/Fail>>>>"}));
    ViewRegisterActionHandler({.Perform = [](Action, ViewDoc) { Raise(kErrGeneral); }}, CoreAtomFromString("Fail"), "");
    doc.Click("gift");
    EXPECT_THAT(Heard(), ElementsAre("Mouse Up"));
    EXPECT_EQ(doc.Value("gift"), "Yes");
}

TEST_F(Mouse, AClickEndsWhereItsFieldOrDocumentDoes) {
    const FieldSpec spec = Talking({.options = {"(a)", "(b)"}, .validate = kSayName});
    using Add = Form& (Form::*)(const std::string&, const FieldSpec&);
    for (const Add add : {&Form::Text, &Form::Combo, &Form::List, &Form::CheckBox, &Form::Button}) {
        for (const std::string moment : {"Mouse Down", "Focus", "Validate", "Mouse Up"}) {
            // Of these kinds only the check box is tried at "Validate", since the click itself
            // changes and commits its value. That makes 5 kinds at 3 moments plus this one, 16 in
            // all, each run once with removal and once with closing.
            if (moment == "Validate" && add != &Form::CheckBox) continue;
            for (const bool close : {false, true}) {
                Form form;
                auto doc = Open((form.*add)("first", spec).Text("next", Talking()));
                SCOPED_TRACE(std::string{CoreAtomToString(FieldGetKind(doc.Widget("first")))} + " at " + moment);
                OnHearing(moment, [&] {
                    close ? void(ViewCloseDoc(doc.window(), true))
                          : FieldRemoveWidgets(doc.model(), {"first", Encoding::Host});
                });
                doc.Click("first");
                // An edit that is ended in this way still blurs and commits.
                std::erase(alerts, "Blur");
                if (add != &Form::CheckBox) std::erase(alerts, "Validate");
                // Once the field or document has gone, no later event of the same click may run,
                // so the moment of the hook is the last line left.
                EXPECT_EQ(Heard().back(), moment) << (close ? "closing" : "removing");
                // The pressed widget is remembered in global state, which must let go of it when
                // the widget disappears.
                EXPECT_FALSE(gPlugInState->pressedOrRollover);
                if (close) continue;

                // Takes the hook off; otherwise the same line from "next" would set off the
                // removal again.
                OnHearing("", {});
                doc.Click("next").Keys("x\n");
                EXPECT_EQ(doc.Value("next"), "x");
                EXPECT_THAT(Heard(), ElementsAre("Mouse Down", "Focus", "Mouse Up", "Blur"));
                doc.Close();
            }
        }
    }
}

TEST_F(Mouse, MouseUpReachesTheClickedWidgetThoughItsPlaceHasChanged) {
    const std::string sayTarget = "console.println(event.target.name)";
    // Taking out "before" moves "gift" from place 1 on the page to place 0 and "after" to place 1.
    // A remembered place would send the release to "after", so the scripts print the name of their
    // target.
    auto doc = Open(Form()
                        .Text("before")
                        .CheckBox("gift", {.validate = kSayName, .mouseUp = sayTarget})
                        .CheckBox("after", {.mouseUp = sayTarget}));
    OnHearing("Validate", [&] { FieldRemoveWidgets(doc.model(), {"before", Encoding::Host}); });
    doc.Click("gift");
    EXPECT_THAT(Heard(), ElementsAre("Validate", "gift"));
}

TEST_F(Mouse, ARemovedListBoxTakesItsListAlong) {
    auto doc = Open(Form().List("list", {.options = {"(a)", "(b)"}, .rect = "100 600 200 700"}));
    doc.Click("list");
    FieldRemoveWidgets(doc.model(), {"list", Encoding::Host});
    // Clicking elsewhere after the removal must not bring the list back, and a page that is white
    // throughout proves that it left no trace.
    app().Click(doc.window(), {0, kBlankPaper});
    EXPECT_THAT(app().Render(doc.window(), 0).pixels, testing::Each(kWhite));
}

/// A button whose normal, rollover and down appearances are red, green and blue.
Form ColorfulButton(const std::string& entries) {
    // The box is one unit square filled with one colour, which the viewer stretches over the 100
    // by 50 widget.
    const std::string box = "/Subtype/Form/BBox[0 0 1 1]";
    return Form()
        .Stream(1, box, "1 0 0 rg 0 0 1 1 re f")
        .Stream(2, box, "0 1 0 rg 0 0 1 1 re f")
        .Stream(3, box, "0 0 1 rg 0 0 1 1 re f")
        .Button("go", {.rect = "100 692 200 742",
                       .mouseDown = kSayName,
                       .widgetEntries = "/BS<</W 3>>/AP<</N 1 0 R/R 2 0 R/D 3 0 R>>" + entries});
}

TEST_F(Mouse, APressShowsAsTheHighlightModeSays) {
    struct Case {
        const char* entries;
        ui::Color edgeDown, middleDown, middleAfter;
    };
    // The inverse of the rollover's green: 255 - 0, 255 - 255, 255 - 0.
    constexpr ui::Color kNotGreen{255, 0, 255};
    // Without /H the whole button is inverted; O inverts just the border, so the edge changes and
    // the middle does not; N changes nothing; P and T show the blue down face. Afterwards the
    // pointer is still over the button, hence the green rollover, except that T keeps its down
    // face.
    const Case cases[] = {
        {"/MK<</BG[1]>>", kNotGreen, kNotGreen, kGreen}, {"/MK<</BG[1]>>/H/O", kNotGreen, kGreen, kGreen},
        {"/MK<</BG[1]>>/H/N", kGreen, kGreen, kGreen},   {"/MK<</BG[1]>>/H/P", kBlue, kBlue, kGreen},
        {"/MK<<>>/H/P", kBlue, kBlue, kGreen},           {"/MK<</BG[1]>>/H/T", kBlue, kBlue, kBlue},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.entries);
        auto doc = Open(ColorfulButton(each.entries));
        Picture down;
        // The picture has to be taken from within the press, because Click returns after the
        // release. Pixel (101, 75) lies in the 3 wide border on the left, (150, 75) in the middle.
        OnHearing("Mouse Down", [&] { down = app().Render(doc.window(), 0); });
        doc.Click("go");
        EXPECT_EQ(down.at(101, 75), each.edgeDown);
        EXPECT_EQ(down.at(150, 75), each.middleDown);
        EXPECT_EQ(app().Render(doc.window(), 0).at(150, 75), each.middleAfter);
        doc.Close();
    }
}

TEST_F(Mouse, APressReleasedOutsideLeavesTheNormalFace) {
    for (const char* entries : {"/MK<</BG[1]>>/H/P", "/MK<<>>/H/P", "/MK<</BG[1]>>/H/T"}) {
        SCOPED_TRACE(entries);
        auto doc = Open(ColorfulButton(entries));
        app().Drag(doc.window(), doc.Middle("go"), {kBlankPaper});
        // Red and not green, since the pointer has left the button by the time it is released.
        // That holds for T as well, which keeps the down face after a release inside.
        EXPECT_EQ(app().Render(doc.window(), 0).at(150, 75), kRed);
        doc.Close();
    }
}

TEST_F(Mouse, HoveringShowsTheRolloverAndTheTipAndRunsTheActions) {
    for (const std::string background : {"/MK<</BG[1]>>", "/MK<<>>"}) {
        const std::string say = ScriptAction(kSayName);
        // /E and /X are the actions for the pointer entering and leaving.
        auto doc = Open(ColorfulButton(background + "/TU(Send it)/AA<</E" + say + "/X" + say + ">>"));
        app().MoveMouse(doc.window(), doc.Middle("go"));
        EXPECT_EQ(app().Render(doc.window(), 0).at(150, 75), kGreen);
        EXPECT_EQ(app().Tip(doc.window()), "Send it");
        EXPECT_EQ(ViewGetCurrentCursor(), ViewGetCursor(HostCursor::PointingHand));

        app().MoveMouse(doc.window(), {0, kBlankPaper});
        EXPECT_EQ(app().Render(doc.window(), 0).at(150, 75), kRed);
        EXPECT_EQ(app().Tip(doc.window()), "");
        EXPECT_THAT(Heard(), ElementsAre("Mouse Enter", "Mouse Exit"));
        doc.Close();
    }
}

TEST_F(Mouse, TheHighlightLiesJustOutsideFieldsThatCanBeFilledIn) {
    PrefSet(pref::Highlight, true);
    auto doc = Open(Form()
                        .Text("open", {.rect = "100 692 200 742"})
                        .Text("locked", {.flags = FieldFlag::ReadOnly, .rect = "300 692 400 742"}));
    const Picture page = app().Render(doc.window(), 0);
    EXPECT_EQ(page.at(98, 75), kWhite);
    // The open field starts at x = 100, so the line is the single pixel column at 99: 98 is white
    // again, and so is the inside. The read-only field starts at 300 and has no line at 299.
    EXPECT_EQ(page.at(99, 75), kBlue);
    EXPECT_EQ(page.at(150, 75), kWhite);
    EXPECT_EQ(page.at(299, 75), kWhite);
}

TEST_F(Mouse, AClickOpensTheEditorOnTurnedPagesAndWidgets) {
    // Page and widget rotation add up, so all eight pairs are tried: the click must find the
    // field, and the typed text must reach its appearance.
    for (const std::string pageTurn : {"0", "90", "180", "270"}) {
        for (const std::string widgetTurn : {"0", "90"}) {
            auto doc =
                Open(Form()
                         .Text("name", {.rect = "100 600 200 700", .widgetEntries = "/MK<</R " + widgetTurn + ">>"})
                         .PageEntries(0, "/Rotate " + pageTurn));
            doc.Click("name").Keys("Ada\n");
            EXPECT_THAT(doc.Appearance("name"), HasSubstr("(Ada) Tj")) << pageTurn << ' ' << widgetTurn;
            doc.Close();
        }
    }
}

}  // namespace
}  // namespace folivo::test
