/*
 * Opens forms built in memory, feeds them keystrokes and checks where the focus lands, what is
 * stored and which scripts ran. Form describes the fields, Open turns it into a live document, and
 * Focused and Value read the state back. Scripts print lines that Heard() hands over and forgets,
 * so a second call lists just what came since the first. Where a test needs trouble in the middle
 * of a commit, OnHearing hooks a callback to one of those lines, and the callback changes or
 * closes the document while Tab is still at work.
 */
#include "plugin/core/model/field_edit.h"
#include "tests/plugin/fields/handler/filling.h"

namespace folivo::test {
namespace {

class Keyboard : public Filling {
protected:
    /// Where the focus is after each of so many presses of Tab.
    static std::vector<std::string> Tabs(Doc& doc, int count, Modifiers modifiers = {}) {
        // The focus is read after a press, so the field that had it beforehand is not in the list.
        // An empty string stands for no focus at all.
        std::vector<std::string> stops;
        while (count-- > 0) stops.push_back(Focused(doc.Keys("\t", modifiers)));
        return stops;
    }
};

TEST_F(Keyboard, TabLooksOnlyAtTheAdjacentPageBeforeItGoesRoundItsOwn) {
    // Page numbers count from 0. After B comes page 1, which is empty, so Tab goes back to A and
    // does not look as far as C on page 2. Backwards from page 0 the adjacent page is the last
    // one, which is why Shift+Tab finds C, and forwards from page 2 it is page 0 again.
    auto doc = Open(Form().Text("A").Text("locked", {.flags = FieldFlag::ReadOnly}).Text("B").Text("C", {.page = 2}));
    EXPECT_THAT(Tabs(doc, 3), ElementsAre("A", "B", "A"));
    EXPECT_THAT(Tabs(doc, 1, Modifier::Shift), ElementsAre("C"));
    EXPECT_EQ(ViewPageViewGetPageNum(doc.view()), 2);
    EXPECT_THAT(Tabs(doc, 1), ElementsAre("A"));
    EXPECT_EQ(ViewPageViewGetPageNum(doc.view()), 0);
}

TEST_F(Keyboard, TabVisitsEveryKindThatCanBeSeenAndChangesNothing) {
    const FieldSpec choice{.value = "b", .options = {"(a)", "(b)"}};
    // The link annotation, the widget with flag 2 (Hidden) and the one with flag 32 (NoView) lie
    // between the others and must be stepped over, which leaves seven stops.
    auto doc = Open(Form()
                        .Object(1, "<</Subtype/Link/Rect[0 0 9 9]>>")
                        .Annots("1 0 R")
                        .Button("button")
                        .Text("hidden", {.widgetEntries = "/F 2"})
                        .CheckBox("check")
                        .Text("unseen", {.widgetEntries = "/F 32"})
                        .Combo("combo", choice)
                        .List("list", choice)
                        .Radio("radio", {"x"})
                        .Signature("signature")
                        .Text("text", {.value = "kept"}));
    const std::vector<std::string> order{"button", "check", "combo", "list", "radio", "signature", "text"};
    // With no focus yet, Shift+Tab starts at the last field, so the stops come out in reverse.
    EXPECT_THAT(Tabs(doc, 7, Modifier::Shift), testing::ElementsAreArray(order.rbegin(), order.rend()));
    // Escape drops the focus, so that the forward round starts at the first field. Without it the
    // focus would still be on "button" and the first stop would be "check".
    doc.Keys("\x1b");
    EXPECT_EQ(Focused(doc), "");
    EXPECT_EQ(Tabs(doc, 7), order);
    // The values are b, b, Off and kept, just as the form was opened with: passing through a field
    // neither toggles nor edits it.
    EXPECT_EQ(doc.Value("combo") + doc.Value("list") + doc.Value("check") + doc.Value("text"), "bbOffkept");
}

TEST_F(Keyboard, TabScrollsTheNextFieldIntoView) {
    auto doc = Open(Form().Text("top").Text("bottom", {.rect = "400 20 600 40"}));
    // The zoom of 4 makes the page larger than the window shows, so the field in the lower right
    // corner is out of sight until Tab brings it in.
    ViewPageViewZoomTo(doc.view(), ZoomType::NoVary, 4_fx);
    doc.Click("top").Keys("\t");
    const DevRect rect = ViewPageViewGetAnnotRect(doc.view(), doc.Widget("bottom"));
    EXPECT_TRUE(ShortRectContainsPoint(ViewPageViewGetAperture(doc.view()), {rect.left, rect.bottom}));
    // Typing straight after Tab shows that the editor is open in the new field, and the newline
    // commits the text.
    EXPECT_EQ(doc.Keys("here\n").Value("bottom"), "here");
}

TEST_F(Keyboard, TabBeepsWhenTheLastStopHasLockedItself) {
    // Tab commits the "x", the commit runs this script, and the only field becomes read-only
    // before the next stop is looked for. No stop is left, hence one beep and no focus.
    auto doc = Open(Form().Text("once", {.validate = "event.target.readonly = true"}));
    doc.Click("once").Keys("x\t");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Focused(doc), "");
}

TEST_F(Keyboard, AFormThatForbidsFillingInHasOnlyItsPushButtons) {
    ForbidFilling();
    auto doc = Open(Form().Button("go", {.mouseUp = kSayName}).Text("name", Talking()).CheckBox("gift", Talking()));
    // Both talking fields would print lines if they took the click. Just the push button's "Mouse
    // Up" is heard, and Tab from "go" comes round to "go" again.
    doc.Click("name").Click("gift").Click("go");
    EXPECT_THAT(Tabs(doc, 2), ElementsAre("go", "go"));
    EXPECT_THAT(Heard(), ElementsAre("Mouse Up"));
}

TEST_F(Keyboard, AFilesPermissionsDecideWhetherItIsFilledInAndWhetherItIsEdited) {
    const std::string plain = Write("plain.pdf", Form().Text("name").CheckBox("gift").Bytes());
    // What qpdf calls each level of change that a file allows.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"none", " Off", false}, {"form", "x Yes", false}, {"annotate", "x Yes", false}, {"all", "x Yes", true}};
    // The expected text is the name's value, a space and the check box's value, so " Off" means
    // that neither took the input. Filling in and editing are separate rights: "form" and
    // "annotate" permit the first but not the widget tool, "all" permits both.
    for (const auto& [allowed, filled, editable] : cases) {
        const std::string path = folder() / (std::string{allowed} + ".pdf");
        RunProgram({"qpdf", "--encrypt", "", "owner", "256", std::string{"--modify="} + allowed, "--", plain, path});
        auto doc = OpenFile(path);
        doc.Click("name").Keys("x\t").Click("gift");
        EXPECT_EQ(doc.Value("name") + " " + doc.Value("gift"), filled) << allowed;
        EXPECT_EQ(app().Execute("FoliForm:WidgetTool"), editable) << allowed;
        doc.Close();
    }
}

TEST_F(Keyboard, AFieldWhoseLookCannotBeReadIsFilledInLikeAnyOther) {
    // In turn: no font is set, g gets two operands where it takes one, k gets five where it takes
    // four, and the font name is unknown.
    for (const std::string look : {"(0 g)", "(/Helv 10 Tf 0 0 g)", "(/Helv 10 Tf 1 2 3 4 5 k)", "(/Nope 10 Tf 0 g)"}) {
        const std::string entries = "/DA" + look;
        auto doc = Open(Form()
                            .Text("first")
                            .Text("broken", {.entries = entries})
                            .Combo("choice", {.flags = FieldFlag::Edit, .options = {"(a)"}, .entries = entries})
                            .Text("last"));
        doc.Click("first").Keys("1\t");
        EXPECT_EQ(Focused(doc), "broken") << look;
        EXPECT_EQ(Focused(doc.Keys("2\t")), "choice") << look;
        EXPECT_EQ(Focused(doc.Keys("b\t")), "last") << look;
        doc.Keys("3\t");
        EXPECT_EQ(doc.Value("first") + doc.Value("broken") + doc.Value("choice") + doc.Value("last"), "12b3") << look;
        EXPECT_THAT(doc.Appearance("broken"), HasSubstr("(2) Tj")) << look;
        // A click selects the whole text, so the 4 replaces the 2 and the value is not "24".
        EXPECT_EQ(doc.Click("broken").Keys("4\n").Value("broken"), "4") << look;
        EXPECT_THAT(Heard(), IsEmpty()) << look;
        doc.Close();
    }
}

TEST_F(Keyboard, AFieldWhoseEditorCannotOpenKeepsTheFocusThatTabGaveIt) {
    auto doc = Open(Form().Text("first").Text("second").Text("last"));
    doc.Click("first").Keys("1");
    // The editor's tracker asks this as the editor opens.
    const Proc usual = Break<kErrGeneral>(ViewPageViewIsPageVisible);
    doc.Keys("\t");
    // The entry is put back before the next key, because "last" has to open its editor normally.
    SupTableSetEntry(ViewerTable::entries, decltype(ViewPageViewIsPageVisible)::kSlot, usual);
    // The widget is selected although it has no editor, and the next Tab therefore carries on from
    // "second" and not from the start.
    EXPECT_TRUE(ModelAnnotEqual(ViewDocSelectedAnnot(doc.window()), doc.Widget("second")));
    EXPECT_EQ(Focused(doc.Keys("\t")), "last");
    doc.Keys("2\t");
    EXPECT_EQ(doc.Value("first") + doc.Value("last"), "12");
}

TEST_F(Keyboard, TabGoesNowhereWhenTheCommitRemovesTheFieldOrClosesTheDocument) {
    const Form form = Form().Text("first", {.validate = kSayName}).Text("next", Talking());
    auto doc = Open(form);
    // The hook fires inside the commit that Tab starts, when the next stop is still to be focused.
    // The talking scripts of "next" would be heard if Tab went on after all.
    OnHearing("Validate", [&] { FieldRemoveWidgets(doc.model(), {"first", Encoding::Host}); });
    doc.Click("first").Keys("x\t");
    EXPECT_THAT(Heard(), ElementsAre("Validate"));

    doc = Open(form);
    OnHearing("Validate", [&] { ViewCloseDoc(doc.window(), true); });
    doc.Click("first").Keys("x\t");
    EXPECT_THAT(Heard(), ElementsAre("Validate"));
}

TEST_F(Keyboard, TabFindsItsWayWhenTheCommitInsertsAPage) {
    auto doc = Open(Form().Text("first", {.validate = kSayName}).Text("next"));
    // The page goes in during the commit, so a page number noted before it may be stale when Tab
    // looks for "next". The new page is released at once, as just its presence matters.
    OnHearing("Validate", [&] { ModelPageRelease(ModelDocCreatePage(doc.model(), -1, {0_fx, 99_fx, 99_fx, 0_fx})); });
    EXPECT_EQ(Focused(doc.Click("first").Keys("x\t")), "next");
}

TEST_F(Keyboard, TypingAndTabRunTheScriptsInOrderAndEscapeOnlyBlurs) {
    // While typing, the script prints the selection and the inserted text: "false 0 3 a" means
    // that "a" replaces characters 0 to 3, all of "old". At the commit it prints the commit key in
    // their place, which is 3 for Tab.
    const std::string keystroke =
        "console.println([event.name, event.willCommit, event.selStart].concat("
        "event.willCommit ? [event.commitKey] : [event.selEnd, event.change]).join(' '))";
    FieldSpec spec = Talking({.value = "old", .keystroke = keystroke, .validate = kSayName, .format = kSayName});
    spec.blur = "console.println('Blur ' + event.value)";
    auto doc = Open(Form().Text("name", spec).Text("sum", {.calculate = kSayName}));
    // Empties the log, so that lines printed while the form opened are not counted below.
    Heard();

    doc.Click("name").Keys("a\x1b");
    EXPECT_THAT(Heard(), ElementsAre("Mouse Down", "Focus", "Mouse Up", "Keystroke false 0 3 a", "Blur old"));
    EXPECT_EQ(doc.Value("name"), "old");

    doc.Click("name").Keys("a\t");
    // Blur comes before the commit and still sees the old value. Then follow the final keystroke,
    // Validate, the calculation of "sum" and Format. After Escape, above, the list ends with Blur
    // and the value stays "old".
    EXPECT_THAT(Heard(), ElementsAre("Mouse Down", "Focus", "Mouse Up", "Keystroke false 0 3 a", "Blur old",
                                     "Keystroke true -1 3", "Validate", "Calculate", "Format"));
    EXPECT_EQ(doc.Value("name"), "a");
}

TEST_F(Keyboard, SpaceTogglesACheckBoxAndAPageTurnBlursIt) {
    auto doc = Open(Form().CheckBox("gift", {.focus = kSayName, .blur = kSayName}).Pages(2));
    // Tab gives the box the focus and the space toggles it from Off to Yes.
    EXPECT_EQ(doc.Keys("\t ").Value("gift"), "Yes");
    ViewPageViewGoToPage(doc.view(), 1);
    EXPECT_THAT(Heard(), ElementsAre("Focus", "Blur"));
    EXPECT_EQ(Focused(doc), "");
}

TEST_F(Keyboard, SpaceOnASignatureRunsItsActionAndThenAsksForThePlugIn) {
    auto doc = Open(Form().Signature("signature", {.mouseUp = "console.println('up')"}));
    doc.Keys("\t ");
    EXPECT_THAT(Heard(),
                ElementsAre("up", HasSubstr("The plug-in required by this 'Signature' field is unavailable.")));
}

TEST_F(Keyboard, KeysGoToTheFrontDocumentAfterAnotherHasClosed) {
    auto first = Open(Form().CheckBox("gift"));
    first.Keys("\t");
    // The second document takes the keyboard and then goes away with its focus still set.
    Open(Form().CheckBox("other")).Keys("\t").Close();
    // The first document gets no new Tab here, so the space works only if its own focus has
    // outlived the other document.
    EXPECT_EQ(first.Keys(" ").Value("gift"), "Yes");
}

TEST_F(Keyboard, TextBeingTypedIsSaved) {
    auto doc = Open(Form().Text("name"));
    // No Enter or Tab ends the edit, so saving has to commit the pending text itself.
    EXPECT_EQ(doc.Click("name").Keys("Ada").Reopen().Value("name"), "Ada");
}

}  // namespace
}  // namespace folivo::test
