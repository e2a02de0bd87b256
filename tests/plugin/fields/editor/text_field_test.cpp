#include "tests/plugin/fields/editor/editing.h"

namespace folivo::test {
namespace {

using namespace forms;
using TextEditing = EditingTest;
using testing::Contains;
using testing::EndsWith;

const FieldSpec kLines{.flags = FieldFlag::Multiline, .rect = "50 600 250 700"};

TEST_F(TextEditing, TypingReplacesTheValueWhichIsStoredAfterTheBlur) {
    auto doc = Edit(Form().Text("f", {.value = "old"})).Keys("aé\n");
    EXPECT_THAT(Events(), ElementsAre("focus old", "old[0,3]a", "a[1,1]é", "blur old", "commit aé"));
    EXPECT_EQ(doc.Value("f"), "aé");
    EXPECT_FALSE(IsEditing(doc));
}

TEST_F(TextEditing, EscapeDiscardsAndAnEmptyTextRemovesTheValue) {
    auto doc = Edit(Form().Text("f", {.value = "old"})).Keys("a\x1b");
    EXPECT_THAT(Events(), ElementsAre("focus old", "old[0,3]a", "blur old"));
    EXPECT_EQ(doc.Value("f"), "old");

    doc.Click("f").Keys("\b\b\n");
    EXPECT_THAT(Events(), ElementsAre("focus old", "old[0,3]", "[-1,0]", "blur old", "commit "));
    EXPECT_EQ(Syntax(doc.Dict("f"), "V"), "null");
}

TEST_F(TextEditing, AValueThatTheEditorCannotHoldSurvivesAVisit) {
    const std::string value{"\xFE\xFF\x04\x16\0\n\0b", 8};
    EXPECT_EQ(Edit(Form().Text("f", {.value = value})).Keys("\n").Value("f"), "Ж\nb");
}

TEST_F(TextEditing, AListenerMayRewriteOrSilentlyRefuseAChange) {
    listener = [](Broadcast list, FieldEventData& data) {
        if (list != Broadcast::Keystroke) return;
        data.refusal = data.change->bytes() == "x";
        if (data.change->bytes() == "u") *data.change = {"UP", Encoding::Host};
        if (data.change->bytes() == "!") std::tie(data.selStart, data.selEnd) = std::pair{1, -5};
    };
    EXPECT_EQ(Edit(Form().Text("f")).Keys("axub!\n").Value("f"), "!UPb");
    EXPECT_EQ(beeps, 0);
}

TEST_F(TextEditing, MaxLenCutsAChangeToTheRoomLeftAndRefusesWhenThereIsNone) {
    const struct {
        std::string value;
        bool atEnd;
        std::string pasted, shown;
        int beeps;
    } cases[] = {
        {"abcd", true, "XYZ", "abcdX", 0},         {"abcd", false, "123456", "12345", 0},
        {"abcde", true, "X", "abcde", 1},          {"abcde", false, "123456", "abcde", 1},
        {"abcdefg", false, "123456", "123456", 0}, {"", true, std::string(40000, 'x'), "xxxxx", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.value + " gives " + row.shown);
        Edit(Form().Text("f", {.value = row.value, .entries = "/MaxLen 5"}));
        if (row.atEnd) app().PressKey(ui::Key::End);
        Events();
        Paste(row.pasted);
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(Events().size(), row.beeps ? 0u : 1u);
        EXPECT_EQ(std::exchange(beeps, 0), row.beeps);
    }
}

TEST_F(TextEditing, ATextBeyond32767BytesIsKeptWhole) {
    auto doc = Edit(Form().Text("f", {.value = std::string(40000, 'x')}));
    app().PressKey(ui::Key::End);
    EXPECT_EQ(doc.Keys("y\n").Value("f"), std::string(40000, 'x') + "y");
}

TEST_F(TextEditing, ALineBreakIsTwoBytesToScriptsOneKeyToTheUserAndOneCrInTheFile) {
    auto doc = Edit(Form().Text("f", kLines)).Keys("a\n");
    Events();
    doc.Keys("\b");
    Paste("\nb\r\nc");
    app().PressKey(ui::Key::Up);
    app().PressKey(ui::Key::Delete);
    EXPECT_THAT(Events(), ElementsAre("a\r\n[1,3]", "a[1,1]\nb\r\nc", "a\r\nb\r\nc[4,6]"));
    EXPECT_EQ(doc.Keys("\n", Modifier::Control).Value("f"), "a\rbc");
}

TEST_F(TextEditing, ALineFeedAloneEndsALineInTheEditorAsInTheAppearance) {
    FieldSpec lines = kLines;
    lines.value = "first\nsecond\r\nthird";
    auto doc = Edit(Form().Text("f", lines));
    EXPECT_EQ(Shown(), "first\nsecond\nthird");
    app().PressKey(ui::Key::End, Modifier::Control);
    EXPECT_EQ(doc.Keys("!\t").Value("f"), "first\rsecond\rthird!");
    EXPECT_THAT(doc.Appearance("f"),
                AllOf(HasSubstr("(first) Tj"), HasSubstr("(second) Tj"), HasSubstr("(third!) Tj")));
}

TEST_F(TextEditing, JapaneseCharactersAreTypedDeletedAndCountedWhole) {
    options.language = "JPN";
    auto doc = Edit(Form().Text("f", {.entries = "/MaxLen 3"})).Keys("日本語x\b");
    EXPECT_THAT(Events(), ElementsAre("focus ", "[0,0]日", "日[2,2]本", "日本[4,4]語", "日本語[4,6]"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(doc.Keys("\n").Value("f"), "日本");
}

TEST_F(TextEditing, WhatIsTypedOrPastedKeepsEveryCharacter) {
    const std::pair<std::string, std::string> kCases[] = {
        {"Łukasz", "\x95ukasz"},
        {"Привет", "\xFE\xFF\x04\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42"},
        {"日本語", "\xFE\xFF\x65\xE5\x67\x2C\x8A\x9E"},
    };
    for (const auto& [typed, stored] : kCases) {
        SCOPED_TRACE(typed);
        auto doc = Edit(Form().Text("f")).Keys(typed);
        EXPECT_EQ(Shown(), typed);
        Paste("Ω");
        EXPECT_EQ(Shown(), typed + "Ω");
        doc.Keys("\b\n");
        EXPECT_EQ(Syntax(doc.Dict("f"), "V"), Literal(stored));
    }
}

TEST_F(TextEditing, ScriptsSeeTheChangeAndItsPlaceInCharacters) {
    auto doc = Edit(Form().Text("f", {.value = std::string{"\xFE\xFF\x04\x16\0x", 6}, .entries = "/MaxLen 4"}));
    app().PressKey(ui::Key::End);
    Events();
    doc.Keys("Ω");
    Paste("ЖЖЖ");
    EXPECT_THAT(Events(), ElementsAre("Жx[2,2]Ω", "ЖxΩ[3,3]Ж"));
    EXPECT_EQ(Shown(), "ЖxΩЖ");
    EXPECT_EQ(doc.Eval("event.value = getField('f').value"), "Жx");
    EXPECT_EQ(doc.Keys("\n").Value("f"), "ЖxΩЖ");
}

TEST_F(TextEditing, AJapaneseHostKeepsWhatShiftJisLacks) {
    options.language = "JPN";
    auto doc = Edit(Form().Text("f", {.entries = "/MaxLen 4"})).Keys("€Ł日");
    Paste("éü");
    EXPECT_EQ(Shown(), "€Ł日");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(doc.Keys("\n").Value("f"), "€Ł日");
}

TEST_F(TextEditing, CutAndPasteGoThroughTheFilterAndOtherShortcutsChangeNothing) {
    auto doc = Edit(Form().Text("f", {.value = "abc"}));
    Events();
    doc.Keys("xvvgu", Modifier::Control);
    EXPECT_THAT(Events(), ElementsAre("abc[0,3]", "[0,0]abc", "abc[3,3]abc"));
    EXPECT_EQ(Shown(), "abcabc");
}

TEST_F(TextEditing, UndoTakesBackARunOfTypingWithTheSelectionItReplacedAndRedoMakesItAgain) {
    for (const FieldSpec& spec : {FieldSpec{.value = "old"}, FieldSpec{.value = "old", .flags = kLines.flags}}) {
        SCOPED_TRACE(spec.flags.has(FieldFlag::Multiline) ? "many lines" : "one line");
        auto doc = Edit(Form().Text("f", spec)).Keys("ab");
        Paste("cd");
        doc.Keys("ef\b\b");
        const auto step = [&](const char* keys, Modifiers modifiers = Modifier::Control) {
            doc.Keys(keys, modifiers);
            return Shown();
        };
        EXPECT_EQ(step("z"), "abcdef");
        EXPECT_EQ(step("z"), "abcd");
        EXPECT_EQ(step("z"), "ab");
        EXPECT_EQ(step("z"), "old");
        EXPECT_EQ(step("z"), "old") << "the text that the edit began with stays";
        EXPECT_EQ(step("y"), "ab");
        EXPECT_EQ(step("Z", {Modifier::Control, Modifier::Shift}), "abcd");
        EXPECT_EQ(step("zz"), "old");
        // The replaced text came back selected, and a new change leaves nothing to make again.
        EXPECT_EQ(step("x", {}), "x");
        EXPECT_EQ(step("y"), "x");
        EXPECT_EQ(step("z"), "old");
        EXPECT_EQ(step("y"), "x");
        EXPECT_EQ(doc.Keys("\t").Value("f"), "x");
    }
}

TEST_F(TextEditing, UndoAndRedoAreChangesThatTheKeystrokeScriptSeesAndMayRefuse) {
    auto doc = Edit(Form().Text("f", {.value = "xy"})).Keys("Łé\b");
    listener = [](Broadcast list, FieldEventData& data) {
        if (list == Broadcast::Keystroke) data.refusal = data.change->bytes() == "xy";
    };
    Events();
    doc.Keys("zzyy", Modifier::Control);
    EXPECT_THAT(Events(), ElementsAre("Ł[1,1]é", "Łé[0,2]xy", "Łé[1,2]"));
    EXPECT_EQ(Shown(), "Ł");
}

TEST_F(TextEditing, AFieldOfOneLineTakesEachPastedLineBreakAsABlank) {
    for (const Form& form : {Form().Text("f"), Form().Combo("f", {.flags = FieldFlag::Edit, .options = {"(a)"}})}) {
        auto doc = Edit(form);
        Paste("one\r\ntwo\rthree\nfour");
        EXPECT_THAT(Events(), Contains(EndsWith("]one two three four")));
        EXPECT_EQ(Shown(), "one two three four");
        doc.Keys("\n");
        EXPECT_EQ(doc.Value("f"), "one two three four");
        EXPECT_THAT(doc.Appearance("f"), HasSubstr("(one two three four) Tj"));
    }
}

TEST_F(TextEditing, AnEntryThatTheCommitRefusesKeepsTheFocusOnItsField) {
    const FieldSpec refusing{.value = "old", .keystroke = "if (event.willCommit) event.rc = event.value != 'bad';"};
    for (const char* ending : {"\t", "\r"}) {
        auto doc = Edit(Form().Text("f", refusing).Text("next"));
        doc.Keys(std::string{"bad"} + ending);
        EXPECT_TRUE(IsEditing(doc));
        doc.Keys("good\t");
        EXPECT_EQ(doc.Value("f"), "good");
        EXPECT_EQ(doc.Value("next"), "");
    }
    // An accepted entry moves on.
    auto doc = Edit(Form().Text("f", refusing).Text("next")).Keys("fine\tx\t");
    EXPECT_EQ(doc.Value("next"), "x");
}

TEST_F(TextEditing, TheViewersEditCommandsAreOfferedAsTheSelectionAllows) {
    auto doc = Edit(Form().Text("f"));
    EXPECT_FALSE(app().Execute("SelectAll"));
    doc.Keys("abc");
    EXPECT_FALSE(app().Execute("Copy"));
    for (const char* command : {"SelectAll", "Cut", "Paste", "Paste"}) EXPECT_TRUE(app().Execute(command)) << command;
    EXPECT_EQ(Shown(), "abcabc");
}

TEST_F(TextEditing, APasswordIsNeitherShownNorCopied) {
    for (const FieldFlags flags :
         {FieldFlags{FieldFlag::Password}, FieldFlags{FieldFlag::Password, FieldFlag::Multiline}}) {
        auto doc = Edit(Form().Text("f", {.flags = flags})).Keys("key");
        ui::SetClipboardText("other");
        doc.Keys("ac", Modifier::Control);
        EXPECT_EQ(Shown(), "***");
        EXPECT_EQ(ui::ClipboardText(), "other");
        EXPECT_EQ(doc.Keys("\t").Value("f"), "key");
    }
}

TEST_F(TextEditing, TheEditorFollowsItsWidgetAndCommitsWhenThePageLeaves) {
    auto doc = Edit(Form().Text("f").Pages(2)).Keys("a");
    for (const Fixed zoom : {1_fx, 2_fx}) {
        ViewPageViewZoomTo(doc.view(), ZoomType::NoVary, zoom);
        const DevRect widget = ViewPageViewGetAnnotRect(doc.view(), doc.Widget("f"));
        const DevRect editor = ui::FocusedWindow().bounds();
        EXPECT_EQ(editor.left, widget.left + zoom.Floor());
        EXPECT_EQ(editor.right, widget.right - zoom.Floor());
        EXPECT_EQ(editor.top - widget.top, widget.bottom - editor.bottom);
    }
    ViewPageViewGoToPage(doc.view(), 1);
    EXPECT_FALSE(IsEditing(doc));
    EXPECT_EQ(doc.Value("f"), "a");
}

TEST_F(TextEditing, AListenerThatEndsTheEditDropsThePendingChange) {
    auto doc = Edit(Form().Text("f")).Keys("a");
    listener = [&](Broadcast list, FieldEventData&) {
        if (list == Broadcast::Keystroke) ViewDocClearSelection(doc.window());
    };
    doc.Keys("b");
    EXPECT_FALSE(IsEditing(doc));
    EXPECT_EQ(doc.Value("f"), "a");
}

TEST_F(TextEditing, AListenerMayCloseTheDocumentAtAnyEvent) {
    for (const Broadcast fatal : {Broadcast::Focus, Broadcast::Keystroke, Broadcast::Blur, Broadcast::Commit}) {
        bool closed = false;
        listener = [&](Broadcast list, FieldEventData&) {
            if (list == fatal && !std::exchange(closed, true)) ViewCloseDoc(ViewGetActiveDoc(), true);
        };
        const Doc doc = Edit(Form().Text("f").Text("next"));
        app().Type("a\t");
        EXPECT_FALSE(ViewDocIsValid(doc.window()));
    }
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(TextEditing, ABlurListenerThatRaisesDoesNotLoseTheText) {
    listener = [](Broadcast list, FieldEventData&) {
        if (list == Broadcast::Blur) Raise(kErrGeneral);
    };
    EXPECT_EQ(Edit(Form().Text("f")).Keys("a\n").Value("f"), "a");
}

}  // namespace
}  // namespace folivo::test
