// Form data coming in, and going back to its defaults.
#include "host/document/document.h"
#include "host/support/failure.h"
#include "platform/ui/stand_in.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/model/field_node.h"
#include "plugin/script/events/calculation.h"
#include "tests/plugin/exchange/fdf/fdf_fixture.h"
#include "tests/support/browser.h"

namespace folivo::test {
namespace {

using namespace forms;

// Every calculation adds one to the script global runs, so a test can tell one recalculation after
// a whole import or reset from one for each changed field. The typeof check lets the script run
// before a test has set runs. Tests set runs to 0 once the form is open, which drops any
// calculation made by then.
const FieldSpec kCountedSum{.calculate =
                                "runs = (typeof runs == 'undefined' ? 0 : runs) + 1;"
                                "event.value = getField('a').value + getField('b').value"};

using FdfImport = FdfTest;

TEST_F(FdfImport, MenuItemSetsValuesRecalculatesOnceAndShowsTheStatus) {
    const Doc doc = Open(Form().Text("a").Text("b").Text("sum", kCountedSum).Text("p.q").CheckBox("chk"));
    doc.Eval("runs = 0");
    ui::Unattended().file = [&](const ui::FileChooser&) {
        // The field none is not in the form, and its entry is passed over without stopping the
        // rest. The entry p has both a value and Kids, but in the form p is only the parent of
        // p.q, so "kid" must reach p.q while "no" is written nowhere.
        return Write("in.fdf", FdfFile("/Status(100%s done)/Fields[<</T(a)/V(1)>> <</T(b)/V(2)>> <</T(none)/V(3)>>"
                                       "<</T(p)/V(no)/Kids[<</T(q)/V(kid)>>]>> <</T(chk)/V/Yes>>]"));
    };
    ASSERT_TRUE(app().Execute("FoliForm:ImportFDF"));
    EXPECT_EQ(doc.Value("sum"), "3");
    // The two inputs a and b both changed, so recalculating after each of them would give 2 here.
    EXPECT_EQ(doc.Eval("event.value = runs"), "1");
    EXPECT_THAT(doc.Appearance("p.q"), HasSubstr("(kid) Tj"));
    EXPECT_EQ(Syntax(doc.Dict("p"), "V"), "null");
    EXPECT_EQ(Syntax(doc.Dict("chk"), "AS"), "/Yes");
    // The percent sign and the s after it must come out as they stand, which shows that the status
    // text is not used as a format string.
    EXPECT_THAT(alerts, ElementsAre("100%s done"));
}

TEST_F(FdfImport, TheFileDialogsStartInTheFolderOfTheDocumentInFront) {
    const Doc doc = Open(Form().Text("a"));
    const std::string folder = host::Document::From(doc.model()).path().parent_path().native();
    // Without this the comparison at the end would also hold if the document's folder and the
    // chooser's folder were both empty.
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> started;
    ui::Unattended().file = [&](const ui::FileChooser& chooser) {
        started.push_back(chooser.folder);
        // Answering no file cancels the dialog, so the three commands go no further than asking
        // and the same document stays in front for the next one.
        return std::nullopt;
    };
    for (const char* command : {"FoliForm:ImportFDF", "FoliForm:ExportFDF", "Open"}) app().Execute(command);
    EXPECT_THAT(started, ElementsAre(folder, folder, folder));
}

// No document is opened here. The command still counts as executed, but even the status of the
// data is not shown.
TEST_F(FdfImport, DataWithoutADocumentDoesNothing) {
    ui::Unattended().file = [&](const ui::FileChooser&) { return Write("in.fdf", FdfFile("/Status(x)/Fields[]")); };
    ASSERT_TRUE(app().Execute("FoliForm:ImportFDF"));
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(FdfImport, BadFilesAreReportedAndLeaveCalculationOn) {
    const Doc doc = Open(Form().Text("a"));
    const std::string good = FdfFile("/Fields[<</T(a)/V(1)>>]");
    // The cases go from the outside of the file to the inside: a wrong header, a file cut off, an
    // FDF entry that is no dictionary, a field that is no dictionary, a name in place of the
    // string under T, a field that is its own kid, and an option pair with only one string. Each
    // is given with a part of the message that it must raise.
    const std::pair<std::string, std::string> kCases[] = {
        {"%PDF-1.4\n", "%FDF"},
        {good.substr(0, 40), SupErrorGetText(kErrDamagedFile).str()},
        {"%FDF-1.2\n1 0 obj <</FDF 1>> endobj trailer <</Root 1 0 R>>\n%%EOF\n", "Invalid FDF"},
        {FdfFile("/Fields[(a)]"), "Invalid FDF"},
        {FdfFile("/Fields[<</T/a/V(1)>>]"), "Invalid FDF"},
        {FdfFile("/Fields[2 0 R]", "2 0 obj <</T(a)/Kids[2 0 R]>> endobj"), "Invalid FDF"},
        {FdfFile("/Encoding/Shift-JIS/Fields[<</T(a)/Opt[[(x)]]>>]"), "Invalid FDF"},
    };
    for (const auto& [bytes, message] : kCases) {
        SCOPED_TRACE(bytes);
        const std::string path = Write("bad.fdf", bytes);
        alerts.clear();
        ui::Unattended().file = [&](const ui::FileChooser&) { return path; };
        app().Execute("FoliForm:ImportFDF");
        EXPECT_THAT(alerts, ElementsAre(HasSubstr(message)));
        // Calculation must be on again after a failure, or later edits in the open document would
        // no longer update calculated fields.
        EXPECT_TRUE(DocGetCalculate(doc.model()));

        // The same file given to the program in batch mode must end it with status 1 and exactly
        // one line of error output.
        const Finished run = RunProgram({"folivo", "--batch", folder() / "form.pdf", "--import", path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
    }
    EXPECT_EQ(doc.Value("a"), "");
}

TEST_F(FdfImport, ContainerMayBeSharedWithoutBeingACycle) {
    const Doc doc = Open(Form().Text("a.s.x").Text("b.s.x"));
    // Object 2 is reached once below a and once below b, but never below itself. A check for
    // cycles therefore has to look at the ancestors of an entry and not at everything seen before.
    // Both fields get 1, and the joined values read "11".
    Import(doc, "<</T(a)/Kids[2 0 R]>> <</T(b)/Kids[2 0 R]>>", "", "2 0 obj <</T(s)/Kids[<</T(x)/V(1)>>]>> endobj");
    EXPECT_EQ(doc.Value("a.s.x") + doc.Value("b.s.x"), "11");
}

TEST_F(FdfImport, ContainersSharedAtEveryLevelAreRefused) {
    std::string levels;
    // Objects 2 to 59 each name the next one twice, which makes 58 doublings, so object 60 is
    // reached along 2 to the power of 58 paths. There is no cycle to find, and the import has to
    // give up with an error long before it has walked them all.
    for (int number = 2; number < 60; ++number) {
        const std::string next = std::to_string(number + 1) + " 0 R ";
        levels += std::to_string(number) + " 0 obj <</T(a)/Kids[" + next + next + "]>> endobj\n";
    }
    const Doc doc = Open(Form().Text("a"));
    const OwnedObjDoc fdf = Fdf("/Fields[2 0 R]", levels + "60 0 obj <</T(a)>> endobj");
    EXPECT_TRUE(Try([&] { forms::FDFImportEntry(doc.model(), fdf); }));
}

TEST_F(FdfImport, FlagsAreReplacedOrSetAndThenCleared) {
    const Doc doc = Open(Form().Text("a", {.widgets = 2}));
    // Each case starts from field flags 1 and widget flags 2. Ff and F replace the flags and
    // switch off the Set and Clr entries beside them. Otherwise Set comes before Clr whatever
    // their order in the file: in the second case 1 with 6 set is 7, and 7 with 2 cleared is 5. An
    // Ff or F that is not an integer changes nothing but still switches off its Set entry, so the
    // fourth case stays at 1 and 2. A malformed Set entry is skipped, and the Clr beside it still
    // works.
    const std::tuple<std::string, std::string, std::string> kCases[] = {
        {"/SetFf 2/Ff 4/SetF 1/F 4", "4", "4"},
        {"/ClrFf 2/SetFf 6/ClrF 2/SetF 4", "5", "4"},
        {"/ClrFf 3/ClrF 2", "0", "0"},
        {"/Ff(x)/SetFf 2/F 4.0/SetF 4", "1", "2"},
        {"/SetFf(x)/ClrFf 1/SetF 32", "0", "34"},
    };
    for (const auto& [entries, fieldFlags, annotFlags] : kCases) {
        SCOPED_TRACE(entries);
        Import(doc, "<</T(a)/Ff 1/F 2>>");
        EXPECT_TRUE(Import(doc, "<</T(a)" + entries + ">>"));
        EXPECT_EQ(std::to_string(FieldNodeGetFieldFlags(doc.Node("a")).word()), fieldFlags);
        // Field flags are kept once for the field, but annotation flags belong to the widgets, so
        // both widgets must have changed.
        for (const int widget : {0, 1}) {
            EXPECT_EQ(std::to_string(ModelAnnotGetFlags(doc.Widget("a", widget)).word()), annotFlags);
        }
    }
}

TEST_F(FdfImport, OptionsComeBeforeTheValue) {
    const Doc doc = Open(Form().Combo("c", {.options = {"(old)"}}));
    // V stands before Opt in the entry, yet the options have to be replaced first. Only then does
    // the value 1 find the pair whose label is One, and the appearance shows the label.
    EXPECT_FALSE(Import(doc, "<</T(c)/V(1)/Opt[[(1)(One)] (Two)]>>"));
    EXPECT_THAT(doc.Appearance("c"), HasSubstr("(One) Tj"));

    // The encoding of the FDF applies to strings without a byte order mark: 82A0 is read as
    // Shift-JIS and stored as FEFF3042, while FEFF00E9 is UTF-16 already and stays as it is. A
    // text that fits PDFDocEncoding is stored in single bytes, as A7 shows.
    Import(doc, "<</T(c)/Opt[<8198> [<82A0> <FEFF00E9>]]>>", "/Encoding/Shift-JIS");
    EXPECT_EQ(Syntax(doc.Dict("c"), "Opt"), Syntax(Parse("[<A7> [<FEFF3042> <FEFF00E9>]]")));
}

TEST_F(FdfImport, OtherEntriesGoToEachWidgetButParentAndContainerValuesAreRefused) {
    const Doc doc =
        Open(Form().Text("a", {.value = "kept", .widgets = 2}).Object(1, "<</FT/Tx/T(bare)>>").Fields("1 0 R"));
    // BS is copied to both widgets. Parent is refused because it would cut the widget off from its
    // field, and an array or a dictionary as V leaves the old value in place. The field bare has
    // no widget and still takes its default value.
    EXPECT_FALSE(Import(doc, "<</T(a)/BS<</W 3>>/Parent<</T(x)>>/V[(1)]>> <</T(a)/V<<>> >> <</T(bare)/DV(d)>>"));
    for (const std::string kid : {"Kids/0", "Kids/1"}) {
        EXPECT_EQ(Syntax(doc.Dict("a"), kid + "/BS"), "<</W 3>>");
        EXPECT_EQ(Syntax(doc.Dict("a"), kid + "/Parent/T"), "(a)");
    }
    EXPECT_EQ(doc.Value("a"), "kept");
    // The new default of bare shows as its value only after a reset. A null list resets the whole
    // form, so the check of a has to come before it.
    FormResetFields(doc.model(), {}, true);
    EXPECT_EQ(doc.Value("bare"), "d");
}

TEST_F(FdfImport, PushButtonTakesIconsAndAValidFit) {
    const Doc doc = Open(Form()
                             .Stream(1, "/Subtype/Form/BBox[0 0 9 9]", "old")
                             .Button("go", {.widgetEntries = "/H/P/MK<</TP 1/I 1 0 R/IX 1 0 R>>"})
                             .Text("text"));
    const std::string icon = "2 0 obj <</Subtype/Form/BBox[0 0 5 5]/Length 3>> stream\nnew\nendstream endobj";
    const auto look = [&](std::string_view entry) { return At(At(doc.Dict("go"), "MK"), entry); };

    // The normal face N is a number and no stream, so the whole AP is left out, even its good D,
    // and the button keeps both old icons.
    Import(doc, "<</T(go)/AP<</N 7/D 2 0 R>> >>", "", icon);
    EXPECT_EQ(Data(look("I")) + Data(look("IX")), "oldold");
    EXPECT_FALSE(Import(doc, "<</T(go)/IF<</SW/N/S/A/A[0 1]>>/AP<</N 2 0 R/R 2 0 R>> >>", "", icon));
    // I, IX and RI hold the icons for N, D and R. An AP that is accepted replaces the whole set,
    // so IX, for which it names nothing, is now gone.
    EXPECT_EQ(Data(look("I")) + ',' + Data(look("IX")) + ',' + Data(look("RI")), "new,,new");
    EXPECT_THAT(doc.Appearance("go"), HasSubstr(" Do"));
    EXPECT_EQ(Syntax(look("IF")), "<</A [0 1] /S /A /SW /N>>");

    // The positions under A must lie between 0 and 1. With 1.5 the whole fit is refused, and SW
    // keeps the N of the import before. The next import has 0.25 in the same place and is taken.
    Import(doc, "<</T(go)/IF<</SW/B/S/P/A[1.5 0]>> >>");
    EXPECT_EQ(Syntax(look("IF/SW")), "/N");
    Import(doc, "<</T(go)/IF<</SW/B/S/P/A[0.25 0]>> >>");
    EXPECT_EQ(Syntax(look("IF/SW")), "/B");

    EXPECT_FALSE(Import(doc, "<</T(text)/AP<</N 2 0 R>> >>", "", icon));
    EXPECT_NE(doc.Appearance("text"), "new");
}

TEST_F(FdfImport, ListenersRefuseItOrChangeItsAnswer) {
    const Doc doc = Open(Form().Text("a"));
    uint32_t answer = 0;
    // The event arrives with refusal at 1, and what the listener leaves there decides. With 0
    // nothing is imported. With 0x10001 the low bit still lets the values in, but the added bit 16
    // turns the answer of the import to false.
    const auto listener = [](FieldEventData* event, void* client) {
        EXPECT_EQ(event->refusal, 1u);
        EXPECT_TRUE(event->doc && event->fdf);
        event->refusal = *static_cast<uint32_t*>(client);
    };
    BroadcastAddListener(Broadcast::FdfWillImport, listener, nullptr, &answer);
    EXPECT_TRUE(Import(doc, "<</T(a)/V(1)>>"));
    EXPECT_EQ(doc.Value("a"), "");
    answer = 0x10001;
    EXPECT_FALSE(Import(doc, "<</T(a)/V(1)>>"));
    EXPECT_EQ(doc.Value("a"), "1");
}

TEST_F(FdfImport, FieldsThatAskArePostedBackOnce) {
    Browser browser{*this};
    const Form form = Form().Text("a", {.entries = "/TU(Tip)"}).Text("b");
    const Doc doc = browser.Show(Write("web.pdf", form.Bytes()), "http://h/web.pdf");
    const std::string fields = "/Fields[<</T(a)/V(1)/AskForm[/V/TU]>> <</T(b)/V(2)>>]";

    // The field a asks to be sent back, but this data names no address for it, so no request goes
    // out.
    FDFImport(doc.window(), doc.model(), Fdf(fields));
    EXPECT_THAT(browser.requests, IsEmpty());

    std::string copy;
    EXPECT_TRUE(FDFImport(doc.window(), doc.model(), Fdf(fields + "/Status(Hi)/AskFormURL(http://h/ask)"), &copy));
    ASSERT_EQ(browser.requests.size(), 1u);
    EXPECT_EQ(browser.requests[0].address, "http://h/ask");
    // Only a is posted, with the two entries that it asked for and its name. The copy on disk has
    // the fields a and b with their values, but neither AskForm nor the status.
    EXPECT_THAT(browser.requests[0].bytes, HasSubstr("/Fields[<</V(1)/TU(Tip)/T(a)>>]"));
    EXPECT_THAT(ReadFile(copy), HasSubstr("<</Fields[<</T(a)/V(1)>> <</T(b)/V(2)>>]>>"));
    // The copy was handed to the caller and stays. Whatever else the import wrote to the temporary
    // folder must be gone.
    EXPECT_THAT(TemporaryFiles(), ElementsAre(copy));
}

TEST_F(FdfImport, PostBackNeverWritesToAFile) {
    const Doc doc = Open(Form().Text("a"));
    const std::string victim = Write("victim.txt", "precious");
    // The address is a plain local path. Posting must fail with an alert and leave the file there
    // untouched, and the value that was already imported stays.
    Import(doc, "<</T(a)/V(1)/AskForm[/V]>>", "/AskFormURL(" + victim + ")");
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_THAT(alerts, ElementsAre("Error opening URL to submit this form"));
    EXPECT_EQ(doc.Value("a"), "1");
}

TEST_F(FdfImport, ScriptsMayRemoveFieldsOrCloseTheDocumentMeanwhile) {
    // Setting a runs its validation script, which removes a itself and also b, whose entry is
    // still waiting. The import must not use a field found before the script ran, and must still
    // get to c.
    const Doc doc = Open(Form().Text("a", {.validate = "removeField('a'); removeField('b')"}).Text("b").Text("c"));
    const std::string fields = "<</T(a)/V(1)>> <</T(b)/V(2)>> <</T(c)/V(3)>>";
    Import(doc, fields);
    EXPECT_THAT(doc.FieldNames(), ElementsAre("c"));
    EXPECT_EQ(doc.Value("c"), "3");

    Doc doomed = Open(Form().Text("a").Text("b").Text("c"));
    // The first committed value closes the document while two entries are still to come. The
    // import has to notice this and end without an error instead of going on with a document that
    // is gone.
    const auto close = [](FieldEventData*, void* client) { ViewCloseDoc(static_cast<Doc*>(client)->window(), true); };
    BroadcastAddListener(Broadcast::Commit, close, nullptr, &doomed);
    EXPECT_FALSE(Try([&] { Import(doomed, fields); }));
    EXPECT_FALSE(ViewDocIsValid(doomed.window()));
}

TEST_F(FdfImport, FailureAtAnyHostCallLeavesCalculationOn) {
    const Doc doc = Open(Form().CheckBox("a"));
    const OwnedObjDoc fdf = Fdf("/Fields[<</T(a)/V/Yes/SetFf 2>>]");
    // Each round makes a later host call fail, starting with the first. The loop ends when import
    // and reset have finished with the failure still armed, because then there was no call left
    // for it to hit. Calculation must be on after every round, wherever the failure struck.
    for (int64_t call = 1, ranThrough = false; !ranThrough; ++call) {
        host::gCallFailure.Arm(call);
        BestEffort([&] {
            FDFImportEntry(doc.model(), fdf);
            FormResetFields(doc.model(), {}, true);
        });
        ranThrough = std::exchange(host::gCallFailure, {}).IsArmed();
        ASSERT_TRUE(DocGetCalculate(doc.model())) << call;
    }
}

using FormReset = FdfTest;

TEST_F(FormReset, ListsChooseTheFields) {
    const FieldSpec spec{.defaultValue = "d", .flags = {FieldFlag::NoExport, FieldFlag::Required}};
    const Doc doc = Open(Form().Text("a.b", spec).Text("a.c", spec).Text("ab", spec));
    // The values are read in the order a.b, a.c, ab, with x for a field left alone and d for one
    // that was reset. Listing a takes in a.b and a.c but not ab, since names match by whole parts.
    // A null list means the whole form, while an empty array lists nothing: it resets no field, or
    // all of them when the list tells what to leave out.
    const std::tuple<std::string, bool, std::string> kCases[] = {
        {"null", true, "ddd"},    {"[(a)]", true, "ddx"}, {"[(a)]", false, "xxd"},
        {"[/a.c]", false, "dxd"}, {"[]", true, "xxx"},    {"[]", false, "ddd"},
    };
    for (const auto& [list, onlyListed, values] : kCases) {
        for (const char* name : {"a.b", "a.c", "ab"}) doc.Set(name, "x");
        FormResetFields(doc.model(), Parse(list), onlyListed);
        EXPECT_EQ(doc.Value("a.b") + doc.Value("a.c") + doc.Value("ab"), values) << list << onlyListed;
    }
}

TEST_F(FormReset, FieldsWithoutDefaultsEndEmptyOrAtTheFirstOptionAndCalculationRunsOnce) {
    const Doc doc = Open(Form()
                             .Text("a", {.value = "5", .defaultValue = "1"})
                             .Text("b", {.value = "5", .defaultValue = "2"})
                             .Text("sum", kCountedSum)
                             .Text("text", {.value = "x"})
                             .List("list", {.value = "two", .options = {"(one)", "(two)"}}));
    doc.Eval("runs = 0");
    FormResetFields(doc.model(), {}, true);
    // The sum is that of the defaults 1 and 2, calculated once after both are in place. Without a
    // default, text ends empty and list goes to its first option.
    EXPECT_EQ(doc.Value("sum") + ',' + doc.Value("text") + ',' + doc.Value("list"), "3,,one");
    EXPECT_EQ(doc.Eval("event.value = runs"), "1");
}

TEST_F(FormReset, SkipsFieldsThatAScriptHasRemoved) {
    // Whichever of the two fields is reset first removes both, so the reset meets one that no
    // longer exists and has to pass over it on the way to c.
    const FieldSpec remover{.value = "x", .defaultValue = "d", .validate = "removeField('a'); removeField('b')"};
    const Doc doc = Open(Form().Text("a", remover).Text("b", remover).Text("c", {.value = "x"}));
    FormResetFields(doc.model(), {}, true);
    EXPECT_THAT(doc.FieldNames(), ElementsAre("c"));
    EXPECT_EQ(doc.Value("c"), "");
}

}  // namespace
}  // namespace folivo::test
