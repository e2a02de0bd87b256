// Field events, calculation and JavaScript actions.
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/script/events/calculation.h"
#include "plugin/script/events/doc_scripts.h"
#include "plugin/script/events/field_events.h"
#include "plugin/script/events/js_action.h"
#include "plugin/script/layer.h"
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

using namespace forms;

using FieldEvents = ScriptTest;

// A keystroke script runs once for each key and once more at the commit. While "a" is typed, value
// still holds "old" and change the new key; at the commit, value holds the typed text, change is
// empty and both selection ends are -1. commitKey tells how the field was left: 3 for Tab, 2 for
// Enter, 1 for a click elsewhere.
TEST_F(FieldEvents, KeystrokeScriptSeesEachKeyAndTheCommit) {
    const std::string print = "with (event) console.println([value, change, selStart, selEnd, willCommit, commitKey])";
    auto doc = Open(Form().Text("t", {.value = "old", .keystroke = print}).Text("other"));
    doc.Click("t").Keys("a\t");
    // The range 0 to 3 spans the whole of "old", so the key replaces the text instead of adding to
    // it. This first text is compared in full, which also proves that no further event ran.
    EXPECT_EQ(TakeConsole(), "old,a,0,3,false,0\na,,-1,-1,true,3\n");
    doc.Click("t").Keys("b\n");
    EXPECT_THAT(TakeConsole(), HasSubstr("b,,-1,-1,true,2\n"));
    doc.Click("t").Keys("c").Click("other");
    EXPECT_THAT(TakeConsole(), HasSubstr("c,,-1,-1,true,1\n"));
}

TEST_F(FieldEvents, KeystrokeScriptChangesOrRefusesWhatIsTyped) {
    // A false rc drops the one key and not the text before it: "a" becomes "A", "x" is dropped,
    // "b" becomes "B". The script runs at the commit as well, where change is empty, so rc is true
    // there and "AB" passes.
    auto doc = Open(
        Form().Text("t", {.keystroke = "event.rc = event.change != 'x'; event.change = event.change.toUpperCase()"}));
    doc.Click("t").Keys("axb\n");
    EXPECT_EQ(doc.Value("t"), "AB");
}

// Three scripts each set event.value, but just the one in validate reaches the stored value.
// Format decides the text that is drawn, and what blur assigns shows up in neither place.
TEST_F(FieldEvents, ValidateChangesTheValueAndFormatOnlyItsLook) {
    auto doc = Open(Form().Text("t", {.validate = "if (event.value == 'no') event.rc = 0; else event.value = 'X'",
                                      .format = "event.value = 'Y'",
                                      .blur = "event.value = 'Z'"}));
    doc.Click("t").Keys("a\n");
    EXPECT_EQ(doc.Value("t"), "X");
    EXPECT_THAT(doc.Appearance("t"), HasSubstr("(Y) Tj"));
    // An rc of the number 0 refuses just as false does: Set reports the failure and the earlier
    // "X" stays.
    EXPECT_FALSE(doc.Set("t", "no"));
    EXPECT_EQ(doc.Value("t"), "X");
}

TEST_F(FieldEvents, ValueThatScriptsLeaveAloneKeepsAllItsCharacters) {
    auto doc = Open(Form().Text("t", {.keystroke = "event.value = event.value", .validate = "event.rc = true"}));
    // The value goes in through the model and not by typing. Both scripts run without altering the
    // text, so the Greek letters must not be replaced by a version that went through a narrower
    // encoding.
    FieldSetValue(doc.Node("t"), TextStrToObj(doc.objects(), TextStrFromUtf8("Ωμέγα")));
    EXPECT_EQ(doc.Value("t"), "Ωμέγα");
}

// Setting a runs its validate script, which sets b and so starts a second event inside the first.
// When that one ends, even by an exception, event must again be the one of a, hence the last line
// "a1".
TEST_F(FieldEvents, NestedEventGivesWayToTheOuterOneAgain) {
    auto doc =
        Open(Form()
                 .Text("a", {.validate = "getField('b').value = 2; console.println(event.target.name + event.value)"})
                 .Text("b", {.validate = "console.println(event.name + event.selStart); throw new Error('x')"}));
    doc.Set("a", "1");
    // The first line comes from b, whose validate event has no selection and so gives -1. The
    // error report that names b follows, and then the rest of the script of a.
    EXPECT_THAT(TakeConsole(), testing::MatchesRegex("Validate-1\n.*\"b\".*\na1\n"));
    // An exception is no refusal: rc was not set to false, so b keeps its new value.
    EXPECT_EQ(doc.Value("b"), "2");
}

TEST_F(FieldEvents, NoScriptRunsDuringAPause) {
    auto doc = Open(Form().Text("t", {.validate = "event.rc = false"}));
    {
        // The pause lasts as long as this object, so the braces decide where it ends. Within them
        // the refusing script is skipped and "1" is accepted; after them the same script refuses
        // "2".
        const ScriptPause pause;
        EXPECT_TRUE(doc.Set("t", "1"));
    }
    EXPECT_FALSE(doc.Set("t", "2"));
}

TEST_F(FieldEvents, FormatRequestForAWidgetSeesItsFieldsValue) {
    auto doc = Open(Form().Text("t", {.value = "v", .widgets = 2, .format = "console.println(event.value)"}));
    // With two widgets the field has kids, and this is one of them, not the field itself. The
    // value "v" belongs to the field, so both the script and FieldGetValue have to find it from
    // the kid.
    const FieldNode widget = FieldNodeGetFirstKid(doc.Node("t"));
    // Drops whatever opening the form has printed, so that the next check sees the output of this
    // request alone.
    TakeConsole();
    FieldRequestFormat(doc.model(), widget);
    EXPECT_EQ(TakeConsole(), "v\n");
    EXPECT_EQ(Syntax(FieldGetValue(widget)), "(v)");
}

// Tests for the order in which calculated fields are worked out, for what starts or stops a pass
// and for how the order is kept in the document.
class Calculation : public ScriptTest {
protected:
    /// c comes first in the order, although it depends on b.
    static Form Chain() {
        // The stored values fit the scripts from the start: a is 1, b is 1 + 1 = 2 and c is 2 * 2
        // = 4. A changed value therefore comes from a pass that the test caused.
        return Form()
            .Text("a", {.value = "1"})
            .Text("c", {.value = "4", .calculate = "let b = getField('b').value; event.value = b * 2"})
            .Text("b", {.value = "2", .calculate = "event.value = getField('a').value + 1"});
    }
    static std::vector<std::string> Order(const Doc& doc) { return CalcOrderGet(doc.model()).names(); }
};

// With a at 5, c is worked out first from the old b, 2 * 2 = 4, and only then b becomes 6. A pass
// is not repeated until the values settle, so c reaches 6 * 2 = 12 in the second one.
TEST_F(Calculation, MakesOnePassInItsOrder) {
    auto doc = Open(Chain());
    doc.Set("a", "5");
    EXPECT_EQ(doc.Value("b") + "," + doc.Value("c"), "6,4");
    doc.Eval("calculateNow()");
    EXPECT_EQ(doc.Value("c"), "12");
}

TEST_F(Calculation, ObeysBothSwitches) {
    auto doc = Open(Chain());
    {
        // This switch belongs to one document and works while the object lives. Scripts can see
        // it, as the document's calculate property reads false meanwhile.
        const CalculationPause pause{doc.model()};
        doc.Set("a", "5");
        EXPECT_EQ(ValueOf(doc, "calculate"), "false");
    }
    // The application's switch holds back even an explicit calculateNow, so b keeps its 2 although
    // a is 5 by now.
    doc.Eval("app.calculate = false; calculateNow()");
    EXPECT_EQ(doc.Value("b"), "2");
    // The command alone brings b to 6, with no further calculateNow, so the pass that was held
    // back is made up for.
    EXPECT_TRUE(app().Execute("FoliForm:AutoCalc"));
    EXPECT_EQ(doc.Value("b"), "6");
    Open(Form());
    EXPECT_FALSE(app().Execute("FoliForm:AutoCalc"));
}

// A result equal to the stored value is not stored again, so the validate script of "same" stays
// silent; the number 1 counts as equal to the text "1".
TEST_F(Calculation, StoresNothingThatIsUnchangedOrRefused) {
    auto doc =
        Open(Form()
                 .Text("same", {.value = "1", .validate = "console.println('set')", .calculate = "event.value = 1"})
                 .Text("broken", {.calculate = "event.value = ("})
                 .Text("refused", {.calculate = "event.value = 1; event.rc = false"}));
    // The second pass shows that the broken script is reported anew each time and does not stop
    // the fields after it. As "same" comes earlier in the order, a "set" from its validate script
    // would stand before the error and fail the match.
    for (int pass = 0; pass < 2; ++pass) {
        TakeConsole();
        FormRecalculate(doc.model());
        EXPECT_THAT(TakeConsole(), testing::StartsWith("JavaScript error in Compute Field script of field \"broken\""));
    }
    EXPECT_EQ(doc.Value("refused"), "");
}

TEST_F(Calculation, OrderLosesAFieldWithItsLastWidgetAndIsSaved) {
    auto doc = Open(Chain().Text("two", {.widgets = 2, .calculate = "1"}));
    const FieldNode widget = FieldNodeGetFirstKid(doc.Node("two"));
    // One widget of "two" goes while the other stays, so the field keeps its place. Field c,
    // passed as a whole, leaves the order at once.
    CalcOrderRemove(doc.model(), widget, false);
    CalcOrderRemove(doc.model(), doc.Node("c"), false);
    EXPECT_THAT(Order(doc), ElementsAre("b", "two"));
    // With true the same widget takes its field out of the order. Adding then depends on a script:
    // a has none and is turned down, while c is accepted and put at the end, behind b.
    CalcOrderRemove(doc.model(), widget, true);
    EXPECT_FALSE(CalcOrderAdd(doc.model(), doc.Node("a")));
    EXPECT_TRUE(CalcOrderAdd(doc.model(), doc.Node("c")));
    EXPECT_THAT(Order(doc.Reopen()), ElementsAre("b", "c"));
}

TEST_F(Calculation, AnOrderThatTheFormHoldsAlreadyIsNotWrittenAgain) {
    auto doc = Open(Chain());
    // Gives the first save something to write, so that its size is a fair base for the next one.
    doc.Set("a", "5");
    const auto first = std::filesystem::file_size(doc.Save());
    // Nothing has changed since, so the save appends nothing, the order among it.
    EXPECT_EQ(std::filesystem::file_size(doc.Save()), first);
    // Moving b to the front changes the order from c, b to b, c. Now the save has to append
    // something, and the new order must survive reopening.
    CalcOrderMove(doc.Node("b"), 0);
    EXPECT_GT(std::filesystem::file_size(doc.Save()), first);
    EXPECT_THAT(Order(doc.Reopen()), ElementsAre("b", "c"));
}

TEST_F(Calculation, FieldsFromAnotherDocumentTakeItsOrder) {
    const FieldSpec calculated{.calculate = "1"};
    auto source = Open(Form().Text("y", calculated).Text("x", calculated));
    auto target =
        Open(Form().Text("own", calculated).Text("x", calculated).Text("unlisted", calculated).Text("y", calculated));
    // Names the fields that the target held before the insertion. Here "own" stays in front, y and
    // x follow in the order of the source, and "unlisted", found in neither list, is left out of
    // the result.
    NameList before;
    before.Append("own");
    CalcOrderMergeInserted(source.model(), target.model(), before);
    EXPECT_THAT(Order(target), ElementsAre("own", "y", "x"));
}

class Actions : public ScriptTest {
protected:
    // Marks the bytes as text in the host's encoding, the form in which the tests hand scripts to
    // the actions.
    static TextStr Host(std::string_view text) { return {text, Encoding::Host}; }
};

TEST_F(Actions, LongScriptGoesIntoACompressedStream) {
    auto doc = Open(Form());
    // A script of 256 bytes is still stored as a plain string; the one of 3 + 254 = 257 bytes
    // below becomes a stream.
    const Action action = JSActionNew(doc.objects(), Host(std::string(256, ';')));
    EXPECT_EQ(ObjGetType(At(action.object, "JS")), ObjType::String);

    // The byte above ASCII shows that the text comes back from the compressed stream byte for
    // byte.
    const std::string longer = "//\x80" + std::string(254, ';');
    JSActionSetText(action, Host(longer));
    EXPECT_EQ(Syntax(At(ObjStreamGetDict(At(action.object, "JS")), "Filter")), "[/FlateDecode]");
    EXPECT_EQ(JSActionGetText(action).bytes(), longer);

    // The flag is cleared first because the earlier calls have changed the document. Setting the
    // text that is already there must leave it clear.
    ModelDocClearFlags(doc.model(), DocFlag::Modified);
    JSActionSetText(action, Host(longer));
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
    EXPECT_FALSE(ModelActionIsValid(JSActionNew(doc.objects(), {})));
}

TEST_F(Actions, JapaneseViewerStoresUtf16AndRepairsPathsWithAYenSign) {
    // The language has to be chosen before Open, since the application starts with it.
    options.language = "JPN";
    auto doc = Open(Form());
    const Action action = JSActionNew(doc.objects(), Host("\\"));
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The expected bytes are the UTF-16 mark and then the backslash as a two-byte unit.
    EXPECT_EQ(ObjGetString(At(action.object, "JS")), std::string_view("\xFE\xFF\0\\", 4));
    // Read literally, the backslash escapes the closing quote and the string has no end. It is
    // taken for a yen sign instead, so the script runs and the path ends in that character.
    EXPECT_EQ(doc.Eval("var p = \"C:\\\";\nevent.value = p"), "C:￥");
    EXPECT_FALSE(DocScriptNew(doc.model(), "\x82\xA0"));
    EXPECT_THAT(alerts, ElementsAre("Your name must contain only Roman characters."));
}

TEST_F(Actions, OutsideAWidgetTheEventIsEmpty) {
    auto source = Open(Form());
    auto doc = Open(Form());
    // The action is made in one document and run in another, so it is copied with the view's call
    // before it is performed. With no widget behind it, event.name is empty, event.target is the
    // document itself and setting event.value is an error.
    const Action action =
        JSActionNew(source.objects(), Host("console.println([event.name, event.target === this]); event.value = 1"));
    ViewDocPerformAction(doc.window(), ViewCopyAction(source.window(), action, doc.window()));
    EXPECT_EQ(TakeConsole(),
              ",true\nJavaScript Error at line 1:\n\tInvalid or unknown property, set not possible.\n\n");
}

TEST_F(Actions, WidgetActionSeesTheModifierKeys) {
    auto doc =
        Open(Form().Button("b", {.mouseDown = "with (event) console.println([name, target.name, shift, modifier])"}));
    // Only Shift is held down, so shift reads true and modifier stays false.
    app().Click(doc.window(), doc.Middle("b"), {.modifiers = Modifier::Shift});
    EXPECT_EQ(TakeConsole(), "Mouse Down,b,true,false\n");
}

TEST_F(Actions, SyntaxCheckFindsThePlaceAndRunsNothing) {
    // Starts the application without a document, as the syntax check takes none.
    app();
    // No result means that the script is correct. A valid script is only parsed, so app.beep()
    // makes no sound here.
    EXPECT_FALSE(JSCheckSyntax(Host("app.beep()")));
    // A lone carriage return ends a line. The returned line counts from 0, so it is 1 where the
    // message says 2; column 4 is the "=", and the length 5 covers "= 12;" to the end.
    const auto problem = JSCheckSyntax(Host("1;\rvar = 12;"));
    ASSERT_TRUE(problem);
    EXPECT_THAT(problem->message, testing::EndsWith(" at line 2"));
    EXPECT_THAT((std::array{problem->line, problem->column, problem->length}), ElementsAre(1, 4, 5));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(TakeConsole(), "");
}

TEST_F(Actions, CopiedDocumentScriptsLeaveTheTargetsOwnAlone) {
    auto source = Open(Form().Script("both", "var both = 'source'").Script("new", "var added = 1"));
    auto target = Open(Form().Script("both", "var both = 'target'").Script("old", "var old = 1"));
    // A name that both documents use keeps the target's script, so "both" still gives 'target',
    // while "new" is added.
    DocScriptsCopy(source.model(), target.model());
    DocScriptDelete(target.model(), "old");
    EXPECT_THAT(DocScriptNames(target.model()), ElementsAre("both", "new"));
    // Scripts that ran earlier have left their variables behind. The reload starts afresh with the
    // present scripts, which is why old is undefined afterwards.
    DocScriptsReload(target.window());
    EXPECT_EQ(ValueOf(target, "[both, added, typeof old]"), "target,1,undefined");
}

}  // namespace
}  // namespace folivo::test
