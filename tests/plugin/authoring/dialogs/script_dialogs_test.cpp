// The script editor, the list dialog, and the commands of the Forms menu that open them.
#include "plugin/core/base/text.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/events/js_action.h"
#include "tests/plugin/authoring/dialogs/dialog_test.h"

namespace folivo::test {
namespace {

using namespace forms::dialogs;

class ScriptEditor : public DialogTest {
protected:
    // Opens the dialog, so In must have said beforehand what the user does. Yields nothing if the
    // dialog closes without accepting the script.
    std::optional<std::string> Edit(std::string_view script) {
        const auto edited = forms::JSEditScript(forms::TextStrFromUtf8(script));
        return edited ? std::optional{forms::TextStrToUtf8(*edited)} : std::nullopt;
    }

    Doc doc = Open(Form());
};

TEST_F(ScriptEditor, KeepsTabsAndEveryCharacterAndEndsLinesWithCarriageReturns) {
    In(script_editor::IDD_SCRIPT_EDITOR, [](ui::Window dialog) {
        EXPECT_EQ(dialog.item(script_editor::IDC_LINE_NUMBER).text(), "Ln 1, Col 1");
        // The caret starts before the script, so this goes in front of it, and the tab becomes a
        // character of the text instead of moving the focus.
        ui::user::Type(dialog, "\tb();\n");
        EXPECT_EQ(dialog.item(script_editor::IDC_LINE_NUMBER).text(), "Ln 2, Col 1");
        Press(dialog, ui::kOk);
    });
    // The typed line end, the \r\n and the lone \r all come out as \r.
    EXPECT_EQ(Edit("a('Ω');\r\nc();\rd();"), "\tb();\ra('Ω');\rc();\rd();");
}

TEST_F(ScriptEditor, ControlTabOrShiftTabLeavesTheScriptForTheButtons) {
    for (const ui::Modifiers leave : {ui::Modifiers{ui::Modifier::Control}, ui::Modifiers{ui::Modifier::Shift}}) {
        In(script_editor::IDD_SCRIPT_EDITOR, [leave](ui::Window dialog) {
            ui::user::Type(dialog, "b();");
            // A plain Tab would go into the script. Below, Control is dropped and Shift kept, so
            // that the second step goes on in the same direction.
            ui::user::Type(dialog.item(script_editor::IDC_EDITOR), "\t", leave);
            EXPECT_NE(ui::FocusedWindow(), dialog.item(script_editor::IDC_EDITOR));
            // From the indicator on to OK, or back from Cancel to OK.
            ui::user::Type(ui::FocusedWindow(), "\t", leave.without(ui::Modifier::Control));
            ASSERT_EQ(ui::FocusedWindow(), dialog.item(ui::kOk));
            ui::user::Type(ui::FocusedWindow(), "\n");
            EXPECT_FALSE(IsOpen(dialog));
        });
        EXPECT_EQ(Edit("a();"), "b();a();");
    }
}

TEST_F(ScriptEditor, ASyntaxErrorIsSelectedAndKeepsTheDialogOpen) {
    In(script_editor::IDD_SCRIPT_EDITOR, [](ui::Window dialog) {
        Press(dialog, ui::kOk);
        EXPECT_TRUE(IsOpen(dialog));
        EXPECT_THAT(dialog.item(script_editor::IDC_MESSAGE).text(), HasSubstr("line 2"));
        EXPECT_EQ(dialog.item<ui::Edit>(script_editor::IDC_EDITOR).selection(), (ui::TextRange{9, 11}));
        EXPECT_EQ(dialog.item(script_editor::IDC_LINE_NUMBER).text(), "Ln 2, Col 7");
        EXPECT_EQ(ui::FocusedWindow(), dialog.item(script_editor::IDC_EDITOR));
    });
    EXPECT_EQ(Edit("a();\rb = );"), std::nullopt);
}

TEST_F(ScriptEditor, TheIndicatorTakesALineToGoTo) {
    In(script_editor::IDD_SCRIPT_EDITOR, [](ui::Window dialog) {
        for (const char* typed : {"3\n", "4\n", "0\n"}) {
            ui::user::Type(dialog.item(script_editor::IDC_LINE_NUMBER), typed);
            EXPECT_EQ(dialog.item(script_editor::IDC_LINE_NUMBER).text(), "Ln 3, Col 1") << typed;
            EXPECT_EQ(ui::FocusedWindow(), dialog.item(script_editor::IDC_EDITOR));
        }
        EXPECT_TRUE(IsOpen(dialog));
    });
    Edit("a\rb\rc");
}

using DocumentScripts = DialogTest;

TEST_F(DocumentScripts, AreAddedChangedAndDeletedAndThenRunAgain) {
    Doc doc = Open(Form().Script("one", "a = 1").Script("two", "b = 2").Script("Zed", "var z = 0"));
    std::string script = "c = 3";
    // Holds script by reference: the editor opens three times, and each time it enters the value
    // script has at that moment.
    In(script_editor::IDD_SCRIPT_EDITOR, [&](ui::Window dialog) {
        Fill(dialog.item(script_editor::IDC_EDITOR), script);
        Press(dialog, ui::kOk);
    });
    In(list::IDD_LIST, [&](ui::Window dialog) {
        EXPECT_EQ(dialog.text(), "JavaScript Functions");
        EXPECT_FALSE(dialog.item(list::IDC_GOTO).shown());
        // The spaces are trimmed before the name is stored and sorted, which puts the new item at
        // 1.
        Fill(dialog.item(list::IDC_NAME), " three ");
        Press(dialog, list::IDC_ADD);
        EXPECT_THAT(Items(dialog, list::IDC_ITEMS), ElementsAre("one", "three", "two", "Zed"));
        EXPECT_EQ(dialog.item<ui::List>(list::IDC_ITEMS).selected(), 1);

        script = "a = 10";
        // Names match without case here: the script one is changed and no ONE is added.
        Fill(dialog.item(list::IDC_NAME), "ONE");
        Press(dialog, list::IDC_CHANGE);
        script = "b = 20";
        ui::user::DoubleClick(dialog.item<ui::List>(list::IDC_ITEMS), 2);

        Choose(dialog.item(list::IDC_ITEMS), 3);
        Press(dialog, list::IDC_DELETE);
        // Zed was the last item; deleting it passes the choice to the one before.
        EXPECT_EQ(dialog.item(list::IDC_NAME).text(), "two");
        Press(dialog, ui::kOk);
    });
    app().Execute("FoliForm:Scripts");
    // typeof reads z without an error when it does not exist. Its being undefined shows that the
    // scripts ran again in a fresh state, without what the deleted one had set.
    constexpr const char* kReport = "event.value = [a, b, c, typeof z].join()";
    EXPECT_EQ(doc.Eval(kReport), "10,20,3,undefined");
    EXPECT_EQ(doc.Reopen().Eval(kReport), "10,20,3,undefined");
}

TEST_F(DocumentScripts, AddGoesByTheTrimmedName) {
    Open(Form().Script("one", "a = 1"));
    In(list::IDD_LIST, [](ui::Window dialog) {
        struct Case {
            const char* name;
            bool add, change;
        };
        // Add asks whether the trimmed name is new and not empty; Change and Delete want the field
        // as typed to match an item. So a trailing space after one allows nothing: trimmed it is
        // taken, untrimmed it matches no item.
        for (const auto [name, add, change] : {Case{"one", false, true}, Case{"one ", false, false},
                                               Case{"  ", false, false}, Case{"on", true, false}}) {
            Fill(dialog.item(list::IDC_NAME), name);
            EXPECT_EQ(dialog.item(list::IDC_ADD).enabled(), add) << name;
            EXPECT_EQ(dialog.item(list::IDC_CHANGE).enabled(), change) << name;
            EXPECT_EQ(dialog.item(list::IDC_DELETE).enabled(), change) << name;
        }
    });
    app().Execute("FoliForm:Scripts");
}

TEST_F(DocumentScripts, AListWithVisibilityTogglesOnThePictureAndMayRefuseToClose) {
    Open(Form());
    std::vector<std::string> calls;
    bool closes = false;
    In(list::IDD_LIST, [&](ui::Window dialog) {
        const auto items = dialog.item<ui::List>(list::IDC_ITEMS);
        // With nothing selected the space toggles nothing, and the letter does not select b.
        ui::user::Type(items, " b");
        EXPECT_EQ(items.selected(), ui::kNoItem);
        // The names are sorted, so the first row is a, and x = 6 is on its picture. The click
        // toggles a and makes it the target of the next space, but leaves the name field empty.
        ui::user::Click(items, {6, items.itemHeight() / 2});
        ui::user::Type(items, " ");
        EXPECT_EQ(dialog.item(list::IDC_NAME).text(), "");
        Choose(items, 1);
        // toggle returns false for b, so b stays visible and the second space asks to hide it
        // again.
        ui::user::Type(items, "  ");
        Press(dialog, list::IDC_GOTO);

        ui::user::Type(items, "\x1b");
        EXPECT_TRUE(IsOpen(dialog));
        closes = true;
    });
    forms::LaunchListDialog({
        .title = forms::IDS_DOCUMENT_TEMPLATES,
        .description = forms::IDS_CLICK_AREA_LEFT_TEMPLATE,
        .names =
            [] {
                return std::vector<std::string>{"b", "a"};
            },
        .goTo = [&](std::string_view name) { calls.push_back("go to " + std::string{name}); },
        .isVisible = [](std::string_view name) { return name == "b"; },
        .toggle =
            [&](std::string_view name, bool visible) {
                calls.push_back((visible ? "show " : "hide ") + std::string{name});
                return name == "a";
            },
        .mayClose = [&] { return closes; },
    });
    EXPECT_THAT(calls, ElementsAre("show a", "hide a", "hide b", "hide b", "go to b"));
}

class CalculationOrder : public DialogTest {
protected:
    static Form FourFields() {
        Form form;
        for (const char* name : {"a", "b", "c", "d"}) form.Text(name, {.calculate = "event.value = 1"});
        return form;
    }

    Doc doc = Open(FourFields());
};

TEST_F(CalculationOrder, SelectedFieldsMoveTogetherAndOnlyOkStoresThem) {
    // A name without a field: the dialog leaves it out, and OK stores the order without it.
    forms::CalcOrderGet(doc.model()).Insert(1, "gone");
    // Both runs share the operator, which reads this at its end: first Cancel, then OK. The second
    // run finds a, b, c, d again, so Cancel stored nothing.
    int32_t lastButton = ui::kCancel;
    In(calculation_order::IDD_CALCULATION_ORDER, [&](ui::Window dialog) {
        EXPECT_THAT(Items(dialog, calculation_order::IDC_FIELDS), ElementsAre("a", "b", "c", "d"));
        EXPECT_FALSE(dialog.item(calculation_order::IDC_UP).enabled() ||
                     dialog.item(calculation_order::IDC_DOWN).enabled());
        Choose(dialog.item(calculation_order::IDC_FIELDS), 1);
        // With b and d chosen, d is last, so Down is off for both. Up gives b, a, d, c.
        Choose(dialog.item(calculation_order::IDC_FIELDS), 3, ui::Modifier::Control);
        EXPECT_FALSE(dialog.item(calculation_order::IDC_DOWN).enabled());
        Press(dialog, calculation_order::IDC_UP);
        EXPECT_THAT(Items(dialog, calculation_order::IDC_FIELDS), ElementsAre("b", "a", "d", "c"));
        EXPECT_FALSE(dialog.item(calculation_order::IDC_UP).enabled());

        Choose(dialog.item(calculation_order::IDC_FIELDS), 0);
        // b and a move down together past d, giving d, b, a, c, and the selection follows them to
        // 1 and 2.
        Choose(dialog.item(calculation_order::IDC_FIELDS), 1, ui::Modifier::Control);
        Press(dialog, calculation_order::IDC_DOWN);
        EXPECT_THAT(dialog.item<ui::List>(calculation_order::IDC_FIELDS).selection(), ElementsAre(1, 2));
        Press(dialog, lastButton);
    });
    // Cleared so that the next check shows the effect of the dialog, not that of the Insert above.
    ModelDocClearFlags(doc.model(), DocFlag::Modified);
    app().Execute("FoliForm:CalcOrder");
    EXPECT_TRUE(ModelDocGetFlags(doc.model()).empty());

    lastButton = ui::kOk;
    app().Execute("FoliForm:CalcOrder");
    EXPECT_EQ(ModelDocGetFlags(doc.model()), DocFlag::Modified);
    EXPECT_THAT(forms::CalcOrderGet(doc.Reopen().model()).names(), ElementsAre("d", "b", "a", "c"));
}

TEST_F(CalculationOrder, SwitchingAutomaticCalculationOnRecalculatesAtOnce) {
    app().Execute("FoliForm:AutoCalc");
    doc.Set("a", "7");
    // The 7 stays because calculation is now off; switching it on again brings back the 1 that the
    // field's own script computes.
    EXPECT_EQ(doc.Value("a"), "7");
    app().Execute("FoliForm:AutoCalc");
    EXPECT_EQ(doc.Value("a"), "1");
}

}  // namespace
}  // namespace folivo::test
