/*
 * Drives combo boxes and list boxes with simulated clicks and keys, then compares the text shown,
 * the events sent and the value stored. Edit opens a form, clicks its field "f" and records
 * events; a return then stores the choice, and an escape drops it. Tests that use Open instead set
 * the focus or begin the edit themselves. In some tests the listener interferes during an event,
 * by ending the edit, removing the widget or closing the document.
 */
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_value.h"
#include "plugin/fields/editor/combo_button.h"
#include "plugin/fields/editor/field_editing.h"
#include "plugin/fields/editor/list_window.h"
#include "plugin/fields/types/choice_fields.h"
#include "tests/plugin/fields/editor/editing.h"

namespace folivo::test {
namespace {

using namespace forms;

// A pair holds the stored value, then the shown text: the value "1" shows as "One".
const std::vector<std::string> kNumbers{"[(1)(One)]", "[(2)(Two)]"};
// Cherry comes first here but last when sorted, so a step or click reveals which order a control
// uses. "(Apple)" is stored as it is shown.
const std::vector<std::string> kFruit{"[(c)(Cherry)]", "(Apple)", "[(b)(Banana)]"};

class ChoiceEditing : public EditingTest {
protected:
    void ClickButton(const Doc& doc) {
        const DevRect button = ComboWidgetParts(doc.Widget("f"), doc.view()).button;
        // The button's corner is in device pixels but Click takes a point on the page, hence the
        // conversion.
        app().Click(doc.window(), {0, ViewPageViewDeviceToPoint(doc.view(), {button.left + 4, button.top + 4})});
    }

    /// Clicks `rows` rows of 12-point text below the widget, where an open list is.
    void ClickBelow(const Doc& doc, double rows) {
        const DevRect widget = ViewPageViewGetAnnotRect(doc.view(), doc.Widget("f"));
        // Cut to whole pixels: at a row height of 15, 1.6 rows give 24, inside the second row.
        const int32_t depth = static_cast<int32_t>(rows * ui::Measure({ui::Face::Sans, 12}).height());
        app().Click(doc.window(),
                    {0, ViewPageViewDeviceToPoint(doc.view(), {widget.left + 20, widget.bottom + depth})});
    }
};

TEST_F(ChoiceEditing, SteppingChoosesAnOptionAndSilencesTheBlur) {
    auto doc = Edit(Form().Combo("f", {.value = "1", .flags = FieldFlag::Edit, .options = kNumbers}));
    EXPECT_EQ(Shown(), "One");
    app().PressKey(ui::Key::Down);
    doc.Keys("\n");
    // The keystroke carries the stored value "1" with the display text "Two", while the commit
    // carries the stored "2". No blur comes between them.
    EXPECT_THAT(Events(), ElementsAre("focus 1", "1[0,0]Two", "commit 2"));
    EXPECT_THAT(doc.Appearance("f"), HasSubstr("(Two)"));

    doc.Click("f");
    // "Two" is already the last option, so the step beeps. The edit flag then lets a text that
    // matches no option be stored as typed.
    app().PressKey(ui::Key::Down);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(doc.Keys("Three\n").Value("f"), "Three");
}

TEST_F(ChoiceEditing, UndoTakesBackTypingButNotWhatTheListChose) {
    auto doc = Edit(Form().Combo("f", {.value = "1", .flags = FieldFlag::Edit, .options = kNumbers})).Keys("x");
    doc.Keys("z", Modifier::Control);
    EXPECT_EQ(Shown(), "One");
    // Redoing makes the typing undoable again, so the next undo would have something to take back
    // if the list's choice had not ended that.
    doc.Keys("y", Modifier::Control);
    app().PressKey(ui::Key::Down);
    EXPECT_EQ(Shown(), "Two");
    doc.Keys("z", Modifier::Control);
    EXPECT_EQ(Shown(), "Two");
    EXPECT_EQ(doc.Keys("\n").Value("f"), "2");
}

TEST_F(ChoiceEditing, AComboBoxWithoutTheEditFlagRefusesTyping) {
    EXPECT_EQ(Edit(Form().Combo("f", {.value = "2", .options = kNumbers})).Keys("x\n").Value("f"), "2");
    EXPECT_EQ(beeps, 1);
}

TEST_F(ChoiceEditing, TheShownTextIsLookedUpAmongDisplayTextsFirst) {
    // The text "1" is both the second option's display text and the first option's stored value.
    // Stepping down shows "1" and must store "2"; a search of the stored values first would give
    // "1".
    auto doc = Edit(Form().Combo("f", {.value = "1", .options = {"[(1)(0)]", "[(2)(1)]"}}));
    app().PressKey(ui::Key::Down);
    EXPECT_EQ(doc.Keys("\n").Value("f"), "2");
}

TEST_F(ChoiceEditing, TheButtonDropsTheSortedListAndAClickInItChooses) {
    auto doc = Edit(Form().Combo(
        "f", {.value = "c", .flags = FieldFlag::Sort, .options = kFruit, .entries = "/DA(/Helv 12 Tf 0 g)"}));
    ClickButton(doc);
    ClickButton(doc);
    EXPECT_EQ(Shown(), "Cherry") << "closing the list takes its selected item, which is the value";

    ClickButton(doc);
    // Discards the events so far, so that the next check covers the click in the list alone.
    Events();
    ClickBelow(doc, 1.6);
    // All three events still carry the old value c; b is stored by the return that follows.
    EXPECT_THAT(Events(), ElementsAre("blur c", "focus c", "c[0,0]Banana"));
    EXPECT_EQ(doc.Keys("\n").Value("f"), "b");
}

TEST_F(ChoiceEditing, AListenerMayEndTheEditWhileTheListIsInUse) {
    auto doc = Edit(Form().Combo("f", {.value = "1", .options = kNumbers}));
    listener = [&](Broadcast list, FieldEventData&) {
        // Ends the edit while the Down key is still being handled, so the step to "Two" is never
        // stored.
        if (list == Broadcast::Keystroke) ViewDocClearSelection(doc.window());
    };
    app().PressKey(ui::Key::Down);
    EXPECT_FALSE(IsEditing(doc));
    EXPECT_EQ(doc.Value("f"), "1");
}

TEST_F(ChoiceEditing, ASortedListBoxStartsAtItsValueAndStoresTheChoiceUnlessEscaped) {
    auto doc =
        Edit(Form().List("f", {.value = "c", .flags = FieldFlag::Sort, .options = kFruit, .rect = "50 600 250 700"}));
    // A list that started at its first row would store Apple here.
    EXPECT_EQ(doc.Keys("\n").Value("f"), "c");

    doc.Click("f");
    Events();
    app().PressKey(ui::Key::Up);
    // Banana lies above Cherry only in sorted order; in file order Cherry is the first row.
    EXPECT_THAT(Events(), ElementsAre("c[0,0]Banana"));
    EXPECT_EQ(doc.Keys("\x1b").Value("f"), "c");

    EXPECT_EQ(doc.Click("f").Keys("a\n").Value("f"), "Apple");
}

TEST_F(ChoiceEditing, TheFirstClickOnAListBoxChoosesItsRowAndTheTopRowIsStored) {
    FieldSpec spec{.rect = "50 600 250 640", .entries = "/TI 2/DA(/Helv 12 Tf 0 g)"};
    for (char letter = 'a'; letter <= 'z'; ++letter) spec.options.push_back({'(', letter, ')'});
    auto doc = Edit(Form().List("f", spec));
    // The top index 2 puts c in the first visible row, and the click lands on d, one row lower.
    EXPECT_THAT(Events(), testing::Contains("[0,0]d"));
    app().PressKey(ui::Key::End);
    EXPECT_EQ(doc.Keys("\n").Value("f"), "z");
    // z has index 25. A height of 40 points holds at most three whole rows of 12-point text, so
    // the top row is at least 25 - 2 = 23.
    EXPECT_GE(ObjGetInteger(At(doc.Dict("f"), "TI")), 23);
}

TEST_F(ChoiceEditing, OptionsThatTheHostEncodingLacksAreStoredAsTheFileHasThem) {
    const FieldSpec spec{.options = {"<FEFF6771>", "<FEFF897F>", "<FEFF5357>"}, .entries = "/V<FEFF897F>"};
    for (const Form& form : {Form().Combo("f", spec), Form().List("f", spec)}) {
        auto doc = Open(form);
        // The tab reaches the field without a click, which in a list box would choose a row.
        EXPECT_EQ(ChoiceFindValueIndex(doc.Keys("\t\n").Node("f")), 1) << "passing through changes nothing";
        doc.Keys("\t");
        app().PressKey(ui::Key::Down);
        EXPECT_EQ(ChoiceFindValueIndex(doc.Keys("\n").Node("f")), 2);
    }

    // This value is none of the options, yet a return without typing must keep its character.
    auto typed = Edit(Form().Combo("f", {.flags = FieldFlag::Edit, .options = kNumbers, .entries = "/V<FEFF897F>"}));
    EXPECT_EQ(TextStrToUtf8(TextStrFromObj(At(typed.Keys("\n").Dict("f"), "V"))), "西");
}

TEST_F(ChoiceEditing, ItemsShowAndMatchWithEveryCharacter) {
    // "Москва" shown as "Город", and "Ω".
    const FieldSpec spec{.flags = FieldFlag::Edit,
                         .options = {"[<FEFF041C043E0441043A04320430> <FEFF0413043E0440043E0434>]", "<FEFF03A9>"}};
    auto stepped = Edit(Form().Combo("f", spec));
    app().PressKey(ui::Key::Down);
    // With no value set, one step down shows the second item, and the step up then shows the
    // first.
    EXPECT_EQ(Shown(), "Ω");
    app().PressKey(ui::Key::Up);
    EXPECT_EQ(Shown(), "Город");
    EXPECT_EQ(stepped.Keys("\n").Value("f"), "Москва");
    EXPECT_EQ(Edit(Form().Combo("f", spec)).Keys("Город\n").Value("f"), "Москва") << "typed text is an item's";
}

TEST_F(ChoiceEditing, AControlGoesWithItsRemovedWidgetAndLeavesTheNextListBoxAlone) {
    const FieldSpec fruit{.value = "c", .options = kFruit};
    for (const Broadcast when : {Broadcast::Keystroke, Broadcast::Blur}) {
        for (Form form : {Form().Text("f"), Form().Combo("f", fruit), Form().List("f", fruit)}) {
            auto doc = Edit(form.List("next", {.value = "2", .options = kNumbers}));
            const ui::Window control = ui::FocusedWindow();
            listener = [&](Broadcast list, FieldEventData&) {
                if (list == when) FieldRemoveWidgets(doc.model(), {"f", Encoding::Host});
            };
            doc.Keys(when == Broadcast::Blur ? "\n" : "a");
            app().Wait(50);
            // The lambda refers to this round's doc, and would run again for the keys sent to
            // "next".
            listener = nullptr;
            EXPECT_FALSE(control);
            EXPECT_EQ(doc.Keys("\t\n").Value("next"), "2");
        }
    }
}

TEST_F(ChoiceEditing, AnyEventOfAChoiceMayCloseTheDocument) {
    const FieldSpec fruit{.value = "c", .options = kFruit, .rect = "50 600 250 700"};
    // Edit is what registers the fixture's event handlers. The loop needs them but uses Open, so
    // that the listener is in place before the first click and can catch the focus event.
    Edit(Form().Text("f")).Close();
    for (const Broadcast when : {Broadcast::Focus, Broadcast::Keystroke, Broadcast::Blur, Broadcast::Commit}) {
        for (const bool combo : {true, false}) {
            auto doc = Open(combo ? Form().Combo("f", fruit) : Form().List("f", fruit));
            const ViewDoc window = doc.window();
            bool closing = false;
            listener = [&](Broadcast list, FieldEventData&) {
                // Closing can itself send events of an open edit, so the flag is set before Close
                // and keeps it from running twice.
                if (list == when && !std::exchange(closing, true)) doc.Close();
            };
            combo ? ClickButton(doc) : void(doc.Click("f"));
            if (combo && !closing) ClickButton(doc);
            // Once the document has closed, the remaining steps are skipped, since they would act
            // on a window that is gone.
            if (!closing) app().PressKey(ui::Key::Down);
            if (!closing) app().Type("\t");
            app().Wait(10);
            listener = nullptr;
            EXPECT_FALSE(ViewDocIsValid(window)) << static_cast<int>(when) << (combo ? " combo" : " list");
        }
    }
    EXPECT_THAT(alerts, testing::IsEmpty());
}

TEST_F(ChoiceEditing, NothingOpensInAFormThatMayNotBeFilledIn) {
    auto doc = Open(Form().Text("text").Combo("combo", {.options = kFruit}).List("list", {.options = kFruit}));
    // Replaced after opening, so the form loads normally and then reports no permissions at all.
    SupTableSetEntry(DocModelTable::entries, decltype(ModelDocGetPermissions)::kSlot,
                     reinterpret_cast<Proc>(+[](ModelDoc) { return Permissions{}; }));
    // Calls the editors directly, so the refusal must come from them and not from the handling of
    // a click.
    TextFieldBeginEdit(doc.Widget("text"), doc.view());
    ComboBoxBeginEdit(doc.Widget("combo"), doc.view());
    EXPECT_FALSE(IsEditing(doc));

    ListWinOpen(doc.Widget("list"), doc.view(), ListBoxGetProps(doc.Widget("list")));
    // False means that there was no list window to close.
    EXPECT_FALSE(ListWinClose(doc.window()));
}

TEST_F(ChoiceEditing, AnEditThatFailsToOpenLeavesNothingListening) {
    auto doc = Open(Form().Combo("f", {.value = "1", .options = kNumbers}));
    // The tracker asks this once it listens.
    Break<kErrGeneral>(ViewPageViewIsPageVisible);
    EXPECT_TRUE(Try([&] { ComboBoxBeginEdit(doc.Widget("f"), doc.view()); }));
    EXPECT_FALSE(IsEditing(doc));

    // Static because a lambda turned into a plain function pointer cannot capture.
    static int placed = 0;
    // Counts requests for the widget's place. It is installed after the failed opening, so a count
    // above 0 would come from a tracker that still listens when the change is announced.
    SupTableSetEntry(ViewerTable::entries, decltype(ViewPageViewGetAnnotRect)::kSlot,
                     reinterpret_cast<Proc>(+[](PageView, ModelAnnot) { return DevRect{.right = ++placed}; }));
    ModelAnnotNotifyDidChange(doc.Widget("f"), kNoAtom, 0);
    EXPECT_EQ(placed, 0);
}

}  // namespace
}  // namespace folivo::test
