#include "platform/speech/wave_file.h"
#include "plugin/authoring/controls/color_well.h"
#include "plugin/authoring/dialogs/about_box.h"
#include "plugin/authoring/dialogs/page_range_dialog.h"
#include "plugin/authoring/dialogs/pick_dialog.h"
#include "plugin/authoring/dialogs/select_appearance_dialog.h"
#include "plugin/core/base/dialogs.h"
#include "plugin/core/model/upcalls.h"
#include "tests/plugin/authoring/dialogs/dialog_test.h"
#include "tests/plugin/authoring/sketch.h"

namespace folivo::test {
namespace {

using SmallDialogs = DialogTest;

TEST_F(SmallDialogs, AResponseIsTrimmedAndCancelGivesNull) {
    constexpr int32_t kDialog = 1011, kQuestion = 1018;
    Doc doc = Open(Form()
                       .Button("ask", {.mouseUp = "answer = app.response('Q', undefined, 'old')"})
                       .Button("plain", {.mouseUp = "answer = app.response('Q')"}));
    const std::tuple<const char*, const char*, const char*> kCases[] = {
        {"plain", "  hi  \n", "[hi]"}, {"plain", "   \n", "[]"}, {"plain", "hi\x1b", "[null]"}, {"ask", "\n", "[old]"}};
    for (const auto& [button, keys, answer] : kCases) {
        In(kDialog, [&, keys = keys, plain = button == std::string_view{"plain"}](ui::Window dialog) {
            EXPECT_TRUE(!plain || dialog.text() == "Folivo Forms");
            EXPECT_EQ(dialog.item(kQuestion).text(), "Q");
            ui::user::Type(dialog, keys);
        });
        EXPECT_EQ(doc.Click(button).Eval("event.value = '[' + answer + ']'"), answer);
    }
}

TEST_F(SmallDialogs, PickTellsItsCallerOfWhatIsChosen) {
    constexpr int32_t kDialog = 1014, kList = 448, kAdd = 449;
    Open(Form());
    In(kDialog, [](ui::Window dialog) { EXPECT_FALSE(dialog.item(kAdd).enabled()); });
    forms::LaunchPickDialog({});

    In(kDialog, [](ui::Window dialog) {
        EXPECT_THAT(Items(dialog, kList), ElementsAre("z", "a"));
        Press(dialog, kAdd);
        ui::user::DoubleClick(dialog.item<ui::List>(kList), 1);
        Press(dialog, kAdd);
    });
    std::string calls;
    forms::LaunchPickDialog(
        {.description = "Select a field in the document to be used for the calculation.",
         .names = {"z", "a"},
         .select = [&](size_t index, bool twice) { calls += (twice ? " d" : " s") + std::to_string(index); },
         .add = [&](size_t index) { calls += " a" + std::to_string(index); }});
    EXPECT_EQ(calls, " a0 s1 d1 a1");
}

TEST_F(SmallDialogs, APageRangeGoesByWholeLabelsAndRefusesWhatIsNone) {
    static constexpr int32_t kDialog = 1008, kFirst = 1021, kLast = 1022, kSome = 1025;
    const Doc doc = Open(Form().Pages(1200).CatalogEntries("/PageLabels<</Nums[0<</S/r>> 2<</S/D/St 3>>]>>"));
    In(kDialog, [](ui::Window dialog) {
        EXPECT_EQ(dialog.item(kFirst).text() + " " + dialog.item(kLast).text(), "i 1200");
        EXPECT_FALSE(dialog.item(kFirst).enabled());
        Press(dialog, ui::kOk);
    });
    EXPECT_EQ(forms::LaunchPageRangeDialog(doc.view()), (forms::PageRange{0, 1199}));

    In(kDialog, [](ui::Window dialog) {
        Press(dialog, kSome);
        for (const auto& [first, last, refused] :
             {std::tuple{"1201", "5", kFirst}, {"5", "4", kLast}, {"ii", "1000", 0}}) {
            Fill(dialog.item(kFirst), first);
            Fill(dialog.item(kLast), last);
            Press(dialog, ui::kOk);
            EXPECT_EQ(IsOpen(dialog) ? ui::FocusedWindow().id() : 0, refused);
        }
    });
    EXPECT_EQ(forms::LaunchPageRangeDialog(doc.view()), (forms::PageRange{1, 999}));
    EXPECT_THAT(alerts, ElementsAre("Please enter a valid page range.", "Please enter a valid page range."));
}

TEST_F(SmallDialogs, ShowHideListsEachFieldOnceAndSelectsByPrefix) {
    constexpr int32_t kDialog = 1009, kShow = 437, kList = 439;
    const Doc doc = Open(Form().Text("to.b", {.widgets = 2}).Text("Also").Text("to.a"));
    In(kDialog, [](ui::Window dialog) {
        EXPECT_THAT(Items(dialog, kList), ElementsAre("Also", "to.a", "to.b"));
        if (dialog.item<ui::List>(kList).selected() == 0) Press(dialog, kShow);
        Press(dialog, ui::kOk);
    });
    EXPECT_THAT(forms::LaunchShowHideFieldDialog(doc.view(), {"to", true}).value(), testing::FieldsAre("to.a", true));
    EXPECT_THAT(forms::LaunchShowHideFieldDialog(doc.view(), {"zz", true}).value(), testing::FieldsAre("Also", false));
}

TEST_F(SmallDialogs, ShowHideKeepsItsFieldBesideOneThatDiffersOnlyInCase) {
    const Doc doc = Open(Form().Text("qty").Text("Qty"));
    In(1009, [](ui::Window dialog) { Press(dialog, ui::kOk); });
    for (const auto name : {"qty", "Qty"}) {
        EXPECT_EQ(forms::LaunchShowHideFieldDialog(doc.view(), {name, true}).value().field, name);
    }
}

TEST_F(SmallDialogs, TheAboutBoxSwitchesItsTextAndSoundsWithControl) {
    constexpr int32_t kDialog = 1000, kSwitch = 1012, kBody = 1022;
    Open(Form());
    size_t samples = 0;
    ui::Unattended().sound = [&](std::string_view wave) { samples += platform::WaveDecode(wave, 8000).size(); };
    In(kDialog, [&](ui::Window dialog) {
        const std::string legal = dialog.item(kBody).text();
        EXPECT_THAT(legal, HasSubstr("warranty"));
        EXPECT_EQ(dialog.item(kSwitch).text(), "&Credits");
        Press(dialog, kSwitch);
        EXPECT_NE(dialog.item(kBody).text(), legal);
        EXPECT_EQ(dialog.item(kSwitch).text(), "&Legal");
        EXPECT_EQ(samples, 0U);

        ui::Unattended().modifiers = ui::Modifier::Control;
        Press(dialog, kSwitch);
        EXPECT_EQ(dialog.item(kBody).text(), legal);
        EXPECT_EQ(dialog.item(kSwitch).text(), "&Woof");
        EXPECT_GT(samples, 0U);

        ui::user::Click(dialog, {2, 2});
        EXPECT_FALSE(IsOpen(dialog));
    });
    forms::AboutBoxRun();
}

TEST_F(SmallDialogs, AColorWellShowsItsColorOrThatThereAreSeveral) {
    app();
    const ui::Window well =
        ui::CreateDialog({1, "dialog\n  canvas 5 IDC_WELL button\n"}, {}, ui::On([](ui::msg::Init) {})).item(5);
    const auto paint = [&](bool pressed, bool enabled) {
        Sketch sketch;
        well.Send(ui::msg::Paint{5, sketch, {0, 0, 30, 20}, pressed, false, enabled});
        return sketch;
    };
    EXPECT_EQ(forms::ColorWellGetColor(well), ColorOf(ui::ThemeColor::Face));

    forms::ColorWellSubclass(well);
    const ui::Color shadow = ColorOf(ui::ThemeColor::Shadow);
    forms::ColorWellSetColor(well, shadow);
    forms::ColorWellSubclass(well);
    EXPECT_EQ(paint(false, true).fills.back(), std::pair(DevRect{3, 3, 26, 16}, shadow));
    EXPECT_EQ(paint(true, true).fills.back(), std::pair(DevRect{4, 4, 27, 17}, shadow));
    EXPECT_EQ(paint(false, true).text, "");

    forms::ColorWellSetMixed(well, true);
    EXPECT_EQ(paint(false, true).text, "?");
    EXPECT_EQ(paint(false, true).ink, ColorOf(ui::ThemeColor::Highlight));
    EXPECT_EQ(paint(false, false).text, "");
    well.parent().Destroy();
}

class SelectAppearance : public DialogTest {
protected:
    static constexpr int32_t kDialog = 1002, kBrowse = 382, kPreview = 384, kNone = 385, kPages = 387, kPageText = 388,
                             kPath = 389;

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
    In(kDialog, [&](ui::Window dialog) {
        EXPECT_TRUE(dialog.item(kNone).shown());
        Press(dialog, kBrowse);
        EXPECT_EQ(dialog.item(kPath).text(), faces);
        Choose(dialog.item(kPages), 1);

        Sketch preview;
        dialog.item(kPreview).Send(ui::msg::Paint{kPreview, preview, {0, 0, 200, 400}});
        EXPECT_THAT(preview.pictures, ElementsAre(DevRect{0, 175, 200, 225}));
        // The page's edges show against the dialog.
        EXPECT_THAT(preview.fills,
                    ElementsAre(testing::Pair(DevRect{0, 0, 200, 400}, ui::ColorOf(ui::ThemeColor::Face)),
                                testing::Pair(DevRect{0, 175, 200, 225}, ui::kWhite)));
        Press(dialog, ui::kOk);
    });
    EXPECT_EQ(doc.Click("b").Eval("event.value = done"), "true");
    EXPECT_THAT(Data(At(doc.Widget("b").object, "MK/I")), HasSubstr("10 10 80 80 re"));

    In(kDialog, [](ui::Window dialog) { EXPECT_EQ(dialog.item(kPageText).text(), "2 out of 3"); });
    EXPECT_FALSE(forms::SelectAppearanceDialogRun(forms::DialogOwner()));
}

TEST_F(SelectAppearance, ATypedPathOpensAtOnceAndWithoutADocumentThereIsNoIcon) {
    In(kDialog, [&](ui::Window dialog) {
        Fill(dialog.item(kPath), faces);
        EXPECT_EQ(dialog.item(kPageText).text(), "1 out of 3");
        EXPECT_FALSE(dialog.item(kNone).shown());
        Fill(dialog.item(kPath), "/dev/zero");
        EXPECT_TRUE(dialog.item(kNone).shown());
        EXPECT_FALSE(dialog.item(kPages).shown() || dialog.item(kPageText).shown());
        Press(dialog, ui::kOk);
    });
    EXPECT_EQ(doc.Click("b").Eval("event.value = done"), "false");
    EXPECT_THAT(alerts, IsEmpty());
}

}  // namespace
}  // namespace folivo::test
