/*
 * Tests the automation server and its collection of fields: error reports, registration, type
 * checks, adding and removing fields, the lifetime of objects, export and import of form data, and
 * scripts. Most tests open the form of Tree and work through Fields(). A collection lists the
 * fields that existed when it was taken, apart from those added or removed through it, and gives
 * the same object for a name each time. Taking Fields() again makes a new collection with objects
 * of its own. Objects can outlast their field or document, and calls on them then return error
 * codes.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/automation/registry.h"
#include "platform/settings/settings.h"
#include "tests/plugin/exchange/automation/automation_test.h"

namespace folivo::test {
namespace {

using automation::Access;
using automation::HResult;
using AutomationServer = AutomationTest;
using AutomationFields = AutomationTest;

// The parent a counts as a field, which makes four. a.c stands before a.b so that sorting shows,
// and it has no value so that an export can leave it out.
Form Tree() { return Form().Text("d", {.value = "1"}).Text("a.c").Text("a.b", {.value = "x y"}); }

// The second corner lies below the first, so the rectangle arrives with its vertical coordinates
// in falling order. Page 0 is the first page.
std::string Add(const Client& fields, const automation::Bstr& name, const automation::Bstr& type, int32_t page = 0) {
    return fields.Call("Add", {name, type, page, 100, 200.5, 300, 150});
}

TEST_F(AutomationServer, ErrorsSayWhoReportsThem) {
    // Starts the viewer without a document, which is the state that the first error needs.
    app();
    const auto noDocument = Client::App().Invoke("Fields", Access::Get);
    EXPECT_EQ(Client::Text(noDocument), "0x80040201");
    EXPECT_TRUE(noDocument.info->description == u"No document is currently open in the Folivo Viewer");
    EXPECT_EQ(noDocument.info->source, "ZelvoAut.App.1");

    Open(Tree());
    const Client parent = Fields()[u"a"];
    const auto notTerminal = parent.Invoke("Value", Access::Get);
    EXPECT_TRUE(notTerminal.info->description ==
                u"This property or method applies to terminal fields, or their annotations");
    // Only the application's error names a source. A field's error leaves it empty.
    EXPECT_EQ(notTerminal.info->source, "");
    // An object vouches for error information about its own interface only, so the field declines
    // that of the application.
    EXPECT_EQ(parent.object()->InterfaceSupportsErrorInfo(notTerminal.info->interface), HResult::Ok);
    EXPECT_EQ(parent.object()->InterfaceSupportsErrorInfo(noDocument.info->interface), HResult::False);
    // A failed lookup gives its code alone, without a description.
    EXPECT_FALSE(Fields().Invoke("Item", Access::Get, {u"x"}).info);
}

TEST_F(AutomationServer, RegistersAfreshAndLeavesOtherClassesAlone) {
    const std::string id{forms::AutomationTypeLibrary().classes[0]->id};
    // Both keys are written before the viewer starts. Registering must clear the old entries of
    // its own class, so the stale server path disappears, and must leave the other class as it
    // was.
    platform::SettingWrite("Classes/CLSID/" + id + "/LocalServer32", "stale");
    platform::SettingWrite("Classes/CLSID/other", "kept");
    app();
    // The entries are read after the viewer has quit, so they have to outlast it.
    Quit();
    using automation::RegistryRead;
    EXPECT_EQ(RegistryRead("ZelvoAut.App/CLSID"), id);
    EXPECT_EQ(RegistryRead("ZelvoAut.App/CurVer"), "ZelvoAut.App.1");
    EXPECT_EQ(RegistryRead("CLSID/" + id), "ZelvoApp Class");
    EXPECT_EQ(RegistryRead("CLSID/" + id + "/Programmable"), "");
    EXPECT_EQ(RegistryRead("CLSID/" + id + "/LocalServer32"), std::nullopt);
    EXPECT_EQ(RegistryRead("CLSID/other"), "kept");
    EXPECT_EQ(RegistryRead("TypeLib/" + std::string{forms::AutomationTypeLibrary().id} + "/1.0"),
              "ZelvoAut 1.0 Type Library");

    // The braces are left open. A script with an error must be refused before anything is written,
    // including the value that comes ahead of the error.
    EXPECT_FALSE(automation::RegisterServer("HKCR { Half = s 'written' {", forms::AutomationTypeLibrary()));
    EXPECT_EQ(RegistryRead("Half"), std::nullopt);
}

// Clients may have these numbers compiled in, so a member that is added or moved must not shift
// them. The first number of each case is an index into the library's classes.
TEST_F(AutomationServer, DispatchIdsAreThoseThatClientsRelyOn) {
    const auto& classes = forms::AutomationTypeLibrary().classes;
    const std::tuple<int, const char*, int> cases[] = {
        {0, "Fields", 0},    {1, "Item", 0},           {1, "AddDocJavascript", 8}, {1, "_NewEnum", -4},
        {2, "name", 0},      {2, "SetBorderColor", 8}, {2, "SetExportValues", 16}, {2, "CalcOrderIndex", 21},
        {2, "Editable", 25}, {2, "NoViewFlag", 32}};
    for (const auto& [type, name, id] : cases) EXPECT_EQ(classes[type]->interface.Find(name)->id, id) << name;
}

TEST_F(AutomationServer, RefusesWhatTheTypeLibraryDoesNotAllow) {
    const Doc doc = Open(Tree());
    const automation::ClassObject& maker = forms::ZelvoAppClassObject();
    const Client d = Fields()[u"d"];
    // An outer object asks for aggregation, which the class object refuses. The next call asks it
    // for the interface of a field, which the application does not have.
    EXPECT_EQ(maker.CreateInstance(d.object().get(), automation::kDispatchInterface).code, HResult::NoAggregation);
    EXPECT_EQ(maker.CreateInstance(nullptr, d.object()->type().interface.id()).code, HResult::NoInterface);

    // Values are not converted between text and numbers, so 7 is no string and the text 12 is no
    // size. 40'000 is a number, but it is beyond the 32767 that a 16-bit integer holds.
    EXPECT_EQ(d.Put("Value", 7), "0x80020005");
    EXPECT_EQ(d.Put("TextSize", u"12"), "0x80020005");
    EXPECT_EQ(d.Put("TextSize", 40'000), "0x8002000A");
    EXPECT_EQ(d.Put("Name", u"e"), "0x80020003");
    // Both a missing argument and one too many, such as an index on a plain property, give the
    // code for a wrong count.
    EXPECT_EQ(d.Call("SetJavaScriptAction", {u"up"}), "0x8002000E");
    EXPECT_EQ(d.Get("Value", {1}), "0x8002000E");
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
}

TEST_F(AutomationFields, IsASortedSnapshotOfAllFullNames) {
    const Doc doc = Open(Tree());
    const Client fields = Fields();
    // Added by a script after the collection was taken, so neither Count nor the enumeration may
    // show it.
    doc.Eval("addNewField('later', 'text', 0, [0, 0, 50, 50])");
    EXPECT_EQ(fields.Get("Count"), "4");
    auto all = std::get<automation::Enumerator>(fields.Invoke("_NewEnum", Access::Get).value);
    std::vector<std::string> names;
    while (const auto field = all.Next()) names.push_back(Client{field}.Get("Name"));
    EXPECT_THAT(names, ElementsAre("a", "a.b", "a.c", "d"));
    EXPECT_EQ(fields.Get("Item", {u"x"}), kNotFound);
    EXPECT_EQ(fields.Get("Item", {u""}), kNotFound);
    // A second collection makes its own object for the same field.
    EXPECT_NE(fields[u"d"].object(), Fields()[u"d"].object());
}

TEST_F(AutomationFields, AddMakesAFieldOrOneMoreWidget) {
    const Doc doc = Open(Tree());
    const Client fields = Fields(), d = fields[u"d"];
    // The kind of field is matched with its case. The next call fails because the form has only
    // page 0.
    EXPECT_EQ(Add(fields, u"e", u"Text"), kFail);
    EXPECT_EQ(Add(fields, u"e", u"text", 1), kFail);
    EXPECT_EQ(Add(fields, u"", u"text"), kInvalidArg);
    EXPECT_EQ(Add(fields, u"名", u"text"), kInvalidArg);

    // Adding a name that exists, with the same kind, gives the field another widget. The count,
    // the object and the value stay, and the new widget shows the value at once.
    EXPECT_EQ(Add(fields, u"d", u"text"), kOk);
    EXPECT_EQ(fields.Get("Count"), "4");
    EXPECT_EQ(fields[u"d"].object(), d.object());
    EXPECT_EQ(d.Get("Value"), "1");
    EXPECT_THAT(doc.Appearance("d", 1), HasSubstr("(1) Tj"));
    // Another kind under an existing name fails and must not leave a third widget behind.
    EXPECT_EQ(Add(fields, u"d", u"checkbox"), kFail);
    EXPECT_EQ(Syntax(doc.Dict("d"), "Kids/2"), "null");
    EXPECT_EQ(d.Put("IsHidden", true), kOk);
    // F is 6 on both widgets: hidden, 2, and print, 4.
    for (const char* flags : {"Kids/0/F", "Kids/1/F"}) EXPECT_EQ(Syntax(doc.Dict("d"), flags), "6");

    EXPECT_EQ(Add(fields, u"box", u"checkbox"), kOk);
    EXPECT_EQ(fields[u"box"].Get("Type"), "checkbox");
    // The corners were given as 200.5 and 150 and are stored with the lower one first.
    EXPECT_EQ(Syntax(doc.Dict("box"), "Rect"), "[100 150 300 200.5]");
}

TEST_F(AutomationFields, FindsAndRemovesAFieldByTheNameItGives) {
    // Both names are stored as UTF-16. The second would also fit the single byte E9, so a lookup
    // that only tried the shortest encoding would miss it.
    const Doc doc = Open(Form()
                             .Object(1, "<</Subtype/Widget/FT/Tx/Rect[0 0 9 9]/T<FEFF540D>>>")
                             .Object(2, "<</Subtype/Widget/FT/Tx/Rect[0 0 9 9]/T<FEFF00E9>>>")
                             .Fields("1 0 R 2 0 R")
                             .Annots("1 0 R 2 0 R"));
    const Client fields = Fields();
    for (const automation::Bstr name : {u"名", u"é"}) {
        EXPECT_EQ(fields[name].Get("Name"), platform::ToUtf8(name));
        EXPECT_EQ(fields.Call("Remove", {name}), kOk);
        EXPECT_EQ(fields.Call("Remove", {name}), kNotFound);
    }
    EXPECT_THAT(doc.FieldNames(), IsEmpty());
}

TEST_F(AutomationFields, ObjectsOutliveASaveButNotTheirFieldOrDocument) {
    // The validation script removes its own field, so the field disappears while the Put below is
    // still at work on it.
    Doc doc = Open(Tree().Text("doomed", {.validate = "removeField('doomed')"}));
    const Client fields = Fields(), d = fields[u"d"], b = fields[u"a.b"];
    doc.Save("copy.pdf");
    EXPECT_EQ(d.Get("Value"), "1");

    fields.Call("Remove", {u"d"});
    fields[u"doomed"].Put("Value", u"last");
    // The collection still finds the object for doomed, whose field is gone. Such objects answer
    // every call here as if the field were not terminal.
    for (const Client& gone : {d, fields[u"doomed"]}) {
        EXPECT_EQ(gone.Get("Name"), kNotTerminal);
        EXPECT_EQ(gone.Put("IsHidden", true), kNotTerminal);
    }
    // The name is free again, and looking it up now gives an object that works.
    EXPECT_EQ(Add(fields, u"doomed", u"text"), kOk);
    EXPECT_EQ(fields[u"doomed"].Get("Name"), "doomed");

    doc.Close();
    // The new document has fields of the same names, but old objects must not attach themselves to
    // it.
    Open(Tree());
    EXPECT_EQ(b.Get("Value"), kNotTerminal);
    EXPECT_EQ(fields.Get("Count"), kFail);
    EXPECT_EQ(fields.Call("ExecuteThisJavascript", {u"1"}), kFail);
}

TEST_F(AutomationFields, ExportsAndImportsFdfUnderAnyFileName) {
    const Doc doc = Open(Tree().Button("go"));
    const Client fields = Fields();
    EXPECT_EQ(fields.Call("ExportAsFDF", {PathOf("名.fdf"), u"", false}), kOk);
    // a.c has no value and empty fields were not asked for, so it is missing.
    EXPECT_THAT(ReadFile(folder() / "名.fdf"),
                AllOf(HasSubstr("(x y)"), HasSubstr("(form.pdf)"), Not(HasSubstr("(c)"))));
    // With a list and with empty fields included, a.c and the button are written and d is not. The
    // empty and the unknown name are ignored.
    EXPECT_EQ(fields.Call("ExportAsFDF", {PathOf("some.fdf"), u"go", true, Strings({u"a.c", u"", u"名"})}), kOk);
    EXPECT_THAT(ReadFile(folder() / "some.fdf"), AllOf(HasSubstr("(c)"), HasSubstr("(go)"), Not(HasSubstr("(d)"))));

    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));

    doc.Set("d", "2");
    EXPECT_EQ(fields.Call("ImportAnFDF", {PathOf("名.fdf")}), kOk);
    EXPECT_EQ(doc.Value("d"), "1");

    EXPECT_EQ(fields.Call("ImportAnFDF", {PathOf("missing.fdf")}), kFail);
    EXPECT_EQ(fields.Call("ExportAsFDF", {PathOf("no/folder.fdf"), u"", false}), kFail);
    // A single string is not a list, and neither is an array that was not built as one of strings.
    for (const automation::Variant& list : Client::Arguments{u"d", automation::Array{.elements = {u"d"}}}) {
        EXPECT_EQ(fields.Call("ExportAsFDF", {PathOf("bad.fdf"), u"", false, list}), kInvalidArg);
    }
}

TEST_F(AutomationFields, HtmlExportCommitsTypingAndTellsAnEmptyListFromNone) {
    Doc doc = Open(Form().Text("name"));
    const Client fields = Fields();
    // The text is still being typed and not yet the field's value. The export has to commit it
    // first.
    doc.Click("name").Keys("Ada L");
    EXPECT_EQ(fields.Call("ExportAsHtml", {PathOf("out"), u"go", false}), kOk);
    EXPECT_EQ(ReadFile(folder() / "out"), "name=Ada+L&go=");
    // An empty list selects no field, while leaving the list out selects all of them.
    EXPECT_EQ(fields.Call("ExportAsHtml", {PathOf("out"), u"go", false, Strings({})}), kOk);
    EXPECT_EQ(ReadFile(folder() / "out"), "go=");
    EXPECT_EQ(fields.Call("ExportAsHtml", {PathOf("no/folder"), u"", false}), kFail);

    // Only a file takes it: a FIFO would hold the viewer until something read it, or read all of it.
    const std::filesystem::path fifo = folder() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const bool isRead : {false, true}) {
        // With no reader, opening the FIFO for writing would block. With this one it would
        // succeed, so the refusal cannot depend on the opening alone.
        const int reader = isRead ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        EXPECT_EQ(fields.Call("ExportAsHtml", {PathOf("fifo"), u"go", false}), kFail) << isRead;
        EXPECT_EQ(fields.Call("ExportAsFDF", {PathOf("fifo"), u"go", false}), kFail) << isRead;
        if (reader >= 0) close(reader);
    }
}

TEST_F(AutomationFields, RunsAndAddsScripts) {
    Doc doc = Open(Tree().Script("first", "console.println('loaded')"));
    const Client fields = Fields(), d = fields[u"d"];
    // The result of a script is what it leaves in event.value. A script that sets none returns an
    // empty text, and one that sets event.rc to false fails.
    EXPECT_EQ(fields.Call("ExecuteThisJavascript", {u"event.value = getField('d').value + '€'"}), "1€");
    EXPECT_EQ(fields.Call("ExecuteThisJavascript", {u"1"}), kOk);
    EXPECT_EQ(fields.Call("ExecuteThisJavascript", {u"event.rc = false"}), kFail);

    EXPECT_EQ(fields.Call("AddDocJavascript", {u"名", u"1"}), kInvalidArg);
    EXPECT_EQ(fields.Call("AddDocJavascript", {u"f", u""}), kInvalidArg);
    EXPECT_EQ(fields.Call("AddDocJavascript", {u"f", u"function f() { return 'old' }"}), kOk);
    // The console is emptied so that 'loaded' can only come from the second call, which runs the
    // other document scripts again.
    console.clear();
    EXPECT_EQ(fields.Call("AddDocJavascript", {u"f", u"function f() { return 'new' }"}), kOk);
    EXPECT_THAT(console, HasSubstr("loaded"));
    EXPECT_EQ(d.Get("Value"), "1");
    // The second script took the place of the first under the same name, and the saved file keeps
    // it.
    EXPECT_EQ(doc.Reopen().Eval("event.value = f()"), "new");
}

}  // namespace
}  // namespace folivo::test
