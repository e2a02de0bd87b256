/*
 * Drives single fields through the automation client and checks what arrives in the document:
 * dictionary entries, appearance streams and the values that scripts see. Most tests open the form
 * of EachKind, take a field from Fields() by its full name and compare the text that Put, Get and
 * Call give back, which is a value, kOk or an error code. Fields() asks for the front window, so a
 * document has to be open first. Where a call must be refused, the document's Modified flag shows
 * whether it changed anything, and tests clear the flag when an earlier step has set it.
 */
#include "plugin/core/base/objects.h"
#include "tests/plugin/exchange/automation/automation_test.h"

namespace folivo::test {
namespace {

using automation::Bstr;
using automation::Variant;
using AutomationField = AutomationTest;

// One field of each kind. The text and the button have two widgets, so that tests can look at
// Kids/1 and notice a change that reached only the first. The field group exists only as the
// parent of two others.
Form EachKind() {
    return Form()
        .Text("text", {.value = "shown", .widgets = 2})
        .Text("group.one")
        .Text("group.two")
        .Button("button", {.widgets = 2})
        .CheckBox("box")
        .Radio("radio", {"A", "B", "C"})
        .Combo("combo", {.options = {"(S)"}})
        .List("list");
}

TEST_F(AutomationField, PropertiesReachTheFileAndReadBack) {
    // Here read is what Get must return after the Put, and stored is the PDF syntax found at path,
    // counted from the field's dictionary.
    struct Case {
        Bstr field;
        const char* property;
        Variant value;
        const char *read, *path, *stored;
    };
    // The cases run in order on one document and build on each other. The Ff of text goes from 1
    // (read-only) to 3 (with required, 2) to 4099 (with multiline, 4096). Its F goes from 36,
    // which is print 4 and no-view 32, to 32. CharLimit 3 cuts the café of the first case to caf,
    // so moving a case can change what later ones find.
    const Case cases[] = {
        {u"text", "Value", u"café", "café", "V", "(caf\xE9)"},
        {u"text", "DefaultValue", u"d", "d", "DV", "(d)"},
        {u"text", "NoViewFlag", true, "true", "Kids/1/F", "36"},
        {u"text", "PrintFlag", false, "false", "Kids/1/F", "32"},
        {u"text", "IsReadOnly", 5, "true", "Ff", "1"},
        {u"text", "IsRequired", true, "true", "Ff", "3"},
        {u"text", "IsMultiline", true, "true", "Ff", "4099"},
        {u"text", "BorderWidth", 3, "3", "Kids/1/BS/W", "3"},
        {u"text", "BorderStyle", u"inset", "inset", "Kids/1/BS/S", "/I"},
        {u"text", "CharLimit", 3, "3", "V", "(caf)"},
        {u"group.one", "Alignment", u"center", "center", "Q", "1"},
        {u"box", "Value", u"Yes", "Yes", "AS", "/Yes"},
        {u"box", "Value", u"Off", "Off", "AS", "/Off"},
        {u"radio", "Style", u"star", "star", "Kids/2/MK/CA", "(H)"},
        {u"combo", "Editable", true, "true", "Ff", "393216"},
        {u"button", "Highlight", u"push", "push", "Kids/1/H", "/P"},
        {u"button", "ButtonLayout", 6, "6", "Kids/1/MK/TP", "6"},
        {u"button", "ButtonLayout", 0, "0", "Kids/1/MK/TP", "null"},
        {u"text", "Value", u"", "", "V", "null"},
    };
    const Doc doc = Open(EachKind());
    const Client fields = Fields();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(fields[c.field].Put(c.property, c.value), kOk);
        EXPECT_EQ(fields[c.field].Get(c.property), c.read);
        EXPECT_EQ(Syntax(doc.Dict(platform::ToUtf8(c.field)), c.path), c.stored);
    }
    // The length of 5 carries the text past its null character, where a plain literal would end.
    // The value must stop at the null all the same.
    EXPECT_EQ(fields[u"text"].Put("DefaultValue", Bstr{u"名\0cut", 5}), kOk);
    EXPECT_EQ(fields[u"text"].Get("DefaultValue"), "名");
}

TEST_F(AutomationField, RefusalsLeaveTheDocumentAlone) {
    // Names are matched with their case, so Center is refused where center is accepted.
    // ButtonLayout takes 0 to 6, and both neighbours of that range are tried.
    const std::tuple<Bstr, const char*, Variant, std::string_view> cases[] = {
        {u"group", "Value", u"x", kNotTerminal},          {u"box", "Value", u"Maybe", kFail},
        {u"button", "DefaultValue", u"x", kFail},         {u"box", "IsMultiline", true, kWrongType},
        {u"list", "Editable", true, kWrongType},          {u"combo", "CharLimit", 1, kWrongType},
        {u"text", "Highlight", u"push", kWrongType},      {u"button", "Style", u"star", kWrongType},
        {u"text", "Alignment", u"Center", kInvalidArg},   {u"text", "BorderStyle", u"wavy", kInvalidArg},
        {u"button", "Highlight", u"toggle", kInvalidArg}, {u"box", "Style", u"tick", kInvalidArg},
        {u"button", "ButtonLayout", 7, kInvalidArg},      {u"button", "ButtonLayout", -1, kInvalidArg},
        {u"text", "CalcOrderIndex", -1, kInvalidArg},     {u"text", "TextSize", -1, kFail},
    };
    const Doc doc = Open(EachKind());
    const Client fields = Fields();
    for (const auto& [field, property, value, code] : cases) {
        EXPECT_EQ(fields[field].Put(property, value), code) << property;
        EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified)) << property;
        // Clearing the flag after each case keeps one failure from showing up in all the cases
        // that follow.
        ModelDocClearFlags(doc.model(), DocFlag::Modified);
    }
    EXPECT_EQ(fields[u"box"].Get("IsPassword"), kWrongType);
    EXPECT_EQ(fields[u"text"].Get("ButtonLayout"), kWrongType);
    // NaN given to a method is an invalid argument. TextSize is a 16-bit integer to clients, so
    // there NaN already fails in the conversion, with a code of its own.
    const double noNumber = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(fields[u"text"].Call("SetBorderColor", {u"RGB", noNumber, 0, 0, 0}), kInvalidArg);
    EXPECT_EQ(fields[u"text"].Put("TextSize", noNumber), "0x8002000A");
    EXPECT_EQ(fields.Call("Add", {u"new", u"text", 0, 0, 0, noNumber, 10}), kInvalidArg);
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
}

// Writing to a parent reaches both fields below it, as the script confirms. Reading the same
// property is refused, because the parent has no widget whose state could be the answer.
TEST_F(AutomationField, AParentChangesAllBelowItButHasNoWidgetToRead) {
    const Doc doc = Open(EachKind());
    const Client group = Fields()[u"group"];
    EXPECT_EQ(group.Get("IsTerminal"), "false");
    EXPECT_EQ(group.Put("IsHidden", true), kOk);
    EXPECT_EQ(group.Put("IsRequired", true), kOk);
    EXPECT_EQ(doc.Eval("event.value = getField('group').getArray().map(f => f.hidden && f.required).join()"),
              "true,true");
    for (const char* property : {"Value", "IsHidden", "BorderWidth"}) EXPECT_EQ(group.Get(property), kNotTerminal);
}

TEST_F(AutomationField, EveryWidgetShowsTheNewLook) {
    const Doc doc = Open(EachKind());
    const Client text = Fields()[u"text"];
    // The methods always take four numbers, and the colour space decides how many count: RGB uses
    // three, CMYK four and G only the first.
    EXPECT_EQ(text.Call("SetBorderColor", {u"RGB", 1, 0, 0, 0}), kOk);
    EXPECT_EQ(text.Call("SetBackgroundColor", {u"CMYK", 0, 0.5, 0, 1}), kOk);
    EXPECT_EQ(text.Call("SetForegroundColor", {u"G", 0.25, 0, 0, 0}), kOk);
    EXPECT_EQ(text.Put("TextFont", u"Courier"), kOk);
    EXPECT_EQ(text.Put("TextSize", 9), kOk);
    // The second widget is examined, since a change made only to the first would go unnoticed
    // there. RG sets the stroke colour of the border, k the fill of the background and g that of
    // the text.
    EXPECT_THAT(doc.Appearance("text", 1),
                AllOf(HasSubstr("1 0 0 RG"), HasSubstr("0 0.5 0 1 k"), HasSubstr("0.25 g"), HasSubstr("/Cour 9 Tf")));
    EXPECT_EQ(text.Get("TextFont") + text.Get("TextSize"), "Courier9");

    // T stands for transparent, which a border may be but text may not.
    EXPECT_EQ(text.Call("SetForegroundColor", {u"T", 0, 0, 0, 0}), kInvalidArg);
    EXPECT_EQ(text.Call("SetBorderColor", {u"T", 0, 0, 0, 0}), kOk);
    EXPECT_EQ(text.Put("IsPassword", true), kOk);
    // The red border is gone, and a password field must not show its value in the appearance.
    EXPECT_THAT(doc.Appearance("text", 1), AllOf(Not(HasSubstr("1 0 0 RG")), Not(HasSubstr("shown"))));
}

TEST_F(AutomationField, ButtonsGetCaptionsAndIcons) {
    const Doc doc = Open(EachKind());
    Write("図.pdf", Form().PageContent(1, "1 2 3 4 re f").Bytes());
    const Client button = Fields()[u"button"];
    EXPECT_EQ(button.Call("SetButtonCaption", {u"N", u"5 €"}), kOk);
    EXPECT_EQ(button.Call("SetButtonCaption", {u"R", u"名"}), kOk);
    // The euro sign is the byte A0 in PDFDocEncoding, so this caption needs no Unicode.
    EXPECT_EQ(Syntax(doc.Dict("button"), "Kids/1/MK/CA"), "(5 \xA0)");
    // The character is U+540D, written as UTF-16 after the byte order mark. 54 is the letter T,
    // and 0D is escaped as \r.
    EXPECT_EQ(Syntax(doc.Dict("button"), "Kids/1/MK/RC"), "(\xFE\xFFT\\r)");
    EXPECT_EQ(button.Call("SetButtonCaption", {u"n", u"x"}), kInvalidArg);

    // Pages count from 1 here. The file has one page, so page 2 fails, and the icon set by the
    // first call must survive both failures.
    EXPECT_EQ(button.Call("SetButtonIcon", {u"D", PathOf("図.pdf"), 1}), kOk);
    EXPECT_EQ(button.Call("SetButtonIcon", {u"D", PathOf("図.pdf"), 2}), kFail);
    EXPECT_EQ(button.Call("SetButtonIcon", {u"D", PathOf("missing.pdf"), 0}), kFail);
    EXPECT_THAT(Data(At(doc.Dict("button"), "Kids/1/MK/IX")), HasSubstr("1 2 3 4 re"));

    // The captions and the icon have modified the document, so the flag has to be cleared before a
    // refusal can be tested.
    ModelDocClearFlags(doc.model(), DocFlag::Modified);
    EXPECT_EQ(Fields()[u"box"].Call("SetButtonIcon", {u"N", PathOf("図.pdf"), 1}), kWrongType);
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
}

// Values go to the widgets by position. The first cannot be written in this viewer's encoding and
// leaves A as it was, the second replaces B, and the third widget gets none and keeps C. The call
// succeeds nevertheless.
TEST_F(AutomationField, ExportValuesGoToTheWidgetsInTurn) {
    Doc doc = Open(EachKind());
    EXPECT_EQ(Fields()[u"radio"].Call("SetExportValues", {Strings({u"名", u"second"})}), kOk);
    std::vector<std::string> values;
    for (int widget = 0; widget < 3; ++widget) values.push_back(doc.Click("radio", widget).Value("radio"));
    EXPECT_THAT(values, ElementsAre("A", "second", "C"));
    EXPECT_EQ(Fields()[u"text"].Call("SetExportValues", {Strings({u"x"})}), kWrongType);
}

TEST_F(AutomationField, AJapaneseViewerWritesStatesInItsOwnEncoding) {
    // The language has to be set before Open starts the viewer.
    options.language = "JPN";
    const Doc doc = Open(EachKind());
    const Client box = Fields()[u"box"];
    EXPECT_EQ(box.Call("SetExportValues", {Strings({u"名"})}), kOk);
    EXPECT_EQ(box.Put("Value", u"名"), kOk);
    EXPECT_EQ(box.Get("Value"), "名");
    // The state's name is stored in Shift-JIS, where this character is the bytes 96 BC, while
    // clients still read it as Unicode.
    EXPECT_EQ(CoreAtomToString(forms::ObjNameOf(At(doc.Dict("box"), "AS"))), "\x96\xBC");
}

TEST_F(AutomationField, PopulatesChoices) {
    const Doc doc = Open(EachKind());
    const Client list = Fields()[u"list"];
    const Variant items = Strings({u"One", u"Two", u"Three"});
    // An empty export value makes a plain entry, so Two is stored as a string and its neighbours
    // as pairs of export value and label.
    EXPECT_EQ(list.Call("PopulateListOrComboBox", {items, Strings({u"a", u"", u"c"})}), kOk);
    // Three labels with two export values are refused as a whole, and the choices of the call
    // before remain.
    EXPECT_EQ(list.Call("PopulateListOrComboBox", {items, Strings({u"a", u"b"})}), kInvalidArg);
    EXPECT_EQ(Syntax(doc.Dict("list"), "Opt"), "[[(a) (One)] (Two) [(c) (Three)]]");
    EXPECT_THAT(doc.Appearance("list"), HasSubstr("(One)"));
    EXPECT_EQ(list.Call("PopulateListOrComboBox", {Strings({})}), kOk);
    EXPECT_EQ(Syntax(doc.Dict("list"), "Opt"), "null");
    EXPECT_EQ(Fields()[u"text"].Call("PopulateListOrComboBox", {items}), kWrongType);
}

TEST_F(AutomationField, ScriptsRunAtTheirTriggers) {
    Doc doc = Open(EachKind());
    const Client button = Fields()[u"button"], one = Fields()[u"group.one"];
    EXPECT_EQ(one.Call("SetJavaScriptAction", {u"Calculate", u"1"}), kInvalidArg);
    EXPECT_EQ(button.Call("SetJavaScriptAction", {u"up", u"getField('text').value += '!'"}), kOk);
    // Each click appends a mark to text, which sets off the calculation of group.one. The second
    // round shows that a new script replaces the old one instead of joining it.
    for (const Bstr word : {u"old", u"new"}) {
        EXPECT_EQ(one.Call("SetJavaScriptAction", {u"calculate", u"event.value = '" + word + u"'"}), kOk);
        EXPECT_EQ(doc.Click("button", 1).Value("group.one"), platform::ToUtf8(word));
    }
    // An empty script removes the action. The third click therefore adds nothing to the two marks.
    EXPECT_EQ(button.Call("SetJavaScriptAction", {u"up", u""}), kOk);
    EXPECT_EQ(doc.Click("button", 1).Value("text"), "shown!!");
}

TEST_F(AutomationField, WidgetsShareOneSubmitOrResetAction) {
    const Doc doc = Open(EachKind());
    const Client button = Fields()[u"button"];
    const ObjHandle dict = doc.Dict("button");
    // The empty name and the one that no field has are dropped from the list, and box remains.
    EXPECT_EQ(button.Call("SetSubmitFormAction", {u"up", u"http://h/", 4, Strings({u"box", u"", u"名"})}), kOk);
    EXPECT_EQ(Syntax(dict, "Kids/0/A"), "<</F (http://h/) /Fields [(box)] /Flags 4 /S /SubmitForm>>");
    // Both widgets refer to the same action object, not to equal copies.
    EXPECT_EQ(ObjIdentity(At(dict, "Kids/0/A")), ObjIdentity(At(dict, "Kids/1/A")));
    EXPECT_EQ(button.Call("SetResetFormAction", {u"down", 0}), kOk);
    EXPECT_EQ(Syntax(dict, "Kids/1/AA/D"), "<</S /ResetForm>>");
    // Without a list the action has no Fields entry. A list whose only name is dropped keeps an
    // empty one, so the two stay distinguishable.
    EXPECT_EQ(button.Call("SetResetFormAction", {u"exit", 0, Strings({u""})}), kOk);
    EXPECT_EQ(Syntax(dict, "Kids/1/AA/X"), "<</Fields [] /S /ResetForm>>");
}

TEST_F(AutomationField, MovesInTheCalculationOrder) {
    const FieldSpec calculated{.calculate = "1"};
    Doc doc = Open(Form().Text("A", calculated).Text("B", calculated).Text("C", calculated).Text("plain"));
    // Joins the places of A, B, C and plain. A field without a calculation has place -1, so the
    // start reads 012-1.
    const auto places = [] {
        std::string digits;
        for (const Bstr name : {u"A", u"B", u"C", u"plain"}) digits += Fields()[name].Get("CalcOrderIndex");
        return digits;
    };
    // Moving A to 2 puts it before C, the field at that place, which gives the order B, A, C and
    // the text 102-1. An index past the end, such as 99, moves a field to the end. Setting the
    // place of plain succeeds but changes nothing.
    const std::tuple<Bstr, int32_t, const char*> moves[] = {
        {u"A", 2, "102-1"}, {u"C", 0, "210-1"}, {u"plain", 0, "210-1"}, {u"B", 99, "120-1"}};
    for (const auto& [name, index, expected] : moves) {
        EXPECT_EQ(Fields()[name].Put("CalcOrderIndex", index), kOk);
        EXPECT_EQ(places(), expected);
    }
    EXPECT_TRUE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
    doc.Reopen();
    EXPECT_EQ(places(), "120-1");
}

}  // namespace
}  // namespace folivo::test
