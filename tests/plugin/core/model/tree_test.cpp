/*
 * Checks how the tree of fields changes and heals when widgets, names, types and pages come and
 * go, when a host call fails, and when the file was malformed to begin with. A typical test builds
 * a file with Form, opens it, makes one edit and then reads the raw dictionaries, since the shape
 * that goes into the file matters as much as what a node reports. Names() shows a nameless kid as
 * a dash, so "--" stands for two bare widgets. Reopening separates what was saved from what the
 * index held in memory.
 */
#include "host/support/failure.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/view_helpers.h"
#include "tests/plugin/core/model/model_test.h"

namespace folivo::test {
namespace {

using namespace forms;
using namespace std::literals;

// The last two arguments are opposite corners, for a field 100 wide and 20 high. A refusal comes
// back as a null node.
FieldNode Create(const Doc& doc, std::string_view name, std::string_view kind = "text") {
    return FieldCreate(doc.model(), {name, Encoding::Host}, kind, 0, {10_fx, 10_fx}, {110_fx, 30_fx});
}

using Tree = ModelTest;

TEST_F(Tree, ASecondWidgetSplitsAMergedField) {
    const Doc doc = Open(Form().Text("x", {.value = "v", .keystroke = "1", .focus = "2"}).Text("y"));
    int splits = 0;
    Hear(Broadcast::FieldSplit, [&](auto&) { ++splits; });
    const ObjHandle old = doc.Dict("x");
    ASSERT_TRUE(Create(doc, "x"));

    const ObjHandle field = doc.Dict("x");
    // The new parent takes over the name and goes to the end of Fields, while the old dictionary
    // stays on as its first, nameless kid.
    EXPECT_EQ(Names(At(doc.FormDict(), "Fields")), "(y)(x)");
    EXPECT_EQ(Names(At(field, "Kids")), "--");
    EXPECT_TRUE(ObjEqual(At(field, "Kids/0"), old));
    // What belongs to the field, here its type and keystroke script, moves up; the focus script
    // belongs to the widget and stays below.
    EXPECT_EQ(Syntax(field, "FT") + Syntax(field, "AA/K/JS") + Syntax(field, "AA/Fo"), "/Tx(1)null");
    EXPECT_EQ(Syntax(old, "FT") + Syntax(old, "AA/K") + Syntax(old, "AA/Fo/JS"), "nullnull(2)");

    ASSERT_TRUE(Create(doc, "x"));
    EXPECT_EQ(Names(At(field, "Kids")), "---");
    EXPECT_EQ(splits, 1);
}

TEST_F(Tree, CreatingMakesTheFormAndTheParentsAndAFailureLeavesNothing) {
    Doc doc = Open(Form().WithoutForm().PageEntries(0, "/Rotate 90"));
    ASSERT_TRUE(Create(doc, "a.b.c."));
    // On a page turned by 90 degrees the rectangle is turned as well: x runs from 612 - 30 = 582
    // to 612 - 10 = 602, and y from 10 to 110. The full stop at the end of the name is dropped.
    EXPECT_EQ(Syntax(doc.Dict("a.b.c"), "Rect") + Syntax(doc.Dict("a.b.c"), "MK/R"), "[582 10 602 110]90");
    EXPECT_THAT(Syntax(doc.FormDict(), "DA"), HasSubstr("/Helv 0 Tf 0 g"));
    // The first is a parent, the second would lie below a field with a widget, and the others have
    // no name.
    for (const char* name : {"a", "a.b.c.d", "...", ""}) EXPECT_FALSE(Create(doc, name)) << name;
    EXPECT_FALSE(Create(doc, "z", "Text"));
    EXPECT_EQ(ObjArrayLength(At(doc.Page(0), "Annots")), 1);

    // Growing from one byte by two at a time, the name stops at 253 bytes, a chain of 127 parts.
    std::string deep = "d";
    while (deep.size() < 253) deep += ".d";
    EXPECT_TRUE(Create(doc, deep));
    EXPECT_THAT(doc.Reopen().FieldNames(), ElementsAre("a.b.c", deep));
}

TEST_F(Tree, RemovingTheLastWidgetTakesEmptyAncestorsAndTheCalculationAlong) {
    Doc doc = Open(Form().Text("a.b.c", {.widgets = 2, .calculate = "1"}).Text("d"));
    FieldRemoveWidgets(doc.model(), {"a.b.c", Encoding::PdfDoc});
    EXPECT_FALSE(doc.Node("a"));
    doc = doc.Reopen();
    // The emptied b and a leave with c, and CO goes along with its last entry.
    EXPECT_EQ(Names(At(doc.FormDict(), "Fields")) + Syntax(doc.FormDict(), "CO"), "(d)null");
}

TEST_F(Tree, AMalformedTreeCostsNoSoundField) {
    const std::string huge(70'000, 'v');
    Form form;
    // Object 1 is its own kid and object 4 its own parent, object 3 has a full stop in its partial
    // name, object 5 has no name, and Fields lists a number and an object that does not exist.
    // Amid this the kid named sound must still be found.
    form.Text("first", {.value = huge})
        .Object(1, "<</T(loop)/Kids[1 0 R 2 0 R 3 0 R 7 (text)]>>")
        .Object(2, "<</T(sound)/Parent 1 0 R" + kTextWidget + ">>")
        .Object(3, "<</T(a.b)/Parent 1 0 R" + kTextWidget + ">>")
        .Object(4, "<</T(own)/Parent 4 0 R" + kTextWidget + ">>")
        .Object(5, "<<" + kTextWidget + ">>")
        .Fields("1 0 R 4 0 R 5 0 R 99 0 R 12")
        .Annots("2 0 R 3 0 R 4 0 R 5 0 R null")
        .Text("badFont", {.value = "kept", .entries = "/DA(nonsense)"})
        .Text("last", {.value = "z"})
        .FormEntries("/NeedAppearances true");
    Doc doc = Open(form);
    EXPECT_EQ(Try([&] { FieldNodeFromDict(At(doc.Dict("loop"), "Kids/2")); }), kErrBadFormEntry);
    EXPECT_THAT(doc.Appearance("first"), HasSubstr("vvv"));

    doc = doc.Reopen();
    EXPECT_THAT(doc.FieldNames(), ElementsAre("badFont", "first", "last", "loop.sound"));
    EXPECT_EQ(doc.Value("first"), huge);
    EXPECT_EQ(doc.Value("badFont"), "kept");
    // The appearances have been made, so the request for them is gone from the saved form.
    EXPECT_EQ(Syntax(doc.FormDict(), "NeedAppearances"), "null");
}

TEST_F(Tree, AHostThatFailsWhileTheFieldsAreReadCostsNoFieldForGood) {
    Doc doc = Open(Form().Text("a", {.page = 1}).Text("b.c", {.page = 1, .widgets = 2}).Text("d", {.page = 1}));
    bool failed = true;
    // Each round arms the failure one call later. If it is still armed afterwards it was not
    // reached, so the rounds have covered the calls of the save and the look-up, and the loop
    // ends.
    for (int64_t n = 1; failed; n += 1) {
        // A new file drops the index, and the next look-up reads the fields again.
        host::gCallFailure.Arm(n);
        BestEffort([&] { doc.Save("copy" + std::to_string(n) + ".pdf"); });
        BestEffort([&] { doc.Node("d"); });
        failed = !host::gCallFailure.IsArmed();
        // Disarmed before the check, so that the reading it causes is not hit.
        host::gCallFailure.Arm(0);
        EXPECT_THAT(doc.FieldNames(), ElementsAre("a", "b.c", "d")) << n;
    }
}

TEST_F(Tree, AFieldWhoseNodeFailsStaysInTheFile) {
    // As a font that the form cannot resolve fails.
    Hear(Broadcast::Format, [](auto&) { Raise(kErrBadFormEntry); });
    const Doc doc = Open(Form().Text("a.b", {.value = "v", .entries = "/NeedAppearances false"}));
    EXPECT_FALSE(doc.Node("a.b"));
    // The node is refused in memory, yet the dictionary must stay, or a passing fault would cost
    // the file its field.
    EXPECT_EQ(Names(At(doc.FormDict(), "Fields/0/Kids")), "(b)");
}

TEST_F(Tree, ARefusedFormIsLeftUntouched) {
    Doc doc = Open(Form().Text("x", {.calculate = "1"}).FormEntries("/FoliForm 0.79"));
    // A form marked 0.79 is refused and one marked 0.8 accepted. The refused one counts as no form
    // at all, but its entries must still be there after a reopening.
    EXPECT_FALSE(FieldNodeFromDict(At(doc.Page(0), "Annots/0")));
    EXPECT_FALSE(DocHasFormDict(doc.model()));
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
    EXPECT_EQ(Names(At(doc.Reopen().FormDict(), "CO")), "(x)");
    EXPECT_TRUE(DocHasFormDict(Open(Form().FormEntries("/FoliForm 0.8")).model()));
}

TEST_F(Tree, Utf16NamesStayDistinct) {
    // Cut at the first zero byte, both kids' names would shrink to the bare mark and become one.
    const Doc doc = Open(Form()
                             .Object(1, "<</T(p)/Kids[2 0 R 3 0 R]>>")
                             .Object(2, "<</T<FEFF0061>/V(1)/Parent 1 0 R" + kTextWidget + ">>")
                             .Object(3, "<</T<FEFF0062042E>/V(2)/Parent 1 0 R" + kTextWidget + ">>")
                             .Fields("1 0 R"));
    EXPECT_EQ(doc.Value("\xFE\xFF\0p\0.\0a"sv), "1");
    EXPECT_EQ(doc.Value("\xFE\xFF\0p\0.\0b\x04\x2E"sv), "2");
}

TEST_F(Tree, OtherProducersLeftoversAreRepaired) {
    // Objects 1, 2 and 3 sit on the page but are not in Fields; 3 becomes a second widget of x.
    // Object 4 is a second t, whose kid b joins the t that holds a. Object 7 is the reverse,
    // listed in Fields but on no page.
    Doc doc = Open(Form()
                       .Text("x", {.value = "1"})
                       .Text("t.a")
                       .Object(1, "<</T(dotted.name)" + kTextWidget + ">>")
                       .Object(2, "<</T(unlisted)" + kTextWidget + ">>")
                       .Object(3, "<</T(x)" + kTextWidget + ">>")
                       .Object(4, "<</T(t)/Kids[5 0 R]>>")
                       .Object(5, "<</T(b)/Parent 4 0 R" + kTextWidget + ">>")
                       .Object(6, "<</T(x.under)" + kTextWidget + ">>")
                       .Object(7, "<</T(homeless)" + kTextWidget + ">>")
                       .Fields("7 0 R")
                       .Annots("1 0 R 2 0 R 3 0 R 5 0 R")
                       .FormEntries("/NeedAppearances true"));
    EXPECT_THAT(doc.FieldNames(), ElementsAre("dotted.name", "homeless", "t.a", "t.b", "unlisted", "x"));
    EXPECT_THAT(doc.Appearance("x", 1), HasSubstr("(1) Tj"));

    // A widget that no field can take is hidden, and goes at the next save together with those on no page.
    const AcquiredPage page{doc.model(), 0};
    const ModelAnnot stray = ModelPageCreateAnnot(page, kAfterLastAnnot, key::Widget, {});
    // The field unlisted has a widget of its own, so nothing can lie below it.
    ObjDictPutString(ModelAnnotGetObj(stray), key::T, "unlisted.under");
    EXPECT_FALSE(FieldNodeFromAnnot(stray));
    // 3 is Invisible, 1, plus Hidden, 2.
    EXPECT_EQ(ModelAnnotGetFlags(stray).word(), 3u);
    doc.Save();
    EXPECT_EQ(ModelPageGetAnnotIndex(page, stray), -1);
    EXPECT_THAT(doc.FieldNames(), ElementsAre("dotted.name", "t.a", "t.b", "unlisted", "x"));
    EXPECT_EQ(Syntax(doc.FormDict(), "$Wa"), "null");
}

TEST_F(Tree, ADottedNameOfTooManyPartsStaysTheWidgetsOwn) {
    // Cut to the length of a full name, ten thousand parts would still be a chain of a hundred parents.
    std::string deep = "p";
    for (int part = 1; part < 10'000; ++part) deep += ".p";
    std::string shallow = "q";
    for (int part = 1; part < 100; ++part) shallow += ".q";
    Doc doc = Open(Form()
                       .Object(1, "<</T(" + deep + ")/V(kept)" + kTextWidget + ">>")
                       .Object(2, "<</T(" + shallow + ")" + kTextWidget + ">>")
                       .Annots("1 0 R 2 0 R"));
    // The name is cut at 253 bytes, where a part ends; one byte more would leave a bare full stop
    // at the end.
    const std::string read = deep.substr(0, 253);
    EXPECT_THAT(doc.FieldNames(), ElementsAre(read, shallow));
    EXPECT_FALSE(doc.Node("p"));
    EXPECT_TRUE(doc.Node("q"));
    EXPECT_EQ(doc.Value(read), "kept");
    // The cut applies to the name the field is found by; the string in the file keeps its 19,999
    // bytes.
    EXPECT_EQ(ObjGetString(At(doc.Page(0), "Annots/0/T")).size(), deep.size());
    ASSERT_TRUE(doc.Set(read, "new"));
    EXPECT_EQ(doc.Reopen().Value(read), "new");
}

TEST_F(Tree, AFieldWithoutKidsIsFoundWhenItGetsOne) {
    // A field with an empty Kids array has no widget to lead to it. It must be found all the same,
    // or creating a.b would add a second a to Fields.
    const Doc doc = Open(Form().Object(1, "<</T(a)/Kids[]>>").Fields("1 0 R"));
    ASSERT_TRUE(Create(doc, "a.b"));
    EXPECT_EQ(Names(At(doc.FormDict(), "Fields")), "(a)");
}

TEST_F(Tree, AKidThatIsListedInFieldsLeavesItWithItsWidget) {
    Doc doc = Open(Form()
                       .Object(1, "<</T(x)/Kids[2 0 R]>>")
                       .Object(2, "<</Parent 1 0 R" + kTextWidget + ">>")
                       .Object(3, "<</T(x)" + kTextWidget + ">>")
                       .Fields("2 0 R")
                       .Annots("2 0 R 3 0 R")
                       .FormEntries("/NeedAppearances true"));
    FieldRemoveWidgets(doc.model(), {"x", Encoding::PdfDoc});
    EXPECT_EQ(Names(At(doc.FormDict(), "Fields")), "");
}

TEST_F(Tree, FlagsAreWrittenOnTheFieldAndReachItsDescendants) {
    const Doc doc = Open(Form().Text("a.b", {.widgets = 2}));
    FieldSetFieldFlags(doc.Node("a"), FieldFlag::ReadOnly);
    const FieldNode widget = FieldNodeFromAnnot(doc.Widget("a.b"));
    EXPECT_EQ(FieldNodeGetFieldFlags(widget), FieldFlag::ReadOnly);
    FieldSetFieldFlags(widget, FieldFlag::Required);
    // Set through the widget, the flags land on the field a.b, with 2 for Required.
    EXPECT_EQ(Syntax(doc.Dict("a.b"), "Ff") + Syntax(FieldNodeGetObj(widget), "Ff"), "2null");
    FieldSetFieldFlags(widget, FieldFlag::ReadOnly);
    // The value now equals the one inherited from a, so the entry is dropped.
    EXPECT_EQ(Syntax(doc.Dict("a.b"), "Ff"), "null");
}

TEST_F(Tree, RenamingCarriesTheFieldAndItsPlaceInTheOrder) {
    const Doc doc = Open(Form()
                             .Text("a", {.value = "v", .defaultValue = "d", .calculate = ";", .entries = "/TU(Tip)"})
                             .Text("two", {.widgets = 2, .calculate = ";"}));
    // The new name puts the field below its own old name, so a must turn into a parent.
    FieldRename(doc.Node("a"), "a.b");
    // One of two widgets is renamed and so leaves the field: new gets the script too and a place
    // right after two, which keeps the other widget.
    FieldRename(FieldNodeFromAnnot(doc.Widget("two")), "new");
    EXPECT_THAT(CalcOrderGet(doc.model()).names(), ElementsAre("a.b", "two", "new"));
    EXPECT_EQ(Syntax(doc.Dict("a.b"), "TU") + Syntax(doc.Dict("a.b"), "DV") + Syntax(doc.Dict("new"), "AA/C/JS"),
              "(Tip)(d)(;)");
    EXPECT_EQ(Names(At(doc.Dict("two"), "Kids")), "-");
}

TEST_F(Tree, ARenameThatCannotSucceedChangesNothing) {
    const Doc doc = Open(Form().Text("x").Text("a").Text("p.q").CheckBox("box").Text("two", {.widgets = 2}));
    const FieldNode node = doc.Node("x");
    // In turn: below a text field, the name of a parent, a field of another type, below a field
    // that keeps a widget, no name at all, and too long.
    for (const std::string& name : {"a.b"s, "p"s, "box"s, "two.b.c"s, "."s, std::string(300, 'n')}) {
        EXPECT_EQ(Try([&] { FieldRename(node, name); }), kErrBadArgument) << name;
        EXPECT_EQ(doc.Node("x"), node);
    }
    // Refusals have to come before the first write, as the unset flag shows.
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
}

TEST_F(Tree, ARenameToAnotherTypeLeavesTheOldDefaultBehind) {
    const Doc doc = Open(Form().CheckBox("box").Text("text", {.defaultValue = "d"}));
    // The type argument lets the check box join a text field, whose own default must stay.
    FieldRename(doc.Node("box"), "text", key::Tx);
    EXPECT_EQ(doc.Value("text"), "d");
}

TEST_F(Tree, OnlyALoneWidgetChangesItsType) {
    const Doc doc = Open(Form().Text("p.x", {.flags = {FieldFlag::Multiline, FieldFlag::Required}, .widgets = 2}));
    const FieldNode widget = FieldNodeFromAnnot(doc.Widget("p.x"));
    // The type belongs to the field, so changing it here would change the other widget too.
    EXPECT_FALSE(FieldSetType(widget, key::Btn));
    ModelPageRemoveAnnot(AcquiredPage{doc.model(), 0}, 1);
    EXPECT_TRUE(FieldSetType(widget, key::Btn));
    EXPECT_EQ(doc.Node("p.x"), widget);
    // Of the flags, Required, 2, is kept, while Multiline, which means nothing for a button, is
    // dropped.
    EXPECT_EQ(Names(At(doc.Dict("p"), "Kids")) + Syntax(doc.Dict("p.x"), "Ff"), "(x)2");
    EXPECT_EQ(FieldNodeGetKind(widget), key::CheckBox);
}

TEST_F(Tree, ACloneInAnotherDocumentBringsWhatItInherited) {
    const Doc source = Open(Form().Text("x", {.value = "v", .flags = FieldFlag::Required, .widgets = 2}));
    const Doc target = Open(Form());
    // An empty name keeps the source's, x, and the clone shows its value; under other the clone
    // starts empty.
    for (const char* name : {"", "other"}) {
        const ObjHandle widget = ObjNewDict(target.objects(), Storage::Indirect);
        ObjDictPut(widget, key::P, target.Page(0));
        EXPECT_TRUE(FieldCloneWidget(widget, FieldNodeFromAnnot(source.Widget("x")), name, true));
        // In the source the type and flags stand on the parent field, so the clone needs entries
        // of its own.
        EXPECT_EQ(Syntax(widget, "FT") + Syntax(widget, "Ff") + Syntax(widget, "Kids"), "/Tx2null");
    }
    EXPECT_THAT(target.Appearance("x"), HasSubstr("(v) Tj"));
    EXPECT_EQ(target.Value("other"), "");
}

TEST_F(Tree, InsertedPagesBringTheirFieldsOrderAndScriptsAndDeletedOnesTakeThemAway) {
    const Doc source = Open(Form()
                                .Text("g.second", {.calculate = ";"})
                                .Text("g.first", {.calculate = ";"})
                                .Text("g.elsewhere", {.page = 1})
                                .Text("same")
                                .CheckBox("clash")
                                .Script("both", "var who = 'source'")
                                .Script("new", "var extra = 7"));
    Doc doc = Open(Form()
                       .Text("same", {.value = "s"})
                       .Text("clash")
                       .Text("g.own", {.calculate = ";"})
                       .Script("both", "var who = 'target'"));
    host::Document& document = host::Document::From(doc.model());
    // The page lands behind page 0. g.elsewhere is not brought along, as its widget is on a page
    // that was not taken.
    document.InsertPages(0, host::Document::From(source.model()), 0, 0);

    EXPECT_THAT(doc.FieldNames(), ElementsAre("clash", "g.first", "g.own", "g.second", "same"));
    // The taken page had four widgets; the check box clash meets a text field of that name and is
    // left out.
    EXPECT_EQ(ObjArrayLength(At(doc.Page(1), "Annots")), 3);
    EXPECT_EQ(Names(At(doc.Dict("same"), "Kids")), "--");
    EXPECT_THAT(CalcOrderGet(doc.model()).names(), ElementsAre("g.own", "g.second", "g.first"));
    // Of two scripts with one name the target's is kept, while the source's new one is added.
    EXPECT_EQ(doc.Eval("event.value = who + extra"), "target7");

    document.DeletePages(0, 0);
    doc = doc.Reopen();
    // same lives on through its inserted widget, while clash and g.own were on the deleted page
    // alone.
    EXPECT_THAT(doc.FieldNames(), ElementsAre("g.first", "g.second", "same"));
    EXPECT_EQ(Names(At(doc.FormDict(), "CO")), "(second)(first)");
    EXPECT_EQ(doc.Value("same"), "s");
}

TEST_F(Tree, NodesOutliveAPlainSaveButNotANewFileOrTheWindow) {
    Doc doc = Open(Form().Text("x"));
    FieldNode node = doc.Node("x");
    doc.Save();
    EXPECT_TRUE(FieldNodeIsValid(node));
    // Saving to another file drops the index, and its nodes with it.
    doc.Save("other.pdf");
    EXPECT_FALSE(FieldNodeIsValid(node));

    node = doc.Node("x");
    EXPECT_TRUE(FieldNodeIsValid(node));
    // This selection is still waiting when the window closes. Settle then runs what waits, and
    // that must pass without an alert.
    AnnotDeferSelect(doc.window(), doc.Widget("x"));
    doc.Close();
    app().Settle();
    EXPECT_FALSE(FieldNodeIsValid(node));
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Tree, ADeferredSelectionOfARemovedWidgetDoesNothing) {
    const Doc doc = Open(Form().CheckBox("gone").CheckBox("there", {.page = 1}));
    AnnotDeferSelect(doc.window(), doc.Widget("there"));
    // The last request names a widget that is gone by the time it runs, so the selection asked for
    // before it stands.
    AnnotDeferSelect(doc.window(), doc.Widget("gone"));
    FieldRemoveWidgets(doc.model(), {"gone", Encoding::PdfDoc});
    app().Settle();
    EXPECT_TRUE(ModelAnnotEqual(ViewDocSelectedAnnot(doc.window()), doc.Widget("there")));
    EXPECT_EQ(ViewPageViewGetPageNum(doc.view()), 1);
}

}  // namespace
}  // namespace folivo::test
