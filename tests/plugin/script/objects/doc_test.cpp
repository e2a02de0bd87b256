// The Doc object, but for the methods that move form data.
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

constexpr auto kCannotSet = "Invalid or unknown property, set not possible.\n";

using DocObject = ScriptTest;

TEST_F(DocObject, DescribesItsFile) {
    Doc doc = Open(Form().Pages(3));
    // The expected moment is 15:30 in local time, the hour as written in the string, and month 2
    // in a script's Date is March.
    ModelDocSetInfo(doc.model(), "CreationDate", "D:19990312153000+09'00'");
    // The length is given because the text holds zero bytes, and a plain C string would end at the
    // first one.
    ModelDocSetInfo(doc.model(), "Producer", std::string_view{"\xFE\xFF\0H\0i", 6});
    const auto path = doc.Save();
    // The rows run in order on one document. Setting producer changes nothing and leaves dirty
    // false, as the next row checks; the row that sets title is the first to make the document
    // dirty.
    ExpectValues(doc, {{"[title, modDate].map(String)", "undefined,undefined"},
                       {"+creationDate == +new Date(1999, 2, 12, 15, 30)", "true"},
                       {"(producer = 'other', producer)", "Hi"},
                       {"[numPages, numIcons, numTemplates, external, dirty]", "3,0,0,false,false"},
                       {"path", path},
                       {"filesize", std::to_string(file_size(path))},
                       {"(title = 'T', subject = 'S', author = '\\u20ac', keywords = 4, dirty)", "true"},
                       {"(dirty = false, dirty)", "false"},
                       {"(dirty = 1, dirty)", "true"},
                       {"(this.mine = 7, mine)", "7"}});
    ExpectValues(doc.Reopen(), {{"[title, subject, author, keywords]", "T,S,€,4"}});
}

TEST_F(DocObject, MovesItsWindow) {
    Doc doc = Open(Form().Pages(3).CatalogEntries("/Names<</Dests<</Names[(end)[202 0 R/Fit]]>>>>"));
    // The rows build on each other. kept is a property of the document so that a later row can use
    // it, and it holds page 1, zoom 120 and NoVary from before FitPage was set. An unknown
    // destination and an empty view both leave page 2 in place.
    ExpectValues(doc, {{"(pageNum = 1, zoom = 120, [pageNum, zoom, zoomType])", "1,120,NoVary"},
                       {"(this.kept = view, zoomType = 'FitPage', zoomType)", "FitPage"},
                       {"(gotoNamedDest('end'), gotoNamedDest('nowhere'), pageNum)", "2"},
                       {"(view = {}, pageNum)", "2"},
                       {"(view = kept, [pageNum, zoom, zoomType])", "1,120,NoVary"},
                       {"['bookmarks', 'T', 'n', ''].map(name => (pane = name, pane))", "B,T,N,D"},
                       {"(zoom = 33.3, zoom)", "33"}});
    // The script reads 33, but the view keeps more: 0.333 times 65536 is 21823.488, and the raw
    // value is that without its fraction.
    EXPECT_EQ(ViewPageViewGetZoom(doc.view()), Fixed::FromRaw(21823));

    doc.Eval("zoom = 400; scroll(100, 500)");
    const DevRect shown = ViewPageViewGetAperture(doc.view());
    EXPECT_EQ(ViewPageViewPointToDevice(doc.view(), {100_fx, 500_fx}), (DevPoint{shown.left, shown.top}));
}

TEST_F(DocObject, DelaySuspendsDrawingOnce) {
    static int repaints = 0;
    Doc doc = Open(Form().Text("a"));
    ViewAddDrawProc([](PageView, const DevRect&, void*) { ++repaints; }, nullptr);
    // delay does not count how often it is set: it becomes true twice, and a single false has to
    // bring the drawing back.
    doc.Eval("delay = true; delay = true; getField('a').value = 'new'");
    app().Settle();
    EXPECT_EQ(repaints, 0);
    doc.Eval("delay = false");
    app().Settle();
    EXPECT_GT(repaints, 0);
}

TEST_F(DocObject, PrintsThePagesAskedFor) {
    static std::vector<std::tuple<bool, bool, int, int>> jobs;
    Doc doc = Open(Form());
    const auto record = [](ViewDoc, const PrintParams& job) {
        jobs.emplace_back(job.interactive, job.cancellable, job.firstPage, job.lastPage);
    };
    // The recorder takes the place of the print call in the table. The plus sign turns the lambda
    // into a function pointer, since a closure object could not be cast.
    SupTableSetEntry(ViewerTable::entries, ViewerTable::ViewDocPrint, reinterpret_cast<Proc>(+record));
    doc.Eval("print(true); print(false, 1, 2, true)");
    // print(true) leaves out the rest and gives a job that can be cancelled, from page 0 to 0. The
    // second call passes its pages on as given, and with true as its last argument the job cannot
    // be cancelled.
    EXPECT_THAT(jobs, ElementsAre(std::tuple{true, true, 0, 0}, std::tuple{false, false, 1, 2}));
}

TEST_F(DocObject, RefusesWhatIsWrong) {
    // A refused property is reported with the general text, a refused call under the method's own
    // name. Zoom types are case-sensitive, as 'fitpage' fails here and 'FitPage' works in
    // MovesItsWindow. addIcon needs its second argument, even if that is null.
    ExpectErrors(Open(Form()), {{"zoomType = 'fitpage'", kCannotSet},
                                {"pageNum = 'first'", kCannotSet},
                                {"zoom = 'large'", kCannotSet},
                                {"this.getField = 1", kCannotSet},
                                {"print()", "Doc.print."},
                                {"print(true, 0)", "Doc.print."},
                                {"scroll(1, 'x')", "Doc.scroll."},
                                {"gotoNamedDest()", "Doc.gotoNamedDest."},
                                {"getNthFieldName(-1)", "Doc.getNthFieldName."},
                                {"addNewField('a', 'text', 0, [1, 2, 3])", "Doc.addNewField."},
                                {"addNewField('a', 'text', 0, [1, 2, 3, 'x'])", "Doc.addNewField."},
                                {"addNewField('', 'text', 0, [1, 2, 3, 4])", "Doc.addNewField."},
                                {"removeField('')", "Doc.removeField."},
                                {"resetForm([], [])", "Doc.resetForm."},
                                {"spawnPageFromTemplate('t', 'x')", "Doc.spawnPageFromTemplate."},
                                {"addIcon('a')", "Doc.addIcon."},
                                {"getNthIconName(-1)", "Doc.getNthIconName."}});
}

TEST_F(DocObject, SomeFailuresEndTheScriptWithoutAMessage) {
    Doc doc = Open(Form());
    for (const std::string call : {"addNewField('a', 'signature', 0, [0, 0, 9, 9])",
                                   "addNewField('a', 'text', 1, [0, 0, 9, 9])", "spawnPageFromTemplate('none')"}) {
        // The catch block would swallow an ordinary exception and the script would end normally,
        // so "(failed)" shows that the script cannot catch these failures.
        EXPECT_EQ(doc.Eval("try { " + call + " } catch (e) {}"), "(failed)") << call;
        EXPECT_EQ(TakeConsole(), "") << call;
    }
}

TEST_F(DocObject, HostErrorInAPropertyShowsBothMessages) {
    Doc doc = Open(Form());
    Break<kErrGeneral>(ViewDocGetPaneMode);
    doc.Eval("pane");
    EXPECT_THAT(TakeConsole(), testing::ContainsRegex("Operation failed.*get not possible"));
}

TEST_F(DocObject, FindsMakesAndRemovesFields) {
    Doc doc = Open(Form().Text("a.b", {.widgets = 3}).Text("\xA0").Text(std::string{"\xFE\xFF\x04\x2F", 4}));
    doc.Eval("function names() { return Array.from({length: numFields}, (_, n) => getNthFieldName(n)).sort() }");
    // getField ignores blanks around a name, but 'b' alone does not find a.b, and a wrong number
    // of arguments gives undefined instead of null. Removing an unknown name changes nothing, so
    // one of the three fields is left, and new.box makes two.
    ExpectValues(doc, {{"names().map(name => getField(name).name == name)", "true,true,true"},
                       {"[getField(' a.b\\t').name, getField('\\u20ac').type, getNthFieldName(3)]", "a.b,text,"},
                       {"[getField('b'), getField(), getField('a', 'b')].map(String)", "null,undefined,undefined"},
                       {"(removeField('\\u20ac'), removeField('none'), removeField('a.b'), numFields)", "1"},
                       {"addNewField('new.box', 'checkbox', 0, [10, 20, 30.5, 40]).type", "checkbox"},
                       {"[numFields, names()[0]]", "2,new.box"}});
    EXPECT_EQ(Syntax(ModelAnnotGetObj(doc.Widget("new.box")), "Rect"), "[10 20 30.5 40]");
}

TEST_F(DocObject, ANewWidgetJoinsAFieldAsItIs) {
    Doc doc = Open(Form()
                       .Text("t", {.value = "kept",
                                   .defaultValue = "first",
                                   .flags = {FieldFlag::Required, FieldFlag::Multiline},
                                   .entries = "/MaxLen 8 /TU (Tip) /Q 1"})
                       .Combo("c", {.value = "Two", .options = {"(One)", "(Two)"}})
                       .CheckBox("k", {.value = "Yes", .widgetEntries = "/F 6 /MK<</BC[1 0 0]/CA(l)>>"})
                       .Object(1, "<</T(bare)/V(as it was)/Kids[2 0 R]>>")
                       .Object(2, "<</Subtype/Widget/Parent 1 0 R/Rect[0 0 9 9]>>")
                       .Fields("1 0 R")
                       .Annots("2 0 R"));
    // The calls pass only a name, a type, a page and a rectangle, so what is read afterwards, such
    // as the limit of 8 or the centring from /Q 1, must come from the field that was there before.
    ExpectValues(doc, {{"addNewField('t', 'text', 0, [10, 600, 110, 630]).name", "t"},
                       {"(t => [t.value, t.defaultValue, t.required, t.charLimit, t.userName, t.multiline, "
                        "t.alignment])(getField('t'))",
                        "kept,first,true,8,Tip,true,center"},
                       {"addNewField('c', 'combobox', 0, [10, 500, 110, 530]).name", "c"},
                       {"(c => [c.value, c.numItems, c.getItemAt(0)])(getField('c'))", "Two,2,One"},
                       {"addNewField('k', 'checkbox', 0, [10, 400, 30, 420]).value", "Yes"}});
    // A field of no known kind takes no widget whose kind would become its own.
    EXPECT_EQ(doc.Eval("addNewField('bare', 'text', 0, [10, 300, 110, 330])"), "(failed)");
    EXPECT_EQ(ValueOf(doc, "getField('bare').value"), "as it was");
    // Index 1 is the widget just added. It must show the field's value in /AS and take /MK and /F
    // over from the first widget.
    EXPECT_EQ(Syntax(ModelAnnotGetObj(doc.Widget("k", 1)), "AS"), "/Yes");
    EXPECT_EQ(Syntax(ModelAnnotGetObj(doc.Widget("k", 1)), "MK"), "<</BC [1 0 0] /CA (l)>>");
    EXPECT_EQ(Syntax(ModelAnnotGetObj(doc.Widget("k", 1)), "F"), "6");
    EXPECT_THAT(doc.Appearance("t", 1), HasSubstr("(kept) Tj"));
    EXPECT_THAT(doc.Appearance("c", 1), HasSubstr("(Two) Tj"));
}

TEST_F(DocObject, SpawnsWhereItIsTold) {
    // An outcome is the page count and then the sorted field names. Without a page number the copy
    // goes on a new last page; with 0 it is laid over page 0, and a false last argument inserts a
    // page there instead. With renaming off, the copied a joins the existing a, so one name
    // remains.
    const std::pair<std::string, std::string> cases[] = {{"", "2 P1.T.a,a"},
                                                         {", 1", "2 P1.T.a,a"},
                                                         {", 0", "1 P0.T.a,a"},
                                                         {", 0, true, false", "2 P0.T.a,a"},
                                                         {", 0, false, false", "2 a"}};
    for (const auto& [arguments, outcome] : cases) {
        // Spawning changes the document, so each case opens its own. T names page object 200, the
        // page that holds the field a.
        const Doc doc = Open(Form().Text("a").CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>>>"));
        doc.Eval("spawnPageFromTemplate('T'" + arguments + ")");
        EXPECT_EQ(ValueOf(doc, "numPages + ' ' + Array.from({length: numFields}, (_, n) => getNthFieldName(n)).sort()"),
                  outcome)
            << arguments;
    }
}

TEST_F(DocObject, KeepsIconsByName) {
    Doc doc = Open(Form());
    // An empty array or null adds no icon and does not stop the script. The height 'tall' is no
    // number and becomes 100, as the /BBox check below shows.
    ExpectValues(doc, {{"[removeIcon('dot'), getIcon('dot'), getNthIconName(0)].map(String)", "false,null,null"},
                       {"(addIcon('dot', []), addIcon('dot', null), numIcons)", "0"},
                       {"(addIcon('dot', createIcon('1 1 2 2 re f', 20.5, 'tall')), numIcons)", "1"},
                       {"(addIcon('same', getIcon('dot')), [0, 1, 2].map(n => getNthIconName(n)))", "dot,same,"}});
    // The array alternates names and icons, so 0 is a name and 1 and 3 are the streams. Adding
    // dot's icon again as 'same' must store an equal stream under the second name.
    const ObjHandle entries = At(doc.Catalog(), "Names/AP/Names");
    EXPECT_EQ(ObjGetString(At(entries, "0")), std::string_view("\xFE\xFF\0d\0o\0t", 8));
    EXPECT_TRUE(ObjEqual(At(entries, "1"), At(entries, "3")));
    EXPECT_EQ(Data(At(entries, "1")), "1 1 2 2 re f");
    EXPECT_THAT(
        Syntax(ObjStreamGetDict(At(entries, "1"))),
        AllOf(HasSubstr("/BBox [0 0 20.5 100] /FormType 1"), HasSubstr("/Name /FRM /Subtype /Form /Type /XObject")));
    ExpectValues(doc, {{"[removeIcon('dot'), removeIcon('none'), numIcons]", "true,true,1"}});
}

TEST_F(DocObject, GuideNamesEveryMember) {
    const std::string guide = ReadFile(SourcePath("docs/javascript.md"));
    // The first two objects, the document and the field, have their members on the prototype, the
    // others on the object itself, hence the n < 2.
    std::istringstream members{Open(Form().Text("a")).Eval(R"(
        const objects = [this, getField('a'), event, app, util, console, search, tts];
        const owners = objects.map((o, n) => n < 2 ? Object.getPrototypeOf(o) : o);
        event.value = owners.flatMap(Object.getOwnPropertyNames).join(' '))")};
    int count = 0;
    for (std::string name; members >> name; ++count) {
        EXPECT_TRUE(guide.find('`' + name + '`') != guide.npos || guide.find('`' + name + '(') != guide.npos) << name;
    }
    // An empty list would pass the loop without a single check, which this bound rules out.
    EXPECT_GT(count, 100);
    EXPECT_GT(ModelDocGetPageCount(OpenFile(BuildPath("share/folivo/help/FoliJS.pdf")).model()), 1);
}

}  // namespace
}  // namespace folivo::test
