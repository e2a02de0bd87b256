/*
 * Deletes, copies, cuts, pastes and duplicates form fields through the viewer's own commands and
 * keys. A test lays out a form, selects widgets by click or SelectAll, runs a command by name, and
 * then compares the joined names on the page, the selection with its starred anchor, and the
 * message texts or beeps collected on the way. The clipboard outlasts a document, so several tests
 * copy from one and paste into the next.
 */
#include "plugin/core/base/objects.h"
#include "tests/plugin/authoring/tools/laying_out.h"

namespace folivo::test {
namespace {

using Clipboard = LayingOut;
using Duplicating = LayingOut;

class Deleting : public LayingOut {
protected:
    /// The message boxes get these answers in turn.
    void Answer(std::vector<ui::Answer> answers) {
        // The answers are captured by copy because the handler runs after this method has
        // returned. The number of alerts picks the answer, so alerts must be empty when a new
        // series starts; a box too many makes at() throw.
        ui::Unattended().message = [this, answers](const ui::MessageBox& box) {
            alerts.push_back(box.text);
            return answers.at(alerts.size() - 1);
        };
    }
};

TEST_F(Deleting, AsksAndThenAsksAboutTheFieldsOtherWidgets) {
    using enum ui::Answer;
    // Field a has two widgets, so the page reads aab at first. No, or Yes then Cancel, changes
    // nothing; Yes then No removes the clicked widget alone; Yes twice removes both.
    const std::pair<std::vector<ui::Answer>, const char*> cases[] = {
        {{No}, "aab"}, {{Yes, Cancel}, "aab"}, {{Yes, No}, "ab"}, {{Yes, Yes}, "b"}};
    for (const auto& [answers, left] : cases) {
        auto doc = Lay(Form().Text("a", {.widgets = 2}).Text("b"));
        alerts.clear();
        Answer(answers);
        doc.Click("a");
        app().PressKey(ui::Key::Delete);
        EXPECT_EQ(OnPage(doc), left);
        EXPECT_EQ(Selected(doc), OnPage(doc) == "aab" ? "a*" : "");
        doc.Close();
    }
    // Alerts were cleared before each case, so these are the two questions of the last one.
    EXPECT_THAT(alerts, ElementsAre("Are you sure you want to delete this field from the document?",
                                    "This field exists at more than one location or page in the document. Do you "
                                    "wish to delete all fields with the same name?"));
}

TEST_F(Deleting, ByNameClearsEveryPageThoughTwinsAreSelectedAndSkipsOnlyTheFirstQuestion) {
    auto doc = Lay(Form().Text("a", {.widgets = 51}).Text("b"));
    ViewSetPref(folivo::Pref::SkipWarnings, 1);
    app().Execute("SelectAll");
    app().Execute("Clear");
    EXPECT_THAT(alerts, ElementsAre(HasSubstr("Some of these fields exist")));
    // Both pages are joined, so a widget of a left on either one would show up beside b.
    EXPECT_EQ(OnPage(doc, 0) + OnPage(doc, 1), "b");
    EXPECT_THAT(doc.FieldNames(), ElementsAre("b"));
}

TEST_F(Deleting, AFailureIsShownAndLeavesNothingSelected) {
    auto doc = Lay(Form().Text("a"));
    doc.Click("a");
    // Broken after the click, so that the failure strikes during Clear and its text follows the
    // question.
    Break(ModelPageRemoveAnnot);
    app().Execute("Clear");
    EXPECT_THAT(alerts, ElementsAre(HasSubstr("Are you sure"), std::string{SupErrorGetText(kErrNoMemory).view()}));
    EXPECT_EQ(Selected(doc), "");
}

TEST_F(Clipboard, APasteIsCentredAndTurnedToLookTheSameAndRunsNoScript) {
    const FieldSpec turned{
        .rect = "100 100 120 200", .format = "console.println('ran')", .widgetEntries = "/MK<</R 90>>"};
    auto source = Lay(Form().Text("a", turned).PageEntries(0, "/Rotate 90"));
    EXPECT_FALSE(app().Execute("Paste"));
    source.Click("a");
    console.clear();
    app().Execute("Copy");
    // The source is closed before the paste, which therefore cannot lean on the open document.
    source.Close();

    auto target = Lay(Form().WithoutForm());
    ViewPageViewZoomTo(target.view(), ZoomType::FitPage, 0_fx);
    ASSERT_TRUE(app().Execute("Paste"));
    EXPECT_EQ(Selected(target), "a*");
    const FixedRect rect = ModelAnnotGetRect(target.Widget("a"));
    // The widget is 100 by 20, so its middle is at 256 + 50 = 306 and 386 + 10 = 396, the middle
    // of a 612 by 792 page.
    EXPECT_NEAR(rect.left.ToDouble(), 256, 1.5);
    EXPECT_NEAR(rect.bottom.ToDouble(), 386, 1.5);
    // On its page turned by 90 the 20 by 100 widget, itself turned by 90, looked upright. On an
    // unturned page the sides swap and the rotation entry goes.
    EXPECT_EQ((FixedPoint{rect.width(), rect.height()}), Point(100, 20));
    EXPECT_TRUE(ObjIsNull(At(target.Dict("a"), "MK/R")));
    EXPECT_EQ(console, "");

    // The second paste gives the field another widget. After reopening, setting a value prints
    // "ran", which proves that the format script travelled along and was merely silent during the
    // paste.
    app().Execute("Paste");
    target = target.Reopen();
    target.Set("a", "x");
    EXPECT_THAT(target.Appearance("a", 1), HasSubstr("(x) Tj"));
    EXPECT_THAT(console, HasSubstr("ran"));
}

TEST_F(Clipboard, EveryKindMakesTheTrip) {
    const FieldSpec choice{.options = {"(x)", "[(1)(y)]"}};
    const Form form = Form()
                          .Text("t")
                          .Button("b")
                          .CheckBox("k")
                          .Radio("r", {"One", "Two"})
                          .Combo("c", choice)
                          .List("l", choice)
                          .Signature("s");
    auto source = Lay(form);
    app().Execute("SelectAll");
    app().Execute("Copy");
    auto target = Lay(Form());
    app().Execute("Paste");
    // The letter r comes twice because each radio button is a widget of its own.
    EXPECT_EQ(Selected(target), "t*bkrrcls");
    app().Execute("Hand");
    EXPECT_FALSE(app().Execute("Paste"));
    EXPECT_EQ(target.Click("r", 1).Value("r"), "Two");
    EXPECT_EQ(Syntax(target.Dict("l"), "Opt"), Syntax(source.Dict("l"), "Opt"));
}

TEST_F(Clipboard, APasteLeavesTheValuesOfTheFieldsThatItJoins) {
    const FieldSpec choice{.value = "y", .options = {"(x)", "(y)"}};
    auto doc =
        Lay(Form().Text("t", {.value = "typed"}).CheckBox("k", {.value = "Yes"}).Combo("c", choice).List("l", choice));
    app().Execute("SelectAll");
    app().Execute("Copy");
    app().Execute("Paste");
    EXPECT_EQ(OnPage(doc), "tkcltkcl");
    // The pasted widgets join fields of the same name in the same document, and the values must
    // survive that.
    EXPECT_EQ(doc.Value("t") + doc.Value("k") + doc.Value("c") + doc.Value("l"), "typedYesyy");
}

TEST_F(Clipboard, APasteSkipsNamesOfAnotherKindAndBeepsWhenNoneIsLeft) {
    Lay(Form().Text("a").Text("b"));
    app().Execute("SelectAll");
    app().Execute("Copy");
    auto some = Lay(Form().CheckBox("a"));
    app().Execute("Paste");
    // Text field a cannot join the check box a, so b arrives alone and without a beep. Below, both
    // names clash: nothing is pasted, the old selection stays and one beep sounds.
    EXPECT_EQ(Selected(some), "b*");
    EXPECT_EQ(beeps, 0);

    auto none = Lay(Form().CheckBox("a").CheckBox("b"));
    none.Click("a");
    app().Execute("Paste");
    EXPECT_EQ(OnPage(none) + Selected(none), "aba*");
    EXPECT_EQ(beeps, 1);
}

TEST_F(Clipboard, CutTakesOnlyWhatItCouldCopyAndLeavesASelectionThatStillWorks) {
    auto doc = Lay(Form().Text("a").Text("odd", {.entries = "/FT/Odd"}).Text("b").Text("c"));
    // The selection is set directly to hold one widget of a known kind and one whose field type is
    // unknown; the latter has to stay on the page.
    FieldSelectionSet(doc.window(), FieldSelection{{doc.Widget("a"), doc.Widget("odd")}});
    app().Execute("Cut");
    EXPECT_EQ(OnPage(doc), "oddbc");

    doc.Click("b");
    app().Execute("Cut");
    // These keys arrive just after the selected widget was cut. The Shift click that follows must
    // start afresh with c as the anchor.
    app().PressKey(ui::Key::Left);
    doc.Keys("+\t\n");
    ShiftClick(doc, "c");
    EXPECT_EQ(Selected(doc), "c*");
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Clipboard, AControlDragKeepsTheSelectionWhenNothingCanBeCopied) {
    auto doc = Lay(Form().Text("a", {.rect = "100 700 200 720"}));
    Break(ModelPageAddAnnot);
    Drag(doc, Point(150, 710), Point(450, 710), Modifier::Control);
    // The copy fails when it is added to the page, so the anchor must still be the original at its
    // old place.
    EXPECT_EQ(RectOf(FieldSelectionOf(doc.window()).anchor()), "[100 700 200 720]");
}

TEST_F(Duplicating, PutsTheSelectionOnEveryOtherPageOfTheRange) {
    auto doc = Lay(Form().Text("a", {.value = "x", .page = 1}).Text("b", {.page = 1}).Pages(3));
    ui::Unattended().dialog = [](ui::Window dialog) { ui::user::Click(dialog.item(ui::kOk)); };
    EXPECT_FALSE(app().Execute("FoliForm:Duplicate"));
    doc.Click("a");
    ShiftClick(doc, "b");
    ASSERT_TRUE(app().Execute("FoliForm:Duplicate"));
    EXPECT_EQ(OnPage(doc, 0) + '|' + OnPage(doc, 1) + '|' + OnPage(doc, 2), "ab|ab|ab");
    // The copies are further widgets of a and b, so no new field names appear.
    EXPECT_THAT(doc.FieldNames(), ElementsAre("a", "b"));
}

}  // namespace
}  // namespace folivo::test
