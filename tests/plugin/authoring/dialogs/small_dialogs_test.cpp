/*
 * Opens the small modal dialogs of the authoring plug-in and checks what they show, return or
 * store. A test hands In the template id and a callback that plays the user, and then runs the
 * code that opens the dialog, so the callback has to be in place before the launch. Checks made
 * inside a callback see the open dialog, and those after the launch see its result. Message texts
 * gather in the fixture's alerts, and hooks on ui::Unattended() stand in for the file chooser, the
 * sound output and the held modifier keys.
 */
#include "platform/speech/wave_file.h"
#include "plugin/authoring/controls/color_well.h"
#include "plugin/authoring/dialogs/about_box.h"
#include "plugin/authoring/dialogs/page_range_dialog.h"
#include "plugin/authoring/dialogs/pick_dialog.h"
#include "plugin/authoring/dialogs/select_appearance_dialog.h"
#include "plugin/core/base/dialogs.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/resources/dialog_ids.h"
#include "tests/plugin/authoring/dialogs/dialog_test.h"
#include "tests/plugin/authoring/sketch.h"
#include "tests/support/dialog_ids.h"

namespace folivo::test {
namespace {

using SmallDialogs = DialogTest;

TEST_F(SmallDialogs, AResponseIsTrimmedAndCancelGivesNull) {
    using namespace forms::dialogs::response;
    // The two buttons differ in the third argument alone: "ask" passes the default 'old', and
    // "plain" passes none. Both leave the result in the script variable answer, which a later Eval
    // reads.
    Doc doc = Open(Form()
                       .Button("ask", {.mouseUp = "answer = app.response('Q', undefined, 'old')"})
                       .Button("plain", {.mouseUp = "answer = app.response('Q')"}));
    // The newline confirms and Escape (\x1b) cancels. "  hi  " loses its outer blanks, blanks
    // alone give an empty string and not null, and confirming "ask" untouched returns its default.
    const std::tuple<const char*, const char*, const char*> kCases[] = {
        {"plain", "  hi  \n", "[hi]"}, {"plain", "   \n", "[]"}, {"plain", "hi\x1b", "[null]"}, {"ask", "\n", "[old]"}};
    for (const auto& [button, keys, answer] : kCases) {
        // The init captures give the lambda ordinary variables in place of the structured
        // bindings, which C++17 does not let a lambda capture.
        In(IDD_RESPONSE, [&, keys = keys, plain = button == std::string_view{"plain"}](ui::Window dialog) {
            EXPECT_TRUE(!plain || dialog.text() == "Folivo Forms");
            EXPECT_EQ(dialog.item(IDC_QUESTION).text(), "Q");
            ui::user::Type(dialog, keys);
        });
        // The brackets tell an empty answer, "[]", from a cancelled one, "[null]".
        EXPECT_EQ(doc.Click(button).Eval("event.value = '[' + answer + ']'"), answer);
    }
}

TEST_F(SmallDialogs, PickTellsItsCallerOfWhatIsChosen) {
    using namespace forms::dialogs::pick;
    Open(Form());
    // With no names to pick from there is nothing to add, so the button must be off.
    In(IDD_PICK, [](ui::Window dialog) { EXPECT_FALSE(dialog.item(IDC_ADD).enabled()); });
    forms::LaunchPickDialog({});

    In(IDD_PICK, [](ui::Window dialog) {
        // The list keeps the caller's order and is not sorted, so the index given to the callbacks
        // is an index into names.
        EXPECT_THAT(Items(dialog, IDC_FIELDS), ElementsAre("z", "a"));
        Press(dialog, IDC_ADD);
        ui::user::DoubleClick(dialog.item<ui::List>(IDC_FIELDS), 1);
        Press(dialog, IDC_ADD);
    });
    std::string calls;
    forms::LaunchPickDialog(
        {.description = "Select a field in the document to be used for the calculation.",
         .names = {"z", "a"},
         .select = [&](size_t index, bool twice) { calls += (twice ? " d" : " s") + std::to_string(index); },
         .add = [&](size_t index) { calls += " a" + std::to_string(index); }});
    // The first Add gives a0, so item 0 is selected from the start, and without a call to select.
    // The double click on item 1 arrives as a single selection, s1, followed by d1, and the second
    // Add then gives a1.
    EXPECT_EQ(calls, " a0 s1 d1 a1");
}

TEST_F(SmallDialogs, APageRangeGoesByWholeLabelsAndRefusesWhatIsNone) {
    using namespace forms::dialogs::page_range;
    // The first two pages are labelled i and ii, and numbering resumes at 3 on index 2. Index 1199
    // is therefore labelled 1200.
    const Doc doc = Open(Form().Pages(1200).CatalogEntries("/PageLabels<</Nums[0<</S/r>> 2<</S/D/St 3>>]>>"));
    In(IDD_PAGE_RANGE, [](ui::Window dialog) {
        // The boxes start with the labels of the whole document but are locked until IDC_FROM is
        // pressed. OK at this point returns zero-based indexes that include both ends.
        EXPECT_EQ(dialog.item(IDC_FIRST).text() + " " + dialog.item(IDC_LAST).text(), "i 1200");
        EXPECT_FALSE(dialog.item(IDC_FIRST).enabled());
        Press(dialog, ui::kOk);
    });
    EXPECT_EQ(forms::LaunchPageRangeDialog(doc.view()), (forms::PageRange{0, 1199}));

    In(IDD_PAGE_RANGE, [](ui::Window dialog) {
        Press(dialog, IDC_FROM);
        // One dialog takes all three attempts. 1201 is no label, so the first box is refused; 5 to
        // 4 runs backwards, so the last box is; ii to 1000 is accepted as indexes 1 to 999. The 0
        // stands for no refusal.
        for (const auto& [first, last, refused] :
             {std::tuple{"1201", "5", IDC_FIRST}, {"5", "4", IDC_LAST}, {"ii", "1000", 0}}) {
            Fill(dialog.item(IDC_FIRST), first);
            Fill(dialog.item(IDC_LAST), last);
            Press(dialog, ui::kOk);
            EXPECT_EQ(IsOpen(dialog) ? ui::FocusedWindow().id() : 0, refused);
        }
    });
    EXPECT_EQ(forms::LaunchPageRangeDialog(doc.view()), (forms::PageRange{1, 999}));
    EXPECT_THAT(alerts, ElementsAre("Please enter a valid page range.", "Please enter a valid page range."));
}

TEST_F(SmallDialogs, ShowHideListsEachFieldOnceAndSelectsByPrefix) {
    using namespace forms::dialogs::show_hide;
    // to.b has two widgets and must still be listed once. The fields are created out of order to
    // show that the list is sorted.
    const Doc doc = Open(Form().Text("to.b", {.widgets = 2}).Text("Also").Text("to.a"));
    In(IDD_SHOW_HIDE, [](ui::Window dialog) {
        EXPECT_THAT(Items(dialog, IDC_FIELDS), ElementsAre("Also", "to.a", "to.b"));
        // The same callback serves both launches. "to" is no field's full name and selects to.a,
        // the first entry that begins with it, at index 1. "zz" matches nothing and falls back to
        // index 0, where Show is pressed and turns the flag from true to false.
        if (dialog.item<ui::List>(IDC_FIELDS).selected() == 0) Press(dialog, IDC_SHOW);
        Press(dialog, ui::kOk);
    });
    EXPECT_THAT(forms::LaunchShowHideFieldDialog(doc.view(), {"to", true}).value(), testing::FieldsAre("to.a", true));
    EXPECT_THAT(forms::LaunchShowHideFieldDialog(doc.view(), {"zz", true}).value(), testing::FieldsAre("Also", false));
}

TEST_F(SmallDialogs, ShowHideKeepsItsFieldBesideOneThatDiffersOnlyInCase) {
    const Doc doc = Open(Form().Text("qty").Text("Qty"));
    In(forms::dialogs::show_hide::IDD_SHOW_HIDE, [](ui::Window dialog) { Press(dialog, ui::kOk); });
    // A lookup that ignored case would return the same field for both names, and one of the two
    // rounds would fail.
    for (const auto name : {"qty", "Qty"}) {
        EXPECT_EQ(forms::LaunchShowHideFieldDialog(doc.view(), {name, true}).value().field, name);
    }
}

TEST_F(SmallDialogs, TheAboutBoxSwitchesItsTextAndSoundsWithControl) {
    using namespace forms::dialogs::about;
    Open(Form());
    size_t samples = 0;
    // The count adds up over the whole test, so a total of zero further down proves that the
    // earlier press was silent.
    ui::Unattended().sound = [&](std::string_view wave) { samples += platform::WaveDecode(wave, 8000).size(); };
    In(IDD_ABOUT, [&](ui::Window dialog) {
        const std::string legal = dialog.item(IDC_BODY).text();
        EXPECT_THAT(legal, testing::AllOf(HasSubstr("warranty"), HasSubstr("licence")));
        // The button is labelled with the text that a press would bring, not with the one on show.
        EXPECT_EQ(dialog.item(IDC_SWITCH).text(), "&Credits");
        Press(dialog, IDC_SWITCH);
        EXPECT_THAT(dialog.item(IDC_BODY).text(), testing::AllOf(HasSubstr("fill in"), HasSubstr("With thanks")));
        EXPECT_EQ(dialog.item(IDC_SWITCH).text(), "&Legal");
        EXPECT_EQ(samples, 0U);

        // Control is held from here on. The press still brings the legal text back, but the button
        // gets another label and a sound is played.
        ui::Unattended().modifiers = ui::Modifier::Control;
        Press(dialog, IDC_SWITCH);
        EXPECT_EQ(dialog.item(IDC_BODY).text(), legal);
        EXPECT_EQ(dialog.item(IDC_SWITCH).text(), "&Woof");
        EXPECT_GT(samples, 0U);

        // This point lies on the dialog itself, and a click there closes it.
        ui::user::Click(dialog, {2, 2});
        EXPECT_FALSE(IsOpen(dialog));
    });
    forms::AboutBoxRun();
}

TEST_F(SmallDialogs, AColorWellShowsItsColorOrThatThereAreSeveral) {
    app();
    namespace color_well = dialogs::color_well;
    // The well is taken from a dialog that runs no modal loop and whose Init handler does nothing,
    // so the test has to destroy the dialog itself at the end.
    const ui::Window well =
        ui::CreateDialog({color_well::IDD_COLOR_WELL, color_well::kText}, {}, ui::On([](ui::msg::Init) {}))
            .item(color_well::IDC_WELL);
    const auto paint = [&](bool pressed, bool enabled) {
        Sketch sketch;
        well.Send(ui::msg::Paint{color_well::IDC_WELL, sketch, {0, 0, 30, 20}, pressed, false, enabled});
        return sketch;
    };
    EXPECT_EQ(forms::ColorWellGetColor(well), ColorOf(ui::ThemeColor::Face));

    forms::ColorWellSubclass(well);
    const ui::Color shadow = ColorOf(ui::ThemeColor::Shadow);
    forms::ColorWellSetColor(well, shadow);
    // Subclassing a second time must keep the colour that was set in between, as the paints below
    // show.
    forms::ColorWellSubclass(well);
    // In bounds of 30 by 20 the colour fills 3 to 26 across and 3 to 16 down. When the well is
    // pressed, the same area moves one pixel right and down.
    EXPECT_EQ(paint(false, true).fills.back(), std::pair(DevRect{3, 3, 26, 16}, shadow));
    EXPECT_EQ(paint(true, true).fills.back(), std::pair(DevRect{4, 4, 27, 17}, shadow));
    EXPECT_EQ(paint(false, true).text, "");

    // Mixed replaces the colour with a question mark, which a disabled well leaves out.
    forms::ColorWellSetMixed(well, true);
    EXPECT_EQ(paint(false, true).text, "?");
    EXPECT_EQ(paint(false, true).ink, ColorOf(ui::ThemeColor::Highlight));
    EXPECT_EQ(paint(false, false).text, "");
    well.parent().Destroy();
}

using namespace forms::dialogs::select_appearance;

class SelectAppearance : public DialogTest {
protected:
    // The second page, index 1, is the one with content. Its box is 100 by 400, and the quarter
    // turn makes it 400 by 100 on show.
    const std::string faces = Write("faces.pdf", Form()
                                                     .WithoutForm()
                                                     .Pages(3)
                                                     .PageContent(1, "0 0 1 rg 10 10 80 80 re f")
                                                     .PageEntries(1, "/MediaBox[0 0 100 400]/Rotate 90")
                                                     .Bytes());
    Doc doc = Open(Form().Button("b", {.mouseUp = "done = getField('b').buttonImportIcon()"}));
};

TEST_F(SelectAppearance, TheChosenPageBecomesTheIconAndIsRemembered) {
    ui::Unattended().file = [&](const ui::FileChooser&) { return faces; };
    In(IDD_SELECT_APPEARANCE, [&](ui::Window dialog) {
        EXPECT_TRUE(dialog.item(IDC_NONE).shown());
        Press(dialog, IDC_BROWSE);
        EXPECT_EQ(dialog.item(IDC_PATH).text(), faces);
        Choose(dialog.item(IDC_PAGES), 1);

        Sketch preview;
        dialog.item(IDC_PREVIEW).Send(ui::msg::Paint{IDC_PREVIEW, preview, {0, 0, 200, 400}});
        // The turned page, 400 by 100, is halved to fit a width of 200. It is then 50 high and
        // sits in the middle: (400 - 50) / 2 = 175, down to 225.
        EXPECT_THAT(preview.pictures, ElementsAre(DevRect{0, 175, 200, 225}));
        // The page's edges show against the dialog.
        EXPECT_THAT(preview.fills,
                    ElementsAre(testing::Pair(DevRect{0, 0, 200, 400}, ui::ColorOf(ui::ThemeColor::Face)),
                                testing::Pair(DevRect{0, 175, 200, 225}, ui::kWhite)));
        Press(dialog, ui::kOk);
    });
    EXPECT_EQ(doc.Click("b").Eval("event.value = done"), "true");
    EXPECT_THAT(Data(At(doc.Widget("b").object, "MK/I")), HasSubstr("10 10 80 80 re"));

    // The chooser now opens at the second page without browsing, so path and page were kept from
    // the first run. The callback leaves without OK, hence the false below.
    In(IDD_SELECT_APPEARANCE, [](ui::Window dialog) { EXPECT_EQ(dialog.item(IDC_PAGE_TEXT).text(), "2 out of 3"); });
    EXPECT_FALSE(forms::SelectAppearanceDialogRun(forms::DialogOwner()));
}

TEST_F(SelectAppearance, ATypedPathOpensAtOnceAndWithoutADocumentThereIsNoIcon) {
    In(IDD_SELECT_APPEARANCE, [&](ui::Window dialog) {
        Fill(dialog.item(IDC_PATH), faces);
        EXPECT_EQ(dialog.item(IDC_PAGE_TEXT).text(), "1 out of 3");
        EXPECT_FALSE(dialog.item(IDC_NONE).shown());
        // This device yields bytes without end, so opening it has to give up and not wait for the
        // end of the file.
        Fill(dialog.item(IDC_PATH), "/dev/zero");
        EXPECT_TRUE(dialog.item(IDC_NONE).shown());
        EXPECT_FALSE(dialog.item(IDC_PAGES).shown() || dialog.item(IDC_PAGE_TEXT).shown());
        Press(dialog, ui::kOk);
    });
    // OK without a document is an ordinary "no icon" for the script, and it raises no alert.
    EXPECT_EQ(doc.Click("b").Eval("event.value = done"), "false");
    EXPECT_THAT(alerts, IsEmpty());
}

}  // namespace
}  // namespace folivo::test
