/*
 * Sets form field values and checks what follows: the broadcasts sent, the entries stored, the
 * appearances drawn and the bytes saved. A document is built from a form description, changed
 * through `doc.Set`, simulated input or the field functions, and then read back. Listeners added
 * with `Hear` run inside the change and can log, alter, refuse or break it.
 */
#include "host/support/failure.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/options.h"
#include "tests/plugin/core/model/model_test.h"

namespace folivo::test {
namespace {

using namespace forms;

class Values : public ModelTest {
protected:
    void LogEvents() {
        Hear(Broadcast::Commit, [this](auto&) { log_ += "commit "; });
        Hear(Broadcast::Recalculate, [this](auto&) { log_ += "recalculate "; });
        Hear(Broadcast::Format, [this](auto&) { log_ += "format "; });
    }

    std::string log_;
};

TEST_F(Values, ANewValueRunsTheChainOnceAndIsStoredOnTheField) {
    const Doc doc = Open(Form().Text("x", {.widgets = 2, .widgetEntries = "/V(old)"}));
    LogEvents();
    EXPECT_TRUE(doc.Set("x", "new"));
    // Format comes once for each of the two widgets, the other two broadcasts once for the field.
    // Emptying the log here lets the next check see only the second change, which sets an equal
    // value and sends nothing.
    EXPECT_EQ(std::exchange(log_, {}), "commit recalculate format format ");
    EXPECT_EQ(Syntax(doc.Dict("x"), "V"), "(new)");
    for (const int widget : {0, 1}) {
        EXPECT_EQ(Syntax(ModelAnnotGetObj(doc.Widget("x", widget)), "V"), "null");
        EXPECT_THAT(doc.Appearance("x", widget), HasSubstr("(new) Tj"));
    }

    EXPECT_TRUE(doc.Set("x", "new"));
    EXPECT_EQ(log_, "");
    EXPECT_TRUE(doc.Set("x", ""));
    EXPECT_EQ(Syntax(doc.Dict("x"), "V"), "null");
}

TEST_F(Values, AListenerMayReplaceRefuseOrRemove) {
    const Doc doc = Open(Form().Text("x", {.value = "1"}));
    Hear(Broadcast::Commit, [&](FieldEventData& event) {
        const std::string value{event.value->bytes()};
        event.refusal = value == "refuse";
        if (value == "replace") *event.value = {"2", Encoding::PdfDoc};
        if (value == "remove") FieldRemoveWidgets(event.doc, {"x", Encoding::PdfDoc});
    });
    EXPECT_FALSE(doc.Set("x", "refuse"));
    EXPECT_EQ(doc.Value("x"), "1");
    EXPECT_TRUE(doc.Set("x", "replace"));
    EXPECT_EQ(doc.Value("x"), "2");

    // The node is taken before the listener removes the field, so it outlives it: it then reports
    // itself invalid, and setting through it returns false.
    const FieldNode node = doc.Node("x");
    EXPECT_FALSE(doc.Set("x", "remove"));
    EXPECT_FALSE(FieldNodeIsValid(node));
    EXPECT_FALSE(FieldSetValue(node, {}));
}

TEST_F(Values, ButtonsSwitchStatesAndTakeOnlyTheirOwn) {
    const Doc doc = Open(Form().Radio("r", {"A", "B"}, {.value = "A"}));
    const auto states = [&] { return Syntax(doc.Dict("r"), "Kids/0/AS") + Syntax(doc.Dict("r"), "Kids/1/AS"); };
    EXPECT_TRUE(doc.Set("r", "B"));
    EXPECT_EQ(states(), "/Off/B");
    // C is a state of neither button and is refused, whereas Off switches both off and removes V.
    EXPECT_FALSE(doc.Set("r", "C"));
    EXPECT_TRUE(doc.Set("r", "Off"));
    EXPECT_EQ(states() + Syntax(doc.Dict("r"), "V"), "/Off/Offnull");
}

TEST_F(Values, AContainerIsNeverStoredAsText) {
    const Doc doc = Open(Form().List("l", {.options = {"(a)", "(b)"}, .entries = "/V[(a)]/DV[(b)]"}));
    // DV holds another array than V and is refused as a new value; V's own array, which changes
    // nothing, is accepted below.
    EXPECT_FALSE(FieldSetValue(doc.Node("l"), At(doc.Dict("l"), "DV")));
    FieldMarkNeedsAppearance(doc.Node("l"));
    EXPECT_TRUE(FieldSetValue(doc.Node("l"), At(doc.Dict("l"), "V")));
    EXPECT_EQ(Syntax(doc.Dict("l"), "V"), "[(a)]");
    EXPECT_THAT(doc.Appearance("l"), HasSubstr("(b) Tj"));
}

TEST_F(Values, ChoicesShowTheirTextsAndDefaultToAnOption) {
    const Doc doc = Open(Form().Combo("c", {.options = {"[(1)(One)]", "[null(Two)]", "[(1)(2)(3)]"}}));
    const FieldNode node = doc.Node("c");
    const auto string = [&](const char* text) { return ObjNewString(doc.objects(), Storage::Direct, text); };
    // A pair gives text and export value, a null export value leaves only the text, and an array
    // of three becomes an empty option that keeps its position.
    EXPECT_EQ(FieldGetOptions(doc.Widget("c")), (OptList{{"One", "1"}, {"Two"}, {}}));
    // The text One is refused because option 0 has the export value 1; Two has no export value, so
    // its text stands for it.
    EXPECT_FALSE(FieldSetDefaultValue(node, string("One")));
    EXPECT_TRUE(FieldSetDefaultValue(node, string("Two")));
    EXPECT_EQ(ChoiceFindDefaultIndex(node), 1);

    FieldSetOptions(doc.Widget("c"), {{"One", "1"}, {"Three"}});
    EXPECT_EQ(Syntax(doc.Dict("c"), "Opt"), "[[(1) (One)] (Three)]");
    // Two is no longer an option, so the default falls back to the first one. The reset then
    // stores its export value, 1, while the widget shows One.
    EXPECT_EQ(ChoiceFindDefaultIndex(node), 0);
    FieldResetToDefault(node);
    EXPECT_EQ(doc.Value("c"), "1");
    EXPECT_THAT(doc.Appearance("c"), HasSubstr("(One) Tj"));
}

TEST_F(Values, AHiddenWidgetHasNoAppearanceUntilItIsShown) {
    const Doc doc = Open(Form().Text("x", {.widgetEntries = "/F 2"}));
    doc.Set("x", "late");
    EXPECT_EQ(doc.Appearance("x"), "");
    // Setting Print alone clears the Hidden flag (2), and the value stored meanwhile has to be
    // drawn now.
    FieldSetAnnotFlags(doc.Node("x"), AnnotFlag::Print);
    EXPECT_THAT(doc.Appearance("x"), HasSubstr("(late) Tj"));
}

TEST_F(Values, AChangedPasswordReachesNoFileWhateverHappens) {
    const std::pair<const char*, std::function<void(Doc&)>> ways[] = {
        {"plainly", [](Doc& doc) { doc.Set("pw", "hunter2"); }},
        {"still being typed", [](Doc& doc) { doc.Click("pw").Keys("hunter2"); }},
        {"before a second widget splits its field",
         [](Doc& doc) {
             doc.Set("pw", "hunter2");
             FieldCreate(doc.model(), {"pw", Encoding::Host}, "text", 0, {0_fx, 0_fx}, {50_fx, 20_fx});
         }},
        {"while recalculation raises and the empty value is refused",
         [&](Doc& doc) {
             // With empty values refused, the password cannot be cleared by committing an empty
             // one. This entry comes last, so its listeners cannot affect the ways before it.
             Hear(Broadcast::Commit, [](FieldEventData& event) { event.refusal = event.value->empty(); });
             Hear(Broadcast::Recalculate, [](auto&) { Raise(kErrGeneral); });
             EXPECT_TRUE(Try([&] { doc.Set("pw", "hunter2"); }));
         }},
    };
    for (const auto& [how, enter] : ways) {
        Doc doc = Open(Form().Text("pw", {.flags = FieldFlag::Password}));
        enter(doc);
        host::Document::From(doc.model()).Save(folder() / "saved.pdf");
        EXPECT_THAT(ReadFile(folder() / "saved.pdf"), Not(testing::AnyOf(HasSubstr("hunter2"), HasSubstr("$Vo"))))
            << how;
    }
}

TEST_F(Values, AFailureAtAnyCallLeavesADocumentThatWorks) {
    Doc doc = Open(Form().Text("a.x", {.widgets = 2}));
    bool failed = true;
    // Round n makes the nth host call fail. If a change needs 40 calls, rounds 1 to 40 fail and
    // round 41 leaves the failure armed, which ends the loop. The number and "sound" alternate, so
    // each `Set` is a real change.
    for (int64_t n = 1; failed; ++n) {
        host::gCallFailure.Arm(n);
        BestEffort([&] { doc.Set("a.x", std::to_string(n)); });
        failed = !host::gCallFailure.IsArmed();
        host::gCallFailure.Arm(0);
        ASSERT_TRUE(doc.Set("a.x", "sound")) << n;
    }
    EXPECT_EQ(doc.Reopen().Value("a.x"), "sound");
}

}  // namespace
}  // namespace folivo::test
