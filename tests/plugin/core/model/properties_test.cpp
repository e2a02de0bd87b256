/*
 * Checks what widgets, fields and actions read from their dictionaries and what they write back,
 * within one document and between two. Tests build a file from raw entries, pass it through a
 * record, a list or a copy, and compare the printed dictionary afterwards, where an absent entry
 * shows as null. A record carries a mask of differences that decides what a later write touches.
 * Armed host failures show what is kept when a call breaks off midway.
 */
#include "host/support/failure.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_scripts.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_record.h"
#include "tests/plugin/core/model/model_test.h"

namespace folivo::test {
namespace {

using namespace forms;

using Properties = ModelTest;

TEST_F(Properties, BordersAreReadFromEitherEntry) {
    using enum BorderStyle;
    const std::tuple<const char*, BorderStyle, int32_t, bool> cases[] = {
        {"", Solid, 1, false},
        {"/Border[0 0 0]", Solid, 0, true},
        {"/Border[0 0 2[2 4]]", Dashed, 2, true},
        {"/BS<</S/D/W 0/D[5]>>", Dashed, 0, false},
        {"/BS<</S/X>>", Solid, 1, true},
        {"/BS<</S/I/W(wide)>>", Solid, 1, true},
    };
    for (const auto& [entries, style, width, hasBorder] : cases) {
        BorderRecord border;
        EXPECT_EQ(WidgetGetBorder(Open(Form().Text("x", {.widgetEntries = entries})).Widget("x"), &border), hasBorder)
            << entries;
        EXPECT_EQ(std::pair(border.style, border.width), std::pair(style, width)) << entries;
    }
}

TEST_F(Properties, ARecordIsWrittenBackWithItsChanges) {
    const Doc doc = Open(Form().Text("x", {.rect = "0 0 400 50", .entries = "/OH 100/DA(/Helv 12 Tf)/TU<FEFF042E>"}));
    const ModelAnnot widget = doc.Widget("x");
    WidgetRecord record = WidgetRecordRead(widget);
    // OH is 100 and the rectangle 50 high, a ratio of 2: the right edge of 400 reads as 800, and
    // the size 12 as 6.
    EXPECT_EQ(std::pair(record.designRect.right, record.textSize), std::pair(800_fx, 6_fx));

    record.fullName = "y.z";
    record.kind = key::RadioButton;
    record.border = {BorderStyle::Dashed, 2};
    record.borderColor = kNoColor;
    record.backgroundColor = ColorRgb(1_fx, 0.5_fx, 0_fx);
    WidgetRecordWrite(widget, record);
    const ObjHandle dict = doc.Dict("y.z");
    // The dictionary is looked up under its new name. The record gives no dash lengths, so 3 is
    // written, and kNoColor leaves the border colour out of MK.
    EXPECT_EQ(Syntax(dict, "BS") + Syntax(dict, "MK"), "<</D [3] /S /D /W 2>><</BG [1 0.5 0]>>");
    // 49152 is 16384, NoToggleToOff, plus 32768, Radio. OH is gone, and DA carries 6, the size as
    // the record held it.
    EXPECT_EQ(Syntax(dict, "FT") + Syntax(dict, "Ff") + Syntax(dict, "OH") + Syntax(dict, "DA"),
              "/Btn49152null(/Helv 6 Tf 0 g)");
    EXPECT_EQ(Syntax(dict, "TU"), "(\xFE\xFF\x04\x2E)");
}

TEST_F(Properties, WhatDiffersInASelectionIsLeftAlone) {
    const Doc doc = Open(Form()
                             .Text("t", {.flags = FieldFlag::Required, .widgetEntries = "/MK<</BG[1]>>"})
                             .CheckBox("c", {.widgetEntries = "/BS<</W 3>>"}));
    WidgetRecord record = WidgetRecordRead(doc.Widget("t"));
    WidgetRecordDiff(record, WidgetRecordRead(doc.Widget("c")));
    // The mask now marks what the two widgets do not share, and the write leaves that alone. The
    // check box keeps its type and its border width 3 and gets no background; of the flags it
    // gains ReadOnly, 1, but not the text field's Required, 2.
    EXPECT_EQ(record.differs.word(), 0x408Fu);
    record.fieldFlags.set(FieldFlag::ReadOnly);
    WidgetRecordWrite(doc.Widget("c"), record);
    const ObjHandle dict = doc.Dict("c");
    EXPECT_EQ(Syntax(dict, "FT") + Syntax(dict, "Ff") + Syntax(dict, "BS/W") + Syntax(dict, "MK/BG"), "/Btn13null");
}

TEST_F(Properties, NamesAndSizesAreJudged) {
    const Doc doc = Open(Form().Text("me").Text("a.b").CheckBox("box"));
    using enum PropsVerdict;
    // Full stops at the end are dropped before judging, so "a.b.." is a.b while "..." has no name
    // left. A name may not lie below another field, yet me.sub passes: the field in its way is the
    // very one being renamed.
    const std::tuple<const char*, const char*, PropsVerdict> cases[] = {
        {"...", "Auto", NoName},   {"new", "3", BadTextSize},   {"a.b..", "144", Accepted},
        {"box", "4", OtherKind},   {"a", "Auto", NameOfParent}, {"a.b.c", "9", UnderTerminalField},
        {"me.sub", "9", Accepted},
    };
    for (const auto& [name, size, verdict] : cases) {
        WidgetRecord record{.fullName = name};
        EXPECT_EQ(FieldPropsValidate(doc.model(), doc.Widget("me"), record, size), verdict) << name;
    }
}

TEST_F(Properties, ALimitOfZeroOverridesOnlyAnInheritedOne) {
    const Doc doc = Open(Form().Text("x", {.widgets = 2, .entries = "/MaxLen 10"}));
    const FieldNode widget = FieldNodeFromAnnot(doc.Widget("x"));
    FieldSetMaxLen(widget, 0);
    // The field holds 10 and the widget is its kid, so zero has to be written out to lift the
    // inherited limit. Further down, zero takes back the widget's own 8, and the field's 10
    // applies again.
    EXPECT_EQ(Syntax(FieldNodeGetObj(widget), "MaxLen"), "0");
    FieldSetMaxLen(widget, 8);
    FieldSetMaxLen(widget, 0);
    EXPECT_EQ(FieldGetMaxLen(widget), 10);
}

TEST_F(Properties, ScriptsGoToTheFieldAndOneFailureSparesTheOthers) {
    const Doc doc = Open(Form().Text("x", {.widgets = 2}));
    const auto text = [](const char* script) { return TextStr{script, Encoding::Host}; };
    const ScriptsRecord scripts{.format = text("ZVDate_FormatEx('m')"), .keystroke = text("k"), .calculate = text("c")};
    const ModelAnnot widget = doc.Widget("x");
    // The failing host call costs the keystroke script: AA ends up with C and F but no K.
    host::gCallFailure.Arm(1);
    EXPECT_FALSE(FieldSetScripts(widget, scripts));
    EXPECT_EQ(Syntax(doc.Dict("x"), "AA"), "<</C R /F R>>");
    EXPECT_EQ(FieldGetScripts(doc.model(), widget).formatCategory, key::Date);
    EXPECT_THAT(CalcOrderGet(doc.model()).names(), ElementsAre("x"));

    EXPECT_TRUE(FieldSetScripts(widget, {}));
    EXPECT_THAT(CalcOrderGet(doc.model()).names(), IsEmpty());
}

TEST_F(Properties, ChainsAreFlattenedOnceAndStoredAsSingleLinks) {
    const Doc doc = Open(Form()
                             .Object(1, "<</T(a)/Next[2 0 R <</T(c)/Next 1 0 R>>]>>")
                             .Object(2, "<</T(b)/Next<</T(d)>>>>")
                             .Button("b", {.entries = "/A 1 0 R"}));
    const ObjHandle dict = doc.Dict("b");
    ActionList list = ActionListFromTrigger(dict, key::U, "", AllowA::Yes);
    // Flattening goes depth first, a, b, then d under b, then c, and stops at c's link back to a.
    // The list holds an action once, so inserting its last item again is refused.
    EXPECT_FALSE(ActionListInsert(list, 0, list.items.back()));
    ActionListStore(dict, list, AllowA::Yes);
    std::string chain;
    for (ObjHandle action = At(dict, "A"); !ObjIsNull(action); action = At(action, "Next"))
        chain += Syntax(action, "T");
    EXPECT_EQ(chain, "(a)(b)(d)(c)");

    // A list that could not be read whole is not written back.
    host::gCallFailure.Arm(14);
    list = ActionListFromTrigger(dict, key::U, "", AllowA::Yes);
    ActionListStore(dict, list, AllowA::Yes);
    EXPECT_THAT(list.items, IsEmpty());
    EXPECT_EQ(Syntax(dict, "A/T"), "(a)");
}

TEST_F(Properties, ADestinationIsOneActionAndSurvivesBeingStored) {
    const Doc doc = Open(Form().Button("b", {.entries = "/Dest[200 0 R/Fit]/Spare<</S/Named>>"}));
    const ObjHandle dict = doc.Dict("b");
    ActionList list = ActionListFromTrigger(dict, key::U, "", AllowA::Yes);
    ASSERT_EQ(list.items.size(), 1u);
    ActionListStore(dict, list, AllowA::Yes);
    EXPECT_EQ(Syntax(dict, "Dest"), "[R /Fit]");

    ActionListInsert(list, 1, ModelActionFromObj(At(dict, "Spare")));
    ActionListStore(dict, list, AllowA::Yes);
    // A second action needs a Next to hang from, so the destination becomes a GoTo action in A and
    // Dest goes. The link belongs on that action and not on the page it points to.
    EXPECT_EQ(Syntax(dict, "A") + Syntax(dict, "Dest"), "<</D [R /Fit] /Next <</S /Named>> /S /GoTo>>null");
    EXPECT_EQ(Syntax(doc.Page(0), "Next"), "null");
}

TEST_F(Properties, CopiedActionsPointIntoTheirNewDocument) {
    const Doc source = Open(Form().Pages(3).Text("p.x").PageEntries(
        0, "/AA<</O<</S/GoTo/D[201 0 R/Fit]>>/C<</S/GoTo/D[202 0 R/Fit]>>>>/Fields[5001 0 R(y)]"));
    const Doc target = Open(Form().Pages(2));
    ActionCopyAA(source.window(), source.Page(0), target.window(), target.Page(0));
    // Source page 1 has a counterpart in the target, so the reference is redirected to it. Page 2
    // has none among two pages, and its number is written instead.
    EXPECT_TRUE(ObjEqual(At(target.Page(0), "AA/O/D/0"), target.Page(1)));
    EXPECT_EQ(Syntax(target.Page(0), "AA/C/D"), "[2 /Fit]");
    ActionCopyFields(target.Page(0), source.Page(0));
    // A reference to a field means nothing in another document, so it becomes the field's full
    // name.
    EXPECT_EQ(Syntax(target.Page(0), "Fields"), "[(p.x) (y)]");
}

TEST_F(Properties, APageBecomesOneCentredFormWithItsCyclicResources) {
    const Doc source =
        Open(Form()
                 .Stream(1, "", "q")
                 .Stream(2, "", "Q ")
                 .Stream(3, "/Resources<</XObject<</Self 3 0 R>>>>", "x")
                 .PageEntries(0, "/Rotate 90/Contents[1 0 R 2 0 R 1 0 R]/Resources<</XObject<</X 3 0 R>>>>"));
    const Doc target = Open(Form());
    const ObjHandle form = FormXObjectFromModelPage(target.objects(), AcquiredPage{source.model(), 0});
    EXPECT_EQ(Data(form), "q\nQ q");
    // The matrix turns the page by its 90 degrees and moves its centre (306, 396) to the origin: x
    // = 396 - 396 and y = -306 + 306.
    EXPECT_EQ(Syntax(form, "BBox") + Syntax(form, "Matrix"), "[0 0 612 792][0 -1 1 0 -396 306]");
    const ObjHandle inner = At(form, "Resources/XObject/X");
    EXPECT_EQ(ObjGetDoc(inner), target.objects());
    // The resource refers to itself, so the copy must lead back to the copied object; copying
    // afresh at each reference would not end.
    EXPECT_TRUE(ObjEqual(At(inner, "Resources/XObject/Self"), inner));
}

TEST_F(Properties, FindingAWidgetsPageRepairsItQuietly) {
    const Doc doc = Open(Form().Text("x", {.page = 1, .widgetEntries = "/P null"}));
    EXPECT_EQ(AnnotGetPage(doc.Widget("x")), 1);
    EXPECT_TRUE(ObjEqual(At(doc.Dict("x"), "P"), doc.Page(1)));
    // The search writes P back, but a document that was merely looked at must not count as
    // changed.
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
}

}  // namespace
}  // namespace folivo::test
