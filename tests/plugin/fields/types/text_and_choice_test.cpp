/*
 * Runs text, combo and list fields through their types' property functions and checks what reaches
 * the dictionary, the value and the appearance. In the property cases GetProps reads a widget into
 * a WidgetRecord, the test changes it, and SetProps writes it back and redraws. CompareProps marks
 * in a record what differs between two fields, and SetProps leaves the marked properties out. The
 * list drawing cases skip the record and rebuild the appearance from the dictionary.
 */
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_types.h"
#include "plugin/fields/types/choice_fields.h"
#include "plugin/fields/types/text_field.h"
#include "tests/plugin/fields/content.h"

namespace folivo::test {
namespace {

using namespace forms;
using TextAndChoice = ViewerTest;

/// A kana, which the host encoding lacks.
const std::string kKana = "\xFE\xFF\x30\x42";

TEST_F(TextAndChoice, AllSevenTypesAreRegistered) {
    app();
    std::vector<std::string> names;
    for (const FieldTypeProcs* type : FieldTypeEnum()) names.push_back(type->GetName());
    EXPECT_THAT(names,
                ElementsAre("Signature", "Check Box", "Radio Button", "Button", "List Box", "Combo Box", "Text"));
}

TEST_F(TextAndChoice, TextPropertiesAreWrittenAndCutToTheLimit) {
    // A text field has no options, so SetProps must drop the stale Opt. The record holds the
    // carriage return as a backslash and an r, which makes six characters; a limit of 4 keeps w,
    // the escape and x, and DV receives three.
    auto doc = Open(Form().Text("a", {.value = "abcdef", .defaultValue = "w\rxyz", .options = {"(stale)"}}));
    WidgetRecord record = TextFieldGetProps(doc.Widget("a"));
    auto& props = std::get<TextFieldProps>(record.typePart);
    EXPECT_EQ(props.defaultValue, R"(w\rxyz)");
    props.maxLen = 4;
    props.password = true;
    props.alignment = Quadding::Centred;
    TextFieldSetProps(doc.Widget("a"), record);

    EXPECT_EQ(doc.Value("a"), "abcd");
    EXPECT_EQ(ObjGetString(At(doc.Dict("a"), "DV")), "w\rx");
    EXPECT_EQ(Syntax(doc.Dict("a"), "MaxLen") + Syntax(doc.Dict("a"), "Q") + Syntax(doc.Dict("a"), "Opt"), "41null");
    EXPECT_THAT(Shown(doc.Appearance("a")), ElementsAre("****"));
}

TEST_F(TextAndChoice, ChangingAnotherPropertyKeepsTheTextsAndRebuilds) {
    // The kana has no form in the host encoding, and the path holds a backslash before an r, which
    // would turn into a carriage return if the record did not escape it. A new background must
    // disturb neither.
    const FieldSpec spec{.value = kKana};
    auto doc = Open(Form()
                        .Text("text", {.value = kKana, .defaultValue = R"(C:\reports)"})
                        .Combo("combo", spec)
                        .List("list", spec)
                        .Text("empty"));
    for (const char* field : {"text", "combo", "list", "empty"}) {
        const ModelAnnot widget = doc.Widget(field);
        const std::string value = doc.Value(field);
        WidgetRecord record = FieldTypeOfWidget(widget)->GetProps(widget);
        record.backgroundColor = ColorGray(0.5_fx);
        FieldTypeOfWidget(widget)->SetProps(widget, record);
        EXPECT_EQ(doc.Value(field), value);
        EXPECT_THAT(doc.Appearance(field), HasOps("0.5 g 0 0 200 20 re f")) << field;
    }
    EXPECT_EQ(ObjGetString(At(doc.Dict("text"), "DV")), R"(C:\reports)");
}

TEST_F(TextAndChoice, WhatDiffersIsMarkedAndLeftAlone) {
    auto doc = Open(Form()
                        .Text("a", {.defaultValue = "x", .entries = "/MaxLen 5"})
                        .Text("b", {.flags = FieldFlag::Multiline})
                        .Combo("c", {.flags = FieldFlag::Edit, .options = {"(1)"}})
                        .Combo("d", {.options = {"(2)"}}));
    WidgetRecord text = TextFieldGetProps(doc.Widget("a"));
    TextFieldCompareProps(text, TextFieldGetProps(doc.Widget("b")));
    // Three bits for three differences: default, limit and multiline. Field b then keeps its 4096,
    // which is bit 12, although the record carries a's properties.
    EXPECT_EQ(std::get<TextFieldProps>(text.typePart).differs.word(), 0x7u);
    TextFieldSetProps(doc.Widget("b"), text);
    EXPECT_EQ(Syntax(doc.Dict("b"), "Ff") + Syntax(doc.Dict("b"), "DV") + Syntax(doc.Dict("b"), "MaxLen"),
              "4096nullnull");

    WidgetRecord combo = ComboBoxGetProps(doc.Widget("c"));
    ComboBoxCompareProps(combo, ComboBoxGetProps(doc.Widget("d")));
    // Bits 1 and 3, for the edit flag and the options. Field d stays at 131072, the combo flag
    // alone; edit would add 262144.
    EXPECT_EQ(std::get<ChoiceProps>(combo.typePart).differs.word(), 0xAu);
    ComboBoxSetProps(doc.Widget("d"), combo);
    EXPECT_EQ(Syntax(doc.Dict("d"), "Ff") + Syntax(doc.Dict("d"), "Opt"), "131072[(2)]");
    ComboBoxCompareProps(combo, text);
    EXPECT_EQ(std::get<ChoiceProps>(combo.typePart).differs.word(), 0x7FFFFFFFu);
}

TEST_F(TextAndChoice, ChoicePropertiesAreWritten) {
    auto doc = Open(Form().Combo("a"));
    WidgetRecord record = ComboBoxGetProps(doc.Widget("a"));
    auto& props = std::get<ChoiceProps>(record.typePart);
    // The index counts from 0, so 1 means Two, and DV takes its export value. Ff is combo 0x20000
    // + edit 0x40000 + sort 0x80000. Index 2 lies past the end and removes DV.
    props = {.sort = true, .edit = true, .defaultIndex = 1, .options = {{"One"}, {"Two", "2"}}};
    record.value = "2";
    ComboBoxSetProps(doc.Widget("a"), record);
    EXPECT_EQ(Syntax(doc.Dict("a"), "DV"), "(2)");
    EXPECT_EQ(ObjGetInteger(At(doc.Dict("a"), "Ff")), 0xE0000);
    EXPECT_THAT(Shown(doc.Appearance("a")), ElementsAre("Two"));

    props.defaultIndex = 2;
    ComboBoxSetProps(doc.Widget("a"), record);
    EXPECT_EQ(Syntax(doc.Dict("a"), "DV"), "null");
}

TEST_F(TextAndChoice, ListScrollsToItsSelection) {
    struct Case {
        std::string value, top, rows, topAfter;
    };
    // A selection in view leaves the top alone, and one out of view becomes the top row, as d with
    // index 3 does. For h, index 7, the end of the list holds the top at 8 - 3 = 5. A value that
    // is no option scrolls nothing, even from a negative TI.
    const Case cases[] = {
        {"b", "0", "abc", "0"}, {"b", "3", "bcd", "1"}, {"d", "0", "def", "3"},
        {"h", "0", "fgh", "5"}, {"?", "6", "gh", "6"},  {"?", "-2", "abc", "-2"},
    };
    for (const Case& c : cases) {
        auto doc = Open(Form().List("a", {.value = c.value,
                                          .options = {"(a)(b)(c)(d)(e)(f)(g)(h)"},
                                          .rect = "0 0 100 30",
                                          .entries = "/TI " + c.top}));
        std::string rows;
        for (const std::string& row : Shown(Rebuilt(doc, "a"))) rows += row;
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(Syntax(doc.Dict("a"), "TI"), c.topAfter);
    }
}

TEST_F(TextAndChoice, ListHighlightsTheSelectedRow) {
    auto doc = Open(Form()
                        .List("a", {.value = "2",
                                    .options = {"(One)", "[(2)(Two)]"},
                                    .rect = "0 0 100 30",
                                    .entries = "/DA(/Cour 0 Tf 1 0 0 rg)"})
                        .List("kana", {.options = {"<FEFF3042>"}, .entries = "/DA(/KaMi 9 Tf)"})
                        .List("empty"));
    // Size 0 becomes 12, with rows 12.9 high. Inside a margin of 1 the second row's lower edge is
    // 30 - 1 - 2 * 12.9 = 3.2. The text matrix starts one row too high, so that each row can begin
    // with the same step down.
    EXPECT_THAT(Rebuilt(doc, "a"),
                HasOps("W n 0.2 0.4 0.8 rg 1 3.2 98 12.9 re f BT /Cour 12 Tf 1 0 0 rg 1 0 0 1 1 31.184 Tm "
                       "1 -12.9 Td (One) Tj 1 g 0 -12.9 Td (Two) Tj 1 0 0 rg ET Q EMC"));
    EXPECT_THAT(Shown(Rebuilt(doc, "kana")), ElementsAre(R"(\060\102)"));
    EXPECT_THAT(Rebuilt(doc, "empty"), Not(HasSubstr("BMC")));
}

}  // namespace
}  // namespace folivo::test
