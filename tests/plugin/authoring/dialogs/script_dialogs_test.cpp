// The script editor, the list dialog, and the commands of the Forms menu that open them.
#include "plugin/core/base/text.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/script/events/js_action.h"
#include "tests/plugin/authoring/dialogs/dialog_test.h"

namespace folivo::test {
namespace {

constexpr int32_t kEditorDialog = 1010, kEditor = 509, kMessage = 440, kIndicator = 445;
constexpr int32_t kListDialog = 1423, kName = 447, kList = 448, kAdd = 449, kChange = 325, kDelete = 326, kGoTo = 327;
constexpr int32_t kOrderDialog = 1013, kUp = 565, kDown = 566;

class ScriptEditor : public DialogTest {
protected:
    std::optional<std::string> Edit(std::string_view script) {
        const auto edited = forms::JSEditScript(forms::TextStrFromUtf8(script));
        return edited ? std::optional{forms::TextStrToUtf8(*edited)} : std::nullopt;
    }

    Doc doc = Open(Form());
};

TEST_F(ScriptEditor, KeepsTabsAndEveryCharacterAndEndsLinesWithCarriageReturns) {
    In(kEditorDialog, [](ui::Window dialog) {
        EXPECT_EQ(dialog.item(kIndicator).text(), "Ln 1, Col 1");
        ui::user::Type(dialog, "\tb();\n");
        EXPECT_EQ(dialog.item(kIndicator).text(), "Ln 2, Col 1");
        Press(dialog, ui::kOk);
    });
    EXPECT_EQ(Edit("a('Ω');\r\nc();\rd();"), "\tb();\ra('Ω');\rc();\rd();");
}

TEST_F(ScriptEditor, ControlTabOrShiftTabLeavesTheScriptForTheButtons) {
    for (const ui::Modifiers leave : {ui::Modifiers{ui::Modifier::Control}, ui::Modifiers{ui::Modifier::Shift}}) {
        In(kEditorDialog, [leave](ui::Window dialog) {
            ui::user::Type(dialog, "b();");
            ui::user::Type(dialog.item(kEditor), "\t", leave);
            EXPECT_NE(ui::FocusedWindow(), dialog.item(kEditor));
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
    In(kEditorDialog, [](ui::Window dialog) {
        Press(dialog, ui::kOk);
        EXPECT_TRUE(IsOpen(dialog));
        EXPECT_THAT(dialog.item(kMessage).text(), HasSubstr("line 2"));
        EXPECT_EQ(dialog.item<ui::Edit>(kEditor).selection(), (ui::TextRange{9, 11}));
        EXPECT_EQ(dialog.item(kIndicator).text(), "Ln 2, Col 7");
        EXPECT_EQ(ui::FocusedWindow(), dialog.item(kEditor));
    });
    EXPECT_EQ(Edit("a();\rb = );"), std::nullopt);
}

TEST_F(ScriptEditor, TheIndicatorTakesALineToGoTo) {
    In(kEditorDialog, [](ui::Window dialog) {
        for (const char* typed : {"3\n", "4\n", "0\n"}) {
            ui::user::Type(dialog.item(kIndicator), typed);
            EXPECT_EQ(dialog.item(kIndicator).text(), "Ln 3, Col 1") << typed;
            EXPECT_EQ(ui::FocusedWindow(), dialog.item(kEditor));
        }
        EXPECT_TRUE(IsOpen(dialog));
    });
    Edit("a\rb\rc");
}

using DocumentScripts = DialogTest;

TEST_F(DocumentScripts, AreAddedChangedAndDeletedAndThenRunAgain) {
    Doc doc = Open(Form().Script("one", "a = 1").Script("two", "b = 2").Script("Zed", "var z = 0"));
    std::string script = "c = 3";
    In(kEditorDialog, [&](ui::Window dialog) {
        Fill(dialog.item(kEditor), script);
        Press(dialog, ui::kOk);
    });
    In(kListDialog, [&](ui::Window dialog) {
        EXPECT_EQ(dialog.text(), "JavaScript Functions");
        EXPECT_FALSE(dialog.item(kGoTo).shown());
        Fill(dialog.item(kName), " three ");
        Press(dialog, kAdd);
        EXPECT_THAT(Items(dialog, kList), ElementsAre("one", "three", "two", "Zed"));
        EXPECT_EQ(dialog.item<ui::List>(kList).selected(), 1);

        script = "a = 10";
        Fill(dialog.item(kName), "ONE");
        Press(dialog, kChange);
        script = "b = 20";
        ui::user::DoubleClick(dialog.item<ui::List>(kList), 2);

        Choose(dialog.item(kList), 3);
        Press(dialog, kDelete);
        EXPECT_EQ(dialog.item(kName).text(), "two");
        Press(dialog, ui::kOk);
    });
    app().Execute("FoliForm:Scripts");
    constexpr const char* kReport = "event.value = [a, b, c, typeof z].join()";
    EXPECT_EQ(doc.Eval(kReport), "10,20,3,undefined");
    EXPECT_EQ(doc.Reopen().Eval(kReport), "10,20,3,undefined");
}

TEST_F(DocumentScripts, AddGoesByTheTrimmedName) {
    Open(Form().Script("one", "a = 1"));
    In(kListDialog, [](ui::Window dialog) {
        struct Case {
            const char* name;
            bool add, change;
        };
        for (const auto [name, add, change] : {Case{"one", false, true}, Case{"one ", false, false},
                                               Case{"  ", false, false}, Case{"on", true, false}}) {
            Fill(dialog.item(kName), name);
            EXPECT_EQ(dialog.item(kAdd).enabled(), add) << name;
            EXPECT_EQ(dialog.item(kChange).enabled(), change) << name;
            EXPECT_EQ(dialog.item(kDelete).enabled(), change) << name;
        }
    });
    app().Execute("FoliForm:Scripts");
}

TEST_F(DocumentScripts, AListWithVisibilityTogglesOnThePictureAndMayRefuseToClose) {
    Open(Form());
    std::vector<std::string> calls;
    bool closes = false;
    In(kListDialog, [&](ui::Window dialog) {
        const auto list = dialog.item<ui::List>(kList);
        ui::user::Type(list, " b");
        EXPECT_EQ(list.selected(), ui::kNoItem);
        ui::user::Click(list, {6, list.itemHeight() / 2});
        ui::user::Type(list, " ");
        EXPECT_EQ(dialog.item(kName).text(), "");
        Choose(list, 1);
        ui::user::Type(list, "  ");
        Press(dialog, kGoTo);

        ui::user::Type(list, "\x1b");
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
    forms::CalcOrderGet(doc.model()).Insert(1, "gone");
    int32_t lastButton = ui::kCancel;
    In(kOrderDialog, [&](ui::Window dialog) {
        EXPECT_THAT(Items(dialog, kList), ElementsAre("a", "b", "c", "d"));
        EXPECT_FALSE(dialog.item(kUp).enabled() || dialog.item(kDown).enabled());
        Choose(dialog.item(kList), 1);
        Choose(dialog.item(kList), 3, ui::Modifier::Control);
        EXPECT_FALSE(dialog.item(kDown).enabled());
        Press(dialog, kUp);
        EXPECT_THAT(Items(dialog, kList), ElementsAre("b", "a", "d", "c"));
        EXPECT_FALSE(dialog.item(kUp).enabled());

        Choose(dialog.item(kList), 0);
        Choose(dialog.item(kList), 1, ui::Modifier::Control);
        Press(dialog, kDown);
        EXPECT_THAT(dialog.item<ui::List>(kList).selection(), ElementsAre(1, 2));
        Press(dialog, lastButton);
    });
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
    EXPECT_EQ(doc.Value("a"), "7");
    app().Execute("FoliForm:AutoCalc");
    EXPECT_EQ(doc.Value("a"), "1");
}

}  // namespace
}  // namespace folivo::test
