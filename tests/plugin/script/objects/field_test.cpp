// The Field object.
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

constexpr auto kCannotGet = "Invalid or unknown property, get not possible.\n";
constexpr auto kCannotSet = "Invalid or unknown property, set not possible.\n";
constexpr auto kFailed = "Operation failed.\n";

// Tests that call OpenAllTypes get a fresh document each, in which combo and list hold item 1 and
// default to item 2, and group is only a name above group.a and group.b.c, without a type or
// widget of its own.
class FieldObject : public ScriptTest {
protected:
    /// One field of each type, each in a variable of its name.
    Doc OpenAllTypes() {
        Doc doc = Open(Form()
                           .Text("text", {.value = "hello"})
                           .Button("button", {.widgets = 2, .widgetEntries = "/F 4 /MK<</BC[0]/CA(Go)>>"})
                           .CheckBox("check")
                           .Radio("radio", {"A", "B", "C"})
                           .Combo("combo", {.value = "1", .defaultValue = "2", .options = kOptions})
                           .List("list", {.value = "1", .defaultValue = "2", .options = kOptions})
                           .Signature("sig")
                           .Text("group.a", {.widgets = 2})
                           .Text("group.b.c", {.page = 1}));
        // this[n] makes each name a global, so later Eval calls on the same document can use text,
        // button and the rest without another getField.
        doc.Eval(
            "for (const n of 'text button check radio combo list sig group'.split(' ')) this[n] = getField(n);"
            "function items(f) { return Array.from({length: f.numItems}, (_, n) => f.getItemAt(n)) }");
        return doc;
    }

    // A pair holds the stored value and then the shown text: the second item is stored as 2 and
    // shown as Two. A single string such as Three serves as both.
    const std::vector<std::string> kOptions{"[(1)(One)]", "[(2)(Two)]", "(Three)"};
};

TEST_F(FieldObject, Reads) {
    // A stored value that looks like a number arrives as one, so combo gives the number 1. A
    // default value is read as the shown text, hence Two for the stored 2. A property that the
    // field's type lacks is undefined here rather than an error, and getArray makes new objects,
    // so f === text is false.
    ExpectValues(OpenAllTypes(),
                 {{"[text, button, check, radio, combo, list, sig].map(f => f.type)",
                   "text,button,checkbox,radiobutton,combobox,listbox,signature"},
                  {"[text.value, check.value, combo.value, group.value].map(v => typeof v + v)",
                   "stringhello,stringOff,number1,string"},
                  {"[text.doc === this, text.userName, text.calcOrderIndex, text.delay]", "true,,-1,false"},
                  {"[text.readonly, text.required, text.hidden, text.print, text.display]", "false,false,false,true,0"},
                  {"[text.fillColor, text.strokeColor, text.textColor].join(' ')", "T G,0 G,0"},
                  {"[text.textFont, text.borderStyle, text.alignment]", "Helvetica,solid,left"},
                  {"[text.multiline, text.password, text.charLimit, text.defaultValue]", "false,false,0,"},
                  {"[button.highlight, button.buttonPosition, button.buttonAlignX]", "invert,0,50"},
                  {"[check.defaultValue, check.style, combo.defaultValue, combo.numItems]", "Off,,Two,3"},
                  {"[check.charLimit, list.editable, text.style, button.defaultValue].map(String)",
                   "undefined,undefined,undefined,undefined"},
                  {"group.getArray().map(f => f.name)", "group.a,group.b.c"},
                  {"text.getArray().map(f => f.name + (f === text))", "textfalse"}});
}

TEST_F(FieldObject, WritesReachTheFileAndReadBack) {
    // path leads from the field's dictionary to the entry to compare, and a number in it is an
    // array index. Kids/1 is the button's second widget, so those rows show that a write does not
    // stop at the first. A refused value such as 'Center' leaves the old one, and readBack repeats
    // the row before.
    const struct {
        std::string field, property, value, readBack, path, stored;
    } cases[] = {
        {"text", "value", "5", "5", "V", "(5)"},
        {"text", "value", "'\\u20ac'", "€", "V", "(\xA0)"},
        {"text", "userName", "'Your name'", "Your name", "TU", "(Your name)"},
        {"text", "readonly", "true", "true", "Ff", "1"},
        {"text", "required", "1", "true", "Ff", "3"},
        {"text", "print", "false", "false", "F", "0"},
        {"text", "hidden", "true", "true", "F", "2"},
        {"text", "display", "3", "3", "F", "36"},
        {"text", "display", "1", "1", "F", "6"},
        {"text", "display", "1.5", "2", "F", "0"},
        {"text", "display", "0", "0", "F", "4"},
        {"text", "bgColor", "['RGB', 1, 0.5, 2]", "RGB,1,0.5,1", "MK/BG", "[1 0.5 1]"},
        {"text", "borderColor", "['G', 0.5]", "G,0.5", "MK/BC", "[0.5]"},
        {"text", "fillColor", "['T']", "T", "MK", "<</BC [0.5]>>"},
        {"text", "lineWidth", "3", "3", "BS/W", "3"},
        {"text", "borderStyle", "'Dashed'", "dashed", "BS/S", "/D"},
        {"text", "alignment", "'right'", "right", "Q", "2"},
        {"text", "alignment", "'Center'", "right", "Q", "2"},
        {"text", "charLimit", "65536 + 10", "10", "MaxLen", "10"},
        {"text", "defaultValue", "'none'", "none", "DV", "(none)"},
        {"text", "name", "'other'", "text", "T", "(text)"},
        {"button", "highlight", "'push'", "push", "Kids/1/H", "/P"},
        {"button", "buttonPosition", "6", "6", "Kids/1/MK/TP", "6"},
        {"button", "buttonScaleWhen", "1", "1", "Kids/1/MK/IF/SW", "/N"},
        {"button", "buttonScaleWhen", "'soon'", "1", "Kids/1/MK/IF/SW", "/N"},
        {"button", "buttonScaleHow", "1", "1", "Kids/1/MK/IF/S", "/A"},
        {"button", "buttonAlignX", "25", "25", "Kids/1/MK/IF/A/0", "0.25"},
        {"button", "buttonAlignY", "100", "100", "Kids/1/MK/IF/A/1", "1"},
        {"check", "value", "'Yes'", "Yes", "AS", "/Yes"},
        {"check", "style", "'star'", "star", "MK/CA", "(H)"},
        {"check", "defaultValue", "'Yes'", "Yes", "DV", "/Yes"},
        {"check", "defaultValue", "'No'", "Off", "DV", "null"},
        {"check", "charLimit", "10", "undefined", "MaxLen", "null"},
        {"radio", "defaultValue", "'B'", "B", "DV", "/B"},
        {"combo", "editable", "true", "true", "Ff", "393216"},
        {"combo", "defaultValue", "'Three'", "Three", "DV", "(Three)"},
        {"list", "defaultValue", "'unknown'", "One", "DV", "(1)"},
    };
    Doc doc = OpenAllTypes();
    // The rows share one document, so their order matters: readonly sets /Ff to 1, and required
    // adds 2 to make 3. display 3 turns the 2 left in /F by hidden into 36, which is Print (4)
    // plus NoView (32). charLimit keeps the low 16 bits, so 65546 is stored as 10.
    for (const auto& [field, property, value, readBack, path, stored] : cases) {
        const std::string target = field + '.' + property;
        SCOPED_TRACE(target + " = " + value);
        // The comma operator returns a second read of the property, because an assignment alone
        // would yield the value written and not what the property made of it.
        EXPECT_EQ(ValueOf(doc, '(' + target + " = " + value + ", " + target + ')'), readBack);
        EXPECT_EQ(Syntax(doc.Dict(field), path), stored);
        EXPECT_EQ(TakeConsole(), "");
    }
}

TEST_F(FieldObject, WritingToAParentReachesEverythingBelow) {
    Doc doc = OpenAllTypes();
    doc.Eval(
        "group.value = 'x'; group.userName = 'x'; group.readonly = true; group.hidden = true; group.charLimit = 4");
    // value and userName set on the group do not reach the fields below it, while readonly and
    // charLimit do. The group itself goes on reading readonly as false.
    ExpectValues(doc, {{"group.getArray().map(f => [f.value, f.userName, f.readonly, f.charLimit]).join(' ')",
                        ",,true,4 ,,true,4"},
                       {"group.readonly", "false"}});
    // Hidden is a flag of the widget, not of the field, so it is checked on the three widgets
    // below the group, one of them on page 1.
    for (const ModelAnnot widget : {doc.Widget("group.a", 0), doc.Widget("group.a", 1), doc.Widget("group.b.c")}) {
        EXPECT_TRUE(ModelAnnotGetFlags(widget).has(AnnotFlag::Hidden));
    }
}

TEST_F(FieldObject, DelayHoldsBackTheAppearance) {
    Doc doc = OpenAllTypes();
    doc.Eval("text.textSize = 9");
    const std::string before = doc.Appearance("text");
    EXPECT_THAT(before, HasSubstr(" 9 Tf"));

    doc.Eval(
        "text.delay = true; text.fgColor = ['RGB', 1, 0, 0]; text.textFont = 'Courier'; text.fillColor = ['G', 0.5]");
    // During the delay the properties already read back with their new values, though the drawn
    // appearance stays byte for byte as it was.
    ExpectValues(doc, {{"[text.textColor, text.textFont, text.textSize]", "RGB,1,0,0,Courier,9"}});
    EXPECT_EQ(doc.Appearance("text"), before);

    // Ending the delay draws the field again with what was held back, so red text, Courier and the
    // grey background must show up together, still at size 9.
    doc.Eval("text.delay = false");
    EXPECT_THAT(doc.Appearance("text"), AllOf(HasSubstr("1 0 0 rg"), HasSubstr("/Cour 9 Tf"), HasSubstr("0.5 g")));
}

TEST_F(FieldObject, ErrorsStopTheScript) {
    Doc doc = OpenAllTypes();
    // The expected text tells how a step failed: reading and writing a property have a message
    // each, and a method gives either its own name or the general failure. Reading hidden from the
    // group fails, though setting it works in WritingToAParentReachesEverythingBelow.
    ExpectErrors(doc, {{"group.hidden", kCannotGet},
                       {"group.textColor", kCannotGet},
                       {"group.borderStyle", kCannotGet},
                       {"group.alignment", kCannotGet},
                       {"sig.defaultValue", kCannotGet},
                       {"text.borderWidth", kCannotGet},
                       {"sig.defaultValue = 1", kCannotSet},
                       {"text.display = 4", kCannotSet},
                       {"text.display = 'none'", kCannotSet},
                       {"text.textColor = ['T']", kCannotSet},
                       {"text.textSize = -1", kCannotSet},
                       {"text.fillColor = null", kCannotSet},
                       {"text.borderStyle = 'wavy'", kCannotSet},
                       {"text.getArray(1)", "Field.getArray."},
                       {"text.setFocus(1)", "Field.setFocus."},
                       {"button.buttonSetIcon(null, 3)", "Field.buttonSetIcon."},
                       {"button.buttonGetCaption(-1)", "Field.buttonGetCaption."},
                       {"group.getItemAt(0)", "Field.getItemAt."},
                       {"text.insertItemAt('a', 'b')", "Field.insertItemAt."},
                       {"list.insertItemAt('a')", "Field.insertItemAt."},
                       {"list.insertItemAt('', 'b')", "Field.insertItemAt."},
                       {"list.setItems(['a', ['b', 'c', 'd']])", "Field.setItems."},
                       {"list.setItems('a')", "Field.setItems."},
                       {"text.deleteItemAt(0)", "Field.deleteItemAt."},
                       {"text.setExportValues(['a'])", "Field.setExportValues."},
                       {"text.buttonGetCaption()", kFailed},
                       {"check.buttonSetIcon(null)", kFailed},
                       {"text.buttonImportIcon()", kFailed},
                       {"text.clearItems()", kFailed},
                       {"group.setItems([])", kFailed}});
    // The refused writes must leave no trace. The first item in setItems(['a', ['b', 'c', 'd']])
    // is a good one, yet the list still holds 1, 2 and Three, so one wrong item keeps the others
    // from being stored.
    ExpectValues(doc, {{"[text.display, items(list)]", "0,1,2,Three"}});
}

TEST_F(FieldObject, SomeRefusalsLetTheScriptGoOn) {
    Doc doc = OpenAllTypes();
    for (const std::string assignment :
         {"button.highlight = 'Push'", "button.buttonPosition = 7", "button.buttonScaleWhen = 4",
          "button.buttonScaleHow = 2", "button.buttonAlignX = 101", "button.buttonAlignY = -1",
          "text.charLimit = 'x'"}) {
        // The message is printed but the assignment does not throw, so the next statement still
        // runs and sets event.value. That is the difference from ErrorsStopTheScript, where the
        // same message ends the script.
        EXPECT_EQ(doc.Eval(assignment + "; event.value = 'went on'"), "went on") << assignment;
        EXPECT_THAT(TakeConsole(), HasSubstr(kCannotSet)) << assignment;
    }
}

TEST_F(FieldObject, FailsOnceItsFieldIsGone) {
    Doc doc = OpenAllTypes();
    // The script variable text outlives its field, so each later use has to notice that the field
    // is gone.
    doc.Eval("removeField('text')");
    // In the last row the field goes during the assignment itself: toString removes check before
    // it returns 'star', and the write must then fail instead of reaching a removed field.
    ExpectErrors(doc, {{"text.value", kCannotGet},
                       {"text.value = 1", kCannotSet},
                       {"text.getArray()", kFailed},
                       {"check.style = {toString() { removeField('check'); return 'star' }}", kCannotSet}});
    ExpectValues(doc, {{"getField('check')", "null"}});
}

TEST_F(FieldObject, CalcOrderIndexMovesBeforeTheGivenEntry) {
    Form form;
    for (const char* name : {"A", "B", "C", "D"}) form.Text(name, {.calculate = "event.value = 1"});
    // Builds a script that moves one field and then returns the four letters sorted by
    // calcOrderIndex, so one string shows the whole order.
    const auto move = [](const std::string& name, const std::string& index) {
        return "(getField('" + name + "').calcOrderIndex = " + index +
               ", [...'ABCD'].sort((a, b) => getField(a).calcOrderIndex - getField(b).calcOrderIndex).join(''))";
    };
    // The rows continue from ABCD. A goes before entry 2, which is C, and gives BACD; D goes
    // before entry 1, now A, and gives BDAC. 99 lies past the end and means last, -5 means first.
    // plain has no calculation, and setting its index leaves the four as they are.
    ExpectValues(Open(form.Text("plain")), {{move("A", "2"), "BACD"},
                                            {move("D", "1"), "BDAC"},
                                            {move("B", "99"), "DACB"},
                                            {move("C", "-5"), "CDAB"},
                                            {move("plain", "0"), "CDAB"}});
}

TEST_F(FieldObject, EditsItems) {
    Doc doc = OpenAllTypes();
    for (const std::string field : {"list", "combo"}) {
        doc.Eval("var f = " + field + "; function state() { return [items(f).join(' '), f.defaultValue, f.value] }");
        // An index of -1 or past the end reads the last item, and inserting at 99 appends.
        // Inserting the shown text One again adds no item. A new item becomes both default and
        // value, so Half gives Half and h. deleteItemAt() takes the selected item, here 4; called
        // again, it finds nothing selected and changes nothing.
        ExpectValues(doc, {{"[f.getItemAt(), f.getItemAt(-1), f.getItemAt(9), text.getItemAt(0)]", "1,Three,Three,"},
                           {"(f.insertItemAt('One', 'again'), state())", "1 2 Three,Two,2"},
                           {"(f.insertItemAt('Four', '4', 99), state())", "1 2 Three 4,Four,4"},
                           {"(f.insertItemAt('Half', 'h', 2), state())", "1 2 h Three 4,Half,h"},
                           {"(f.deleteItemAt(0), state())", "2 h Three 4,Half,h"},
                           {"(f.deleteItemAt(9), state())", "2 h Three 4,Half,h"},
                           {"(f.value = 4, f.deleteItemAt(), items(f))", "2,h,Three"},
                           {"(f.deleteItemAt(), items(f))", "2,h,Three"},
                           {"(f.setItems([['Red', 'r'], 'Blue']), state())", "r Blue,Red,r"}});
        // The field draws the shown text Red, not the stored r.
        EXPECT_THAT(doc.Appearance(field), HasSubstr("(Red)"));
        ExpectValues(doc, {{"(f.value = 'Blue', f.clearItems(), state())", ",,r"}});
        ExpectErrors(doc, {{"f.getItemAt(0)", kFailed}});
    }
}

TEST_F(FieldObject, ItemsKeepEveryCharacter) {
    // "Москва" shown as "Город", "Łódź", and "a" in UTF-16.
    const FieldSpec spec{.options = {"[<FEFF041C043E0441043A04320430> <FEFF0413043E0440043E0434>]",
                                     "<FEFF014100F30064017A>", "<FEFF0061>"}};
    for (const std::string field : {"combo", "list"}) {
        Doc doc = Open(field == "combo" ? Form().Combo(field, spec) : Form().List(field, spec));
        doc.Eval("var f = getField('" + field + "'); function items() {" +
                 " return Array.from({length: f.numItems}, (_, n) => f.getItemAt(n)).join(' ') }");
        // items() lists stored values while defaultValue gives the shown text, so the first item
        // appears as Москва in one and as Город in the other.
        ExpectValues(doc, {{"[items(), f.defaultValue]", "Москва Łódź a,Город"},
                           {"(f.defaultValue = 'Łódź', f.defaultValue)", "Łódź"},
                           {"(f.insertItemAt('Ωmega', '日本', 1), [items(), f.value])", "Москва 日本 Łódź a,日本"}});
        // The insertion at 1 moved the last item from 2 to 3. The length of 6 is given because the
        // expected text holds a zero byte: the item must stay UTF-16, although a plain a would fit
        // in one byte.
        EXPECT_EQ(Syntax(doc.Dict(field), "Opt/3"), std::string("(\xFE\xFF\0a)", 6))
            << "an item left alone keeps its bytes";
        ExpectValues(doc, {{"(f.setItems([['Ё', 'ё'], 'Ł']), [items(), f.defaultValue, f.value])", "ё Ł,Ё,ё"}});
    }
}

TEST_F(FieldObject, CaptionsGoToTheFirstWidgetAndIconsToAll) {
    Doc doc = OpenAllTypes();
    // The order matters: the icon is first set for face 2, which is stored in /MK/RI, and then
    // read from there and set without a face, which stores it in /MK/I. The captions change only
    // the first widget, so the second still draws Go.
    doc.Eval(
        "button.buttonSetCaption('Stop'); button.buttonSetCaption('Down', 1);"
        "button.buttonSetIcon(createIcon('0 0 9 9 re f'), 2); button.buttonSetIcon(button.buttonGetIcon(2))");
    ExpectValues(doc, {{"[0, 1, 2].map(face => button.buttonGetCaption(face))", "Stop,Down,"},
                       {"button.buttonImportIcon()", "false"}});
    EXPECT_THAT(doc.Appearance("button", 0), HasSubstr("(Stop)"));
    EXPECT_THAT(doc.Appearance("button", 1), HasSubstr("(Go)"));
    for (const char* icon : {"Kids/0/MK/I", "Kids/1/MK/I", "Kids/1/MK/RI"}) {
        EXPECT_EQ(Data(At(doc.Dict("button"), icon)), "0 0 9 9 re f") << icon;
    }
    doc.Eval("button.buttonSetIcon(null)");
    EXPECT_EQ(Syntax(doc.Dict("button"), "Kids/1/MK/I"), "null");
}

TEST_F(FieldObject, ExportValuesRenameTheOnStatesInOrder) {
    Doc doc = OpenAllTypes();
    // The values go to the widgets in order. In radio the first widget becomes 'first', the empty
    // string leaves B as it is, and the missing third value leaves C. check has one widget, so
    // 'spare' goes unused.
    doc.Eval("radio.setExportValues(['first', '']); check.setExportValues(['ticked', 'spare'])");
    int widget = 0;
    // A click gives the field the on state of the widget clicked, so the value read after it shows
    // the name that widget now has.
    for (const char* state : {"first", "B", "C"}) EXPECT_EQ(doc.Click("radio", widget++).Value("radio"), state);
    EXPECT_EQ(doc.Click("check").Value("check"), "ticked");
}

TEST_F(FieldObject, FocusMovesAfterTheScript) {
    // other stands between the button and name, so moving on to the next field would not be
    // enough: the typed text reaches name only if setFocus took effect.
    Doc doc = Open(Form().Button("go", {.mouseUp = "getField('name').setFocus()"}).Text("other").Text("name"));
    EXPECT_EQ(doc.Click("go").Keys("Ada\n").Value("name"), "Ada");
}

}  // namespace
}  // namespace folivo::test
