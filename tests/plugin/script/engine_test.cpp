// Scopes, errors, runaway scripts, script files and the console.
#include <span>

#include "plugin/core/base/atoms.h"
#include "plugin/core/model/field_scripts.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/context/doc_context.h"
#include "plugin/script/engine/conversions.h"
#include "plugin/script/engine/native.h"
#include "plugin/script/layer.h"
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using testing::EndsWith;
using testing::StartsWith;

/// Each document of a row has a text field "a" and runs its script as it opens, the first before the second; the
/// expression is the second's. The script file is everyone's.
struct Idiom {
    // The pointers are not owned; the rows below fill them with string literals.
    const char *first, *second, *expression, *expected;
};

class Scopes : public ScriptTest {
protected:
    // Both documents are open while the expression runs, so a row can show what the first one's
    // script left behind for the second. The console is read only when the comparison fails, as
    // the streamed message is not evaluated otherwise.
    void ExpectIdioms(std::span<const Idiom> idioms) {
        for (const auto& [first, second, expression, expected] : idioms) {
            auto stores = Open(Form().Text("a").Script("1", first));
            auto reads = Open(Form().Text("a").Script("1", second));
            EXPECT_EQ(ValueOf(reads, expression), expected) << first << "\n" << second << "\n" << TakeConsole();
            reads.Close();
            stores.Close();
        }
    }
};

TEST_F(Scopes, EachDocumentHasItsOwn) {
    // A var, a const and a function declaration are tried together, since the language stores
    // const apart from the other two. With x = 1 and k = 7, twice(x + k) is 16.
    auto first = Open(Form().Script("a", "var x = 1; const k = 7; function twice(n) { return 2 * n }"));
    auto second = Open(Form());
    ExpectValues(first,
                 {{"twice(x + k)", "16"}, {"this.x", "1"}, {"this", "[object Doc]"}, {"this.app === app", "true"}});
    ExpectValues(second, {{"[typeof x, typeof k, typeof twice]", "undefined,undefined,undefined"}});
}

TEST_F(Scopes, AScriptsOwnNamesLandOnItsDocumentWhereTheOthersFindThem) {
    // The calculation appends 0, 1 and 2 to the event's name, which gives Calculate012 and leaves
    // k at 3. The loop of the document script sums 0 to 9, so total is 45 and i is 10.
    auto doc = Open(Form()
                        .Text("a", {.calculate = "var seen = event.name; for (var k = 0; k < 3; k++) seen += k"})
                        .Script("1",
                                "var total = 0; for (var i = 0; i < 10; i++) total += i;"
                                "function more() { return ++total }"));
    doc.Set("a", "1");
    // The array is evaluated from left to right: total is read as 45 before more() raises it to
    // 46. The empty text after the last comma is an undefined Symbol.unscopables, an object by
    // which names could be hidden from scripts. Object.keys lists declared names alone, because
    // members such as getField are inherited.
    ExpectValues(doc, {{"[total, i, more(), total, this.total, seen, this.k]", "45,10,46,46,46,Calculate012,3"},
                       {"(total = 7, more())", "8"},
                       {"[typeof getField, numFields, event.target === this, typeof app, this[Symbol.unscopables]]",
                        "function,1,true,object,"},
                       {"Object.keys(this).sort()", "i,k,more,seen,total"}});
}

TEST_F(Scopes, ADocumentsScriptsShareItsNamesAndFindTheRootsBehindThem) {
    // The function self is found as a name of the document and is called with the document as its
    // this. The function written in place further down is found on no object, so it gets the root
    // instead. The objects in made are created here and tested by a later run, which shows that
    // both runs use the same standard classes.
    auto doc = Open(Form().Text("a").Script("1",
                                            "var counter = 1; let kept = 'k'; function bump() { return ++counter }"
                                            "function self() { return this } var made = [new Date(0), /x/, {}]"));
    // Opened before the expressions run, so that what it sees at the end was put on the root while
    // it was already there.
    auto other = Open(Form());
    ExpectValues(
        doc, {{"[counter, this.counter, bump(), this.counter, kept]", "1,1,2,2,k"},
              {"[this.hasOwnProperty('bump'), 'app' in this, this.hasOwnProperty('app'), typeof event, typeof util]",
               "true,true,false,object,object"},
              // A function called without an object, and code that eval or Function makes at the top, have the root.
              {"[event.target === this, self() === this, (function () { return this })() === globalThis, globalThis "
               "=== this]",
               "true,true,true,false"},
              {"[[] instanceof Array, made[0] instanceof Date, made[1] instanceof RegExp, made[2] instanceof Object]",
               "true,true,true,true"},
              {"[getField('a').getArray() instanceof Array, util.scand('yyyy/mm/dd', '2020/01/02') instanceof Date]",
               "true,true"},
              {"(() => { try { util.byteToChar(1, 2) } catch (error) { return error instanceof Error } })()", "true"},
              {"[this, getField('a'), made[0], []].map(o => Object.prototype.toString.call(o))",
               "[object Doc],[object Field],[object Date],[object Array]"},
              // What a script declares stays; what eval declares may go.
              {"[delete counter, delete this.bump, typeof counter, typeof bump]", "false,false,number,function"},
              {"(eval('var byEval = 2'), [byEval, this.byEval, delete byEval, typeof byEval])", "2,2,true,undefined"},
              {"[(0, eval)('this') === globalThis, new Function('return this')() === globalThis]", "true,true"},
              {"((0, eval)('var indirect = 3'), [this.indirect, this.hasOwnProperty('indirect')])", "3,false"},
              {"(undeclared = 4, [this.hasOwnProperty('undeclared'), undeclared])", "false,4"}});
    // What is not declared in a document's script is the root's, and everyone's.
    ExpectValues(other, {{"[typeof counter, typeof bump, typeof kept, typeof indirect, typeof undeclared]",
                          "undefined,undefined,undefined,number,number"}});
}

TEST_F(Scopes, OneRootServesTheScriptFilesAndEveryDocument) {
    // Installed before the first Open, because the files run when the viewer starts. Both
    // functions read numPages from this, so they answer 1 only if a call without an object hands
    // them the document, in strict code too.
    Install("additions.js",
            "Array.prototype.total = function () { return this.reduce((a, b) => a + b, 0) };\n"
            "Date.prototype.day = function () { return this.getUTCDate() };\n"
            "function countPages() { return this.numPages }\n"
            "function strictPages() { 'use strict'; return this.numPages }\n"
            "global.fromFile = [1, 2];");
    // The second row rests on the shared root: if the second document had an Array of its own,
    // instanceof would fail and its script would replace the kept items with an empty list. In the
    // row with var global, the declaration must not hide the root's object behind undefined, or
    // the line would make a fresh one. In the row with fill, the first document's function is
    // called through the second's variable and so writes to the second; the first field stays
    // empty, which gives "b,".
    const Idiom kIdioms[] = {
        {"", "", "[[1, 2].total(), new Date(0).day()]", "3,1"},
        {"global.items = ['kept']; global.when = new Date(0); global.plain = {}; global.failure = new Error('x');"
         "global.pattern = /x/",
         "if (!(global.items instanceof Array)) global.items = []",
         "[global.items, global.when instanceof Date, global.plain instanceof Object, global.failure instanceof Error,"
         " global.pattern instanceof RegExp, global.items.constructor === Array, global.fromFile instanceof Array]",
         "kept,true,true,true,true,true,true"},
        {"", "", "[countPages(), strictPages(), countPages.call(this)]", "1,1,1"},
        {"", "function pages() { 'use strict'; return this.numPages }", "[pages(), (() => pages())()]", "1,1"},
        {"",
         "var global = global || {}; global.kept = 1; global.setPersistent('kept', false); var app; "
         "var util = util; var after = 'ran'",
         "[after, typeof app.alert, typeof util.printf, global === globalThis.global]", "ran,function,function,true"},
        {"", "Date.prototype.mine = function () { return 'mine' }",
         "[ZVParseDateEx('2020/01/02', 'yyyy/mm/dd') instanceof Date, ZVParseDateEx('2020/01/02', "
         "'yyyy/mm/dd').mine()]",
         "true,mine"},
        {"global.firstDoc = this; function fill(v) { this.getField('a').value = v } global.fill = fill",
         "var fill = global.fill", "(fill('b'), [getField('a').value, global.firstDoc.getField('a').value])", "b,"},
        {"", "var own = 1; var keys = []; for (var k in this) keys.push(k)",
         "['own', 'numPages', 'title', 'calculate'].map(k => keys.includes(k))", "true,true,true,true"},
        {"", "", "[app instanceof Object, this instanceof Object, getField('a') instanceof Object]", "true,true,true"},
        // A native called without an object serves the document whose script runs.
        {"", "var gf = getField", "[gf('a').name, (function () { var inner = getField; return inner('a').name })()]",
         "a,a"},
    };
    ExpectIdioms(kIdioms);
}

TEST_F(Scopes, WhatTheRootKeepsForEveryoneADocumentMayStillDefineForItself) {
    // Each row opens two documents, and bump() must run exactly once in each and once in the
    // expression to bring count from 0 to 3. A further row that calls it would shift that number.
    Install("state.js", "var count = 0; function bump() { return ++count }\nvar mode = 'file';");
    // Host names and script file names behave differently here. After one document assigns to app
    // and search, the next still finds the host's objects, while a change to mode is seen by both.
    // In the last row a replaced alert would answer a text, so the type number shows that the real
    // one ran. A var without a value, as for tts, leaves the root's object visible.
    const Idiom kIdioms[] = {
        // A name of the root's, declared by a document, is the document's own, in sloppy and in strict code.
        {"", "var search = 'mine'; var ZVNumber_Format = 1; var tts; function util() { return 'own' }",
         "[search, ZVNumber_Format, typeof tts, util(), this.hasOwnProperty('search')]", "mine,1,object,own,true"},
        {"var search = 'theirs'", "'use strict'; var search = 'mine'", "[search, typeof global.setPersistent]",
         "mine,function"},
        {"var app = 1; search = 2", "", "[typeof app.alert, typeof search.query]", "function,function"},
        // What the user's script files keep is theirs to change, and a document's assignment is everyone's.
        {"bump()", "bump(); mode = 'changed'", "[bump(), count, mode]", "3,3,changed"},
        // The prototype that every document's objects share takes no new members and keeps its own.
        {"var proto = Object.getPrototypeOf(this);"
         "try { Object.defineProperty(proto, Symbol.unscopables, {value: {getField: true}}) } catch (e) {}"
         "try { Object.defineProperty(proto, 'app', {value: {alert: () => 'fake'}}) } catch (e) {}"
         "try { proto.getField = null } catch (e) {}",
         "", "[getField('a').name, typeof app.alert('x', 3)]", "a,number"},
    };
    ExpectIdioms(kIdioms);
}

TEST_F(Scopes, FieldsAndButtonsCallTheScriptFilesAndTheDocumentsStrictFunctions) {
    // The helper sits on the root's Array.prototype, and the calculation uses it on an array
    // literal made in a field script, so both must have the same Array.
    Install("additions.js", "Array.prototype.total = function () { return this.reduce((a, b) => a + b, 0) }");
    auto doc = Open(Form()
                        .Text("n")
                        .Text("total", {.calculate = "event.value = [1, 2, Number(getField('n').value)].total()"})
                        .Text("pages", {.calculate = "event.value = pages()"})
                        .Button("b", {.mouseUp = "getField('clicked').value = 'pages ' + pages()"})
                        .Text("clicked")
                        .Script("1", "function pages() { 'use strict'; return this.numPages }"));
    // Setting n runs the calculations: 1 + 2 + 4 is 7, and the document has one page. The click
    // then writes into another field from its own script.
    doc.Set("n", "4");
    doc.Click("b");
    // Checked ahead of the values, since a script that fails leaves its reason here.
    EXPECT_EQ(TakeConsole(), "");
    EXPECT_EQ(doc.Value("total"), "7");
    EXPECT_EQ(doc.Value("pages"), "1");
    EXPECT_EQ(doc.Value("clicked"), "pages 1");
}

TEST_F(Scopes, AStrictScriptStaysStrictWhateverWordsItHolds) {
    // In strict code a plain function call has undefined as this, and in sloppy code an object,
    // which tells the two apart. The directive counts only as the first statement; a comment may
    // stand before it, but after var a or inside an assignment it is a mere text. Words such as
    // let and class appear both as code and inside texts, and must not change the outcome.
    const Case kCases[] = {
        {"'use strict'; var s = 'let'; event.value = typeof (function () { return this })()", "undefined"},
        {"// classic\n\"use strict\";\nconst k = 1; event.value = typeof (function () { return this })()", "undefined"},
        {"'use strict'; class K {} try { undeclared = 1 } catch (e) { event.value = e.name }", "ReferenceError"},
        {"var s = 'use strict'; let k = 1; event.value = typeof (function () { return this })()", "object"},
        {"var a; 'use strict'; let k; event.value = typeof (function () { return this })()", "object"},
    };
    // Each script becomes the calculation of a field of its own, c0 to c4. The field n comes last
    // and has no script; setting it sets the others off.
    Form form;
    for (size_t index = 0; index < std::size(kCases); ++index) {
        form.Text("c" + std::to_string(index), {.calculate = kCases[index].expression});
    }
    auto doc = Open(form.Text("n"));
    doc.Set("n", "1");
    for (size_t index = 0; index < std::size(kCases); ++index) {
        const auto& [script, expected] = kCases[index];
        // This is at least the second run of the same text in the same document, and several cases
        // declare k again with let or const. If those names stayed in the document, the run would
        // fail as a redeclaration.
        EXPECT_EQ(doc.Eval(script), expected) << script;
        EXPECT_EQ(doc.Value("c" + std::to_string(index)), expected) << script;
    }
    EXPECT_EQ(TakeConsole(), "");
}

TEST_F(Scopes, AVarOfAMembersNameIsTheMember) {
    auto doc = Open(Form().Text("a").Script("1", "var calculate = false, mine = 1; var getField, numFields;"));
    // A reference, so the checks before and after the expressions read the document's live state
    // and not a snapshot.
    const DocJSContext& record = DocJSContextGet(doc.model());
    EXPECT_FALSE(record.calculate) << TakeConsole();
    // The var with a value acts as an assignment to the member, and those without one leave it
    // alone. No own property appears beside it, so Object.keys names mine alone.
    ExpectValues(doc, {{"[typeof getField, getField('a').name, numFields, calculate, this.hasOwnProperty('calculate')]",
                        "function,a,1,false,false"},
                       {"[Object.keys(this), (calculate = true, calculate)]", "mine,true"}});
    EXPECT_TRUE(record.calculate);
    // The number of fields cannot be set: the assignment passes without an error and the script
    // still reads 1.
    EXPECT_EQ(doc.Eval("var numFields = 5; event.value = numFields"), "1");
}

TEST_F(Scopes, ARunAnswersItsLastValue) {
    auto doc = Open(Form());
    const js::Value self = DocJSContextGet(doc.model()).docObject;
    // Runs the text as the host does, with the document's object as its this, and answers the
    // value of the last expression statement rather than event.value.
    const auto run = [&](std::u16string text, js::Scope scope) { return js::Run(js::Compile({text}, scope), self); };
    // The first scope leaves z on the document, where the next runs find it: 5 * 2, 5 + 1, 5 + 2.
    // With ObjectEachRun the let ends with its run, so the second let y is no redeclaration and y
    // is undefined afterwards.
    EXPECT_EQ(run(u"var z = 5; z * 2", js::Scope::Object)->integer(), 10);
    EXPECT_EQ(run(u"let y = z + 1; y", js::Scope::ObjectEachRun)->integer(), 6);
    EXPECT_EQ(run(u"let y = z + 2; y", js::Scope::ObjectEachRun)->integer(), 7);
    EXPECT_EQ(ValueOf(doc, "[z, typeof y]"), "5,undefined");
}

TEST_F(Scopes, TimersAndSubscriptionsCallTheDocumentsFunctions) {
    // Each entry of ticks records whether this and event.target were the same document when the
    // function was called. Subscribing comes first, so the publish at the end gives the entry
    // seen0true.
    auto doc = Open(Form().Script("1",
                                  "var ticks = []; function tick(what) { ticks.push(what + (this === event.target)) }"
                                  "global.shared = 0; global.subscribe(this, 'shared', v => tick('seen' + v));"
                                  "global.publish('shared')"));
    doc.Eval("app.setTimeOut('tick(\"timer\")', 20)");
    // Leaves the timer of 20 ms ample time to fire before the second document opens, which fixes
    // the order of the entries.
    app().Wait(150);
    auto other = Open(Form());
    // The change comes from the other document, so event.target is that one while tick still runs
    // with the subscriber as this. Hence the last entry ends in false.
    other.Eval("global.shared = 1");
    EXPECT_EQ(ValueOf(doc, "ticks"), "seen0true,timertrue,seen1false") << TakeConsole();
}

TEST_F(Scopes, AWindowlessDocumentThatClosesHearsNoMore) {
    // Starts the viewer, which ModelDocOpen is not asked to do here.
    app();
    // A plug-in's document without a window, whose script subscribes; then it closes.
    const ModelDoc windowless = ModelDocOpen(Write("windowless.pdf", Form().Bytes()).string());
    const js::Value self = DocJSContextGet(windowless).docObject;
    // The variable is published before anyone subscribes, and the subscriber is still called once.
    // That line on the console proves the subscription works; without it, the silence after
    // closing would prove nothing.
    js::Run(js::Compile({u"global.heard = 0; global.publish('heard'); "
                         u"global.subscribe(this, 'heard', function () { console.println('heard'); })"},
                        js::Scope::Object),
            self);
    EXPECT_EQ(TakeConsole(), "heard\n");
    ModelDocClose(windowless);
    EXPECT_EQ(DocJSContextFind(windowless), nullptr);
    Open(Form()).Eval("global.heard = 1");
    EXPECT_EQ(TakeConsole(), "");
}

TEST_F(Scopes, ScriptWithLetRunsAgain) {
    auto doc = Open(Form());
    for (const char* expected : {"1", "2"}) {
        // The let must not outlive the run, while var runs and the function must. The comment at
        // the end of the text would swallow whatever is put behind it on the same line, such as a
        // closing brace.
        EXPECT_EQ(doc.Eval("let n = (this.runs ?? 0) + 1; var runs = n; function kept() {} event.value = n // end"),
                  expected);
    }
    EXPECT_EQ(ValueOf(doc, "typeof kept"), "function");
}

TEST_F(Scopes, ScriptWithLexicalNameAnywhereRunsAgain) {
    auto doc = Open(Form());
    // Names and texts that resemble let or class come before the real declaration, so a search for
    // these words must not give up at a near match. The third script has its let inside a block.
    // The counters a, b and c2 differ because the scripts share one document and each has to start
    // from 0.
    for (const char* script : {
             "var cl = 1, le = 2; const k = (this.a ?? 0) + 1; var a = k; event.value = k",
             "var lc = 'class'; class K { static n = 1 } var b = (this.b ?? 0) + K.n; event.value = b",
             "var c = 'l'; if (c) { let m = (this.c2 ?? 0) + 1; var c2 = m } event.value = c2",
         }) {
        for (const char* expected : {"1", "2"}) EXPECT_EQ(doc.Eval(script), expected) << script << TakeConsole();
    }
}

TEST_F(Scopes, ScriptsKeptForTheirTextsGoWithTheLastDocument) {
    const js::Source source{u"1 + 1"};
    auto doc = Open(Form());
    auto other = Open(Form());
    // A weak pointer, so the test itself does not keep the script alive. Closing one of two
    // documents must leave it in place: compiling the same text again then gives the same object.
    // The last close releases it.
    const std::weak_ptr<const js::CompiledScript> kept = js::Compile(source, js::Scope::Root);
    other.Close();
    EXPECT_EQ(js::Compile(source, js::Scope::Root), kept.lock()) << "while a document is open";
    doc.Close();
    EXPECT_TRUE(kept.expired());
}

TEST_F(Scopes, DocumentScriptsRunInOrderWithTheDocumentAsTarget) {
    // The second script throws on its second line because of the leading line break, and the third
    // runs all the same. The empty place in the result is event.name, which is undefined for a
    // document script.
    auto doc = Open(Form()
                        .Script("1", "var seen = [event.target === this, event.rc, event.name]")
                        .Script("2", "\nthrow new Error('second')")
                        .Script("3", "seen.push('third')"));
    EXPECT_EQ(TakeConsole(), "JavaScript Error at line 2:\n\tsecond\n");
    EXPECT_EQ(ValueOf(doc, "seen"), "true,true,,third");
}

TEST_F(Scopes, ObjectsOfAClosedDocumentFail) {
    auto gone = Open(Form().Text("a"));
    auto doc = Open(Form());
    // The references stored in global outlive the document they came from. They remain objects,
    // but reading, setting and calling through them must fail with an error instead of reaching
    // the closed model.
    gone.Eval("global.doc = this; global.field = getField('a')");
    gone.Close();
    ExpectErrors(doc, {{"global.doc.calculate", "get not possible"},
                       {"global.doc.calculateNow()", "Operation failed."},
                       {"global.field.value = 1", "set not possible"},
                       {"this.getField = 1", "set not possible"},
                       {"calculateNow.call({})", "Operation failed."}});
}

TEST_F(Scopes, RealmsHandOneAnotherTextsAndNumbersButNoObject) {
    Open(Form());
    // Made in the host's own realm, whose name is empty, and then offered to a function of another
    // realm.
    const js::Value local = js::RootObject().get("Object").Construct({});
    // Calls Object.keys of whichever realm is current at that moment. Attempt turns a failure into
    // an empty result, so the test goes on, and the reason goes to the console.
    const auto keysOf = [](const js::Value& object) {
        return js::Attempt([&] { return js::RootObject().get("Object").get("keys").Invoke({}, {object}); });
    };
    // Declared outside the block, as it has to outlive the realm scope in which it is made.
    js::Value made;
    {
        const js::RealmScope web{"http://127.0.0.1:1"};
        EXPECT_EQ(js::CurrentRealm(), "http://127.0.0.1:1");
        // The standard classes alone, until the host defines its own there.
        EXPECT_TRUE(js::RootObject().get("app").isUndefined());
        EXPECT_TRUE(js::RootObject().get("JSON").isObject());
        EXPECT_FALSE(keysOf(local));
        // The name of the local object's constructor is a text and may cross, although the object
        // itself may not. String ignores the 2, which is there to send a number along.
        EXPECT_EQ(js::RootObject().get("String").Invoke({}, {local.get("constructor").get("name"), 2}).text(),
                  "Object");
        made = js::Value::Array({1, "two"});
    }
    EXPECT_EQ(js::CurrentRealm(), "");
    EXPECT_FALSE(keysOf(made));
    // The host reads it where it lies.
    EXPECT_EQ(made.elements().size(), 2);
    EXPECT_EQ(made.get(1).text(), "two");
    EXPECT_THAT(TakeConsole(), HasSubstr("Operation failed."));
}

TEST_F(Scopes, PromisesSettleWhenTheScriptEnds) {
    auto doc = Open(Form());
    // The callback sets event.value after the script's last statement, so Eval must settle pending
    // promises before it reads the result.
    EXPECT_EQ(doc.Eval("Promise.resolve(3).then(n => event.value = n)"), "3");
}

using Errors = ScriptTest;

TEST_F(Errors, NameTheFieldAndTheKindOfScript) {
    auto doc = Open(Form()
                        .Button("b", {.mouseUp = "util.byteToChar(1,2)"})
                        .List("list", {.options = {"(x)", "(y)"}, .keystroke = "\n\nnope()"})
                        .Text("sum", {.calculate = "util.byteToChar(1,2)"}));
    // Drops whatever opening the form may have written, so that the next comparison sees the
    // click's message alone.
    TakeConsole();
    doc.Click("b");
    EXPECT_EQ(TakeConsole(),
              "JavaScript error in Mouse Up script of field \"b\" at line 1:\n"
              "\tInvalid arguments for function: Util.byteToChar.\n\n");
    doc.Set("list", "y");
    EXPECT_EQ(TakeConsole(),
              "JavaScript error in Change Selection script of field \"list\" at line 3:\n"
              "\tReferenceError: nope is not defined\n"
              "JavaScript error in Compute Field script of field \"sum\" at line 0:\n"
              "\tInvalid arguments for function: Util.byteToChar.\n\n");
}

TEST_F(Errors, ShowTheNameAndTheMessageWithEveryCharacter) {
    // A button named "Имя" in UTF-16 throws the value "Ω" of another field.
    auto doc = Open(Form()
                        .Text("t", {.entries = "/V<FEFF03A9>"})
                        .Button(std::string{"\xFE\xFF\x04\x18\x04\x3C\x04\x4F", 8},
                                {.mouseUp = "throw new Error(getField('t').value)"}));
    TakeConsole();
    doc.Click(std::string{"\xFE\xFF\x04\x18\x04\x3C\x04\x4F", 8});
    EXPECT_EQ(TakeConsole(), "JavaScript error in Mouse Up script of field \"Имя\" at line 1:\n\tΩ\n");
}

TEST_F(Errors, AScriptFileIsNamedWhole) {
    Install("Łódź 日本.js", "nope()");
    app();
    Open(Form());
    EXPECT_EQ(TakeConsole(),
              "JavaScript error in file Łódź 日本.js at line 1:\n\tReferenceError: nope is not defined\n");
}

TEST_F(Errors, CodeMadeByEvalOrFunctionFailsAsTheScriptThatMadeIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"var n = 1;\neval('\\n\\nnope()')", "at line 2:\n\tReferenceError: nope is not defined\n"},
        {"\n\nnew Function('a', 'return a.b.c')(1)", "at line 3:\n\tTypeError: a.b is undefined\n"},
        {"eval('eval(\"(\")')", "at line 1:\n\tSyntaxError: expected expression, got end of script\n"},
        {"\neval('util.byteToChar(1, 2)')", "at line 2:\n\tInvalid arguments for function: Util.byteToChar.\n\n"},
    };
    Install("a.js", "\neval('nope()')");
    app();
    Open(Form());
    // Read before the loop, since the file's message would otherwise be joined to that of the
    // first case.
    EXPECT_EQ(TakeConsole(), "JavaScript error in file a.js at line 2:\n\tReferenceError: nope is not defined\n");

    for (const auto& [script, told] : cases) {
        auto doc = Open(Form().Text("n", {.validate = script}));
        doc.Set("n", "1");
        EXPECT_EQ(TakeConsole(), std::string{"JavaScript error in Validate Field script of field \"n\" "} + told)
            << script;
    }
}

TEST_F(Errors, FailedRunsHaveNoResult) {
    auto doc = Open(Form());
    // In the third row the thrown object cannot be turned into a text, so the message ends without
    // one. The row with printf recurses through a native function, which must count towards the
    // same limit as script calls. Setting event.rc to false is a failure without a message.
    ExpectErrors(doc, {{"event.value = (", "SyntaxError"},
                       {"event.value = 1; throw 'up'", "uncaught exception: up"},
                       {"throw {toString() { throw 1 }}", "uncaught exception"},
                       {"(function f() { f() })()", "too much recursion"},
                       {"let a = {toString: () => util.printf('%s', a)}; `${a}`", "too much recursion"},
                       {"event.rc = false", ""}});
    // An error raised by a native function can be caught by the script, which then ends with a
    // result as usual.
    EXPECT_EQ(doc.Eval("try { util.scand() } catch (error) { event.value = 'caught' }"), "caught");
}

TEST_F(Errors, ABrokenScriptIsToldAtEachRunForItsOwnFieldAndAMendedOneRuns) {
    // The same broken text stands in three places. Scripts are kept by their text, so this shows
    // that one failure to compile is still told for each field and kind of script, at each run.
    auto doc = Open(Form()
                        .Text("n")
                        .Text("a", {.calculate = "event.value = ("})
                        .Text("b", {.calculate = "event.value = (", .format = "event.value = ("}));
    TakeConsole();
    const auto told = [](std::string_view kind, std::string_view field, int line) {
        return "JavaScript error in " + std::string{kind} + " script of field \"" + std::string{field} + "\" at line " +
               std::to_string(line) + ":\n\tSyntaxError: expected expression, got end of script\n";
    };
    const std::string calculations = told("Compute Field", "a", 0) + told("Compute Field", "b", 0);
    for (int pass = 0; pass < 2; ++pass) {
        doc.Set("n", std::to_string(pass));
        EXPECT_EQ(TakeConsole(), calculations);
    }
    // Setting b itself formats it, so a third message follows the two calculations. Setting n did
    // not.
    doc.Set("b", "1");
    EXPECT_EQ(TakeConsole(), calculations + told("Format Field", "b", 1));

    // The new texts must take effect at the next run, with nothing left over from the broken ones.
    // The calculation of b is not replaced and goes on failing, while its format now succeeds.
    FieldSetScript(doc.Widget("b"), key::F, {"event.value = 'mended'", Encoding::Host});
    FieldSetScript(doc.Widget("a"), key::C, {"event.value = 5", Encoding::Host});
    doc.Set("b", "2");
    EXPECT_EQ(TakeConsole(), told("Compute Field", "b", 0));
    EXPECT_EQ(doc.Value("a"), "5");
    EXPECT_THAT(doc.Appearance("b"), HasSubstr("(mended) Tj"));
}

TEST_F(Errors, ValidateScriptThatSetsItsOwnFieldComesToAnEnd) {
    // Setting the value from its own validation starts the validation again, each time with a
    // number one higher. The recursion limit ends this, and the value that was entered first
    // remains.
    auto doc = Open(Form().Text("n", {.validate = "event.target.value = Number(event.value) + 1"}));
    doc.Set("n", "1");
    EXPECT_EQ(TakeConsole(),
              "JavaScript error in Validate Field script of field \"n\" at line 1:\n\ttoo much recursion\n");
    EXPECT_EQ(doc.Value("n"), "1");
}

TEST_F(Errors, ScriptThatExhaustsTheHeapIsStopped) {
    // Each new array holds the previous one, so the whole chain stays reachable and collecting
    // garbage frees nothing.
    auto doc = Open(Form().Text("n", {.validate = "var all = null;\nwhile (true) all = [all, 1, 2, 3, 4, 5, 6, 7];"}));
    doc.Set("n", "1");
    EXPECT_EQ(TakeConsole(), "JavaScript error in Validate Field script of field \"n\" at line 2:\n\tout of memory\n");
    // The value 1 was accepted despite the failed validation, and it is a number: with a text the
    // sum would read 11. It also shows that scripts still run after the heap was full.
    EXPECT_EQ(ValueOf(doc, "getField('n').value + 1"), "2");
}

TEST_F(Errors, ScriptThatTakesMemoryInAnyWayIsStoppedAndTheViewerGoesOn) {
    constexpr size_t kMegabyte = 1 << 20;
    constexpr size_t kBound = 512 * kMegabyte;
    const std::pair<const char*, const char*> kCases[] = {
        {"var a = []; for (;;) a.push(new Array(100000).fill(1))", "out of memory"},
        {"new Array(3e8).fill(1.5)", "out of memory"},
        {"var s = []; for (;;) s.push('ab'.repeat(1e6) + s.length)", "out of memory"},
        {"'x'.repeat(2 ** 30 - 2).indexOf('y')", "out of memory"},
        {"var t = []; for (;;) t.push(new Float64Array(1e6).fill(2))", "out of memory"},
        {"new Uint8Array(9e8).fill(1)", "out of memory"},
        {"var b = []; for (;;) b.push(new ArrayBuffer(1e7))", "out of memory"},
        {"var r = []; for (;;) r.push(/(a+)b/.exec('a'.repeat(1e6) + 'b' + r.length))", "out of memory"},
        {"(function f(n) { return f(n + 1) + 1 })(0)", "InternalError: too much recursion"},
    };
    // Where the engine reports that memory ran out, a sanitizer's allocator would end the program.
    const std::string sanitizer = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    // The programs started below inherit this variable, so it is set before the first of them. The
    // setting is appended to those already present.
    setenv("ASAN_OPTIONS", (sanitizer + ":allocator_may_return_null=1").c_str(), true);
    // Declared after sanitizer, which its function refers to, and so destroyed before it.
    const ScopeExit restored{[&] { setenv("ASAN_OPTIONS", sanitizer.c_str(), true); }};

    const std::string form = Write("form.pdf", Form().Text("name", {.rect = "100 700 300 720"}).Bytes());
    const std::string saved = Write("saved.pdf", "");
    // A backstop from outside: the process is killed at twice the bound or after two minutes. A
    // script stopped by the engine must not come near it, which the check of killed confirms.
    const Limits limits{.time = std::chrono::seconds{120}, .bytes = 2 * kBound};
    // The viewer runs as a separate process, so its memory can be measured and a crash does not
    // end the tests. The name is typed before the greedy timer fires, and it must survive to be
    // read and saved. The script is placed inside a text in double quotes, so the cases may use
    // single quotes only.
    const auto run = [&](const std::string& script) {
        return RunProgram({"folivo", "--batch", form, "--click", "0:150,710", "--keys", "Ada", "--eval",
                           "t = app.setTimeOut(\"" + script + "\", 1)", "--wait", "100", "--eval",
                           "event.value = getField('name').value", "--save", saved},
                          limits);
    };
    // A harmless script gives the memory the viewer needs by itself; the greedy runs may exceed
    // that by less than 512 MB.
    const Finished calm = run("1");
    ASSERT_EQ(calm.status, 0) << calm.err;
    for (const auto& [script, told] : kCases) {
        SCOPED_TRACE(script);
        const Finished greedy = run(script);
        EXPECT_FALSE(greedy.killed);
        EXPECT_EQ(greedy.status, 0);
        EXPECT_THAT(greedy.err, EndsWith(std::string{"\t"} + told + "\n")) << greedy.err;
        EXPECT_LT(greedy.peakBytes, calm.peakBytes + kBound);
        EXPECT_EQ(greedy.out, "Ada\n");
        // Reads the saved file in a fresh process, which shows that the document was written whole
        // after the script was stopped.
        EXPECT_EQ(RunProgram({"folivo", "--batch", saved, "--eval", "event.value = getField('name').value"}).out,
                  "Ada\n");
    }
}

TEST_F(Errors, PathThatEndsInABackslashIsRepairedOnlyWhereItMustBe) {
    auto doc = Open(Form());
    // As written, the backslash escapes the closing quote and the text would not end, so the
    // script cannot compile without the repair. The second script compiles as it is: its lone
    // quote stands in a comment and its escaped quotes are meant, so it must stay untouched.
    EXPECT_EQ(doc.Eval("var p = \"C:\\\";\nevent.value = p"), "C:\\");
    EXPECT_EQ(doc.Eval("// a 5\" disk\nevent.value = \"say \\\"hi\\\"\""), "say \"hi\"");
}

class Escape : public ScriptTest {
protected:
    /// The key goes down when a script beeps, and waits in the queue.
    Escape() {
        // Each script beeps just before its endless loop, so the key is already waiting when the
        // engine looks for it, and no second thread or timer is needed.
        ui::Unattended().beep = [](ui::BeepKind) { ui::user::PostEscape(); };
    }
};

TEST_F(Escape, StopsARunawayScriptAndThoseWaitingForIt) {
    // The loop consists of finally blocks, and the script that set the field has one too. If
    // stopping were an ordinary exception, these blocks would run and the variable would be set;
    // as it is not, the outer script ends along with the inner one.
    auto doc = Open(Form().Text("n", {.validate = "app.beep(); for (;;) try {} finally {}"}));
    EXPECT_EQ(doc.Eval("try { getField('n').value = 1 } finally { global.went = 'on' }"), "(failed)");
    EXPECT_EQ(ValueOf(doc, "global.went"), "undefined");
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Escape, AsksBeforeItStopsADocumentScript) {
    // Taken from the back, so Yes comes first. It lets the script go on and presses the key once
    // more, which brings the question back; No then stops the loop. Both answers must be used up
    // by the time the document is open.
    std::vector answers{ui::Answer::No, ui::Answer::Yes};
    ui::Unattended().message = [&](const ui::MessageBox& box) {
        EXPECT_THAT(box.text, StartsWith("You are in the middle of loading"));
        const ui::Answer answer = answers.back();
        answers.pop_back();
        if (answer == ui::Answer::Yes) ui::user::PostEscape();
        return answer;
    };
    auto doc = Open(Form().Script("1", "app.beep(); for (;;);").Script("2", "var next = 'ran'"));
    EXPECT_THAT(answers, IsEmpty());
    // Stopping one document script does not keep the following one from running.
    EXPECT_EQ(ValueOf(doc, "next"), "ran");
}

using ScriptFiles = ScriptTest;

// The order is the configuration, the texts of the language, the library and then the other files.
// The error in a.js comes after its push and does not keep b.js from running.
TEST_F(ScriptFiles, RunInTheirOrderWhateverTheCaseOfTheirNames) {
    Install("Config.JS", "var order = ['config']");
    Install("ZVStrENU.js", "order.push('strings'); var GREETING = 'grüß'");
    Install("ZVStrDEU.js", "order.push('other')");
    Install("Zelvo.js", "order.push('library')");
    Install("a.js", "order.push('a'); throw new Error('oops')");
    // A single byte in the host encoding, whereas the greeting above is in UTF-8. Both kinds of
    // file must be read correctly.
    Install("b.js", "order.push('b\xE9')");
    app();
    // The answer comes back in the host encoding, one byte for each of the two special letters. A
    // name that is not defined gives an empty text.
    EXPECT_EQ(JSGetGlobalString("GREETING"), "gr\xFC\xDF");
    EXPECT_EQ(JSGetGlobalString("MISSING"), "");
    // Another language's texts do not overwrite these.
    EXPECT_EQ(ValueOf(Open(Form()), "order"), "config,strings,library,a,bé");
    EXPECT_EQ(TakeConsole(), "JavaScript error in file a.js at line 1:\n\toops\n");
}

TEST_F(ScriptFiles, ALanguageWithoutTextsOfItsOwnHasTheEnglishOnes) {
    // Set before the first Open, which starts the viewer and thereby chooses the files.
    options.language = "DEU";
    Install("ZVStrENU.js", "var order = ['english']");
    Install("Zelvo.js", "order.push('library')");
    EXPECT_EQ(ValueOf(Open(Form()), "order"), "english,library");
}

TEST_F(ScriptFiles, StringsFileThatThrowsKeepsTheLibraryFromRunning) {
    // The file compiles but fails while it runs, and the library is then left out altogether.
    // Contrast the next test, where the file does not compile and the library runs without it.
    Install("ZVStrENU.js", "throw 1");
    EXPECT_EQ(ValueOf(Open(Form()), "typeof ZVNumber_Format"), "undefined");
}

TEST_F(ScriptFiles, StringsFileThatDoesNotCompileIsPassedOver) {
    Install("ZVStrENU.js", "var = ;");
    // Needs the library: the lower bound is 1, so entering 0 is refused with an alert that names
    // the field and the bound.
    auto doc = Open(Form().Text("n", {.validate = "ZVRange_Validate(true, 1, false, 0)"}));
    EXPECT_THAT(TakeConsole(), StartsWith("JavaScript error in file ZVStrENU.js at line 1:\n\tSyntaxError"));
    doc.Set("n", "0");
    EXPECT_THAT(alerts, ElementsAre("n: 1"));
}

using namespace forms::dialogs::console;

class Console : public ScriptTest {
protected:
    // Looks the dialog up at each call, so the tests do not hold on to a window across closing and
    // opening.
    static ui::Window Window() { return ui::user::FindDialog(IDD_CONSOLE); }
    static std::string Text() { return Window().item(IDC_TEXT).text(); }
};

TEST_F(Console, StaysHiddenUntilAnErrorOrTheUserOpensIt) {
    auto doc = Open(Form());
    // Printing is recorded while the window is hidden, and the carriage return becomes a line
    // break. The error afterwards shows the window with the earlier lines still in it.
    doc.Eval("console.println('a\\rb'); console.println(1)");
    EXPECT_FALSE(Window().shown());
    doc.Eval("throw new Error('c')");
    EXPECT_TRUE(Window().shown());
    EXPECT_EQ(Text(), "a\nb\n1\nJavaScript Error at line 1:\n\tc\n");

    // Hiding with true also empties the text, so x stands alone, and printing does not bring the
    // window back.
    doc.Eval("console.hide(true); console.println('x')");
    EXPECT_FALSE(Window().shown());
    EXPECT_EQ(Text(), "x\n");
    EXPECT_TRUE(app().Execute("FoliForm:JSConsole"));
    ui::user::Click(Window().item(IDC_CLEAR));
    EXPECT_EQ(Text(), "");
}

TEST_F(Console, ClearingEmptiesWhateverItHolds) {
    // Pairs a description for the failure trace with the steps that fill the window. The steps get
    // the document because some of them work through scripts.
    const struct {
        const char* held;
        std::function<void(Doc&)> fill;
    } cases[] = {
        {"nothing", [](Doc&) {}},
        {"a printed line", [](Doc& doc) { doc.Eval("console.println('p')"); }},
        {"typed text", [](Doc&) { ui::user::Type(Window().item(IDC_TEXT), "typed"); }},
        {"text typed after a clear",
         [](Doc& doc) {
             doc.Eval("console.println('p'); console.clear()");
             ui::user::Type(Window().item(IDC_TEXT), "typed");
         }},
        {"an error", [](Doc& doc) { doc.Eval("throw new Error('e')"); }},
    };
    auto doc = Open(Form());
    doc.Eval("console.show()");
    for (const bool byButton : {true, false}) {
        for (const auto& [held, fill] : cases) {
            SCOPED_TRACE(testing::Message() << held << (byButton ? " by the button" : " by a script"));
            fill(doc);
            // The cast makes both branches void, as the conditional operator requires here.
            byButton ? ui::user::Click(Window().item(IDC_CLEAR)) : void(doc.Eval("console.clear()"));
            EXPECT_EQ(Text(), "");
            // Printing again shows that clearing reset what the console remembers as well as what
            // it displays: old lines must not return with the next one.
            doc.Eval("console.println('next')");
            EXPECT_EQ(Text(), "next\n");
            // Leaves the window empty for the next round, which reuses the same document and
            // dialog.
            ui::user::Click(Window().item(IDC_CLEAR));
        }
    }
}

TEST_F(Console, ComesBackWhereItWasClosed) {
    auto doc = Open(Form());
    doc.Eval("console.show()");
    const DevRect place{20, 30, 760, 500};
    Window().SetBounds(place);
    // The Escape character closes the dialog as a user would. The bounds must last through this
    // and through hide(true), which discards the text but not the place.
    ui::user::Type(Window().item(IDC_TEXT), "\x1b");
    EXPECT_FALSE(Window().shown());
    doc.Eval("console.hide(true); console.show()");
    EXPECT_EQ(Window().bounds(), place);
}

using Conversions = ScriptTest;

TEST_F(Conversions, FieldTextIsANumberOnlyWhenItIsAPlainDecimal) {
    app();
    // Leading spaces and a plus sign are accepted, and digits may be missing on one side of the
    // point. The last number is one above the largest 32-bit integer, so it must not wrap. The
    // first pair spells out the type for the whole list.
    for (const auto& [text, number] :
         {std::pair{"  42", 42.0}, {"+5", 5}, {"-.5", -0.5}, {"3.", 3}, {"2147483648", 2147483648}}) {
        ASSERT_TRUE(JSValueFromText(text).isNumber()) << text;
        EXPECT_EQ(JSValueFromText(text).number(), number);
    }
    // Trailing characters, exponents, hexadecimal and a sign or point without digits stay texts,
    // as does an empty field, which therefore does not become 0.
    for (const char* text : {"", "42 ", "5+", "1.5.2", "1e3", "-", ".", "0x10"}) {
        EXPECT_TRUE(JSValueFromText(text).isString()) << text;
    }
}

TEST_F(Conversions, ColoursAreHeldToTheirRange) {
    app();
    // Takes an array to a colour and back, so the result shows the values after limiting. It
    // expects a colour: an array that gives none would fail at value().
    const auto roundTrip = [](const std::vector<js::Value>& array) {
        return ColorToJSArray(ColorFromJSArray(js::Value::Array(array)).value()).text();
    };
    // Components are held between 0 and 1, so 2 becomes 1 and -1 becomes 0. For CMYK, x is no
    // number and counts as 0, the text 1 is converted, and the two missing components are 0. An
    // unknown space gives T.
    EXPECT_EQ(roundTrip({"RGB", 1, 0.5, 2}), "RGB,1,0.5,1");
    EXPECT_EQ(roundTrip({"G", -1}), "G,0");
    EXPECT_EQ(roundTrip({"CMYK", "x", "1"}), "CMYK,0,1,0,0");
    EXPECT_EQ(roundTrip({"XYZ", 1}), "T");
    EXPECT_FALSE(ColorFromJSArray(nullptr));
    EXPECT_FALSE(JSUnwrapObj(js::Value::Array({})));
}

TEST(PdfDate, IsReadAsFarAsItGoes) {
    // The offset is read past, and the hour stays 23. A year alone is enough to be valid. A month
    // of 13 is stored, but reading stops there, so the day stays unset and the date is not valid;
    // two digits are too few for a year.
    EXPECT_EQ(DateStringToTime("D:19991231235959+01'00'"), (DateFields{1999, 12, 31, 23, 59, 59, true}));
    EXPECT_EQ(DateStringToTime("1999"), (DateFields{.year = 1999, .valid = true}));
    EXPECT_EQ(DateStringToTime("D:19991305"), (DateFields{.year = 1999, .month = 13}));
    EXPECT_EQ(DateStringToTime("D:1999x1"), (DateFields{.year = 1999}));
    EXPECT_EQ(DateStringToTime("D:99"), DateFields{});
}

using Engine = ScriptTest;

TEST_F(Engine, TellsOtherPlugInsWhereAScriptStands) {
    auto doc = Open(Form());
    ScriptContextRecord record;
    // Outside a script the answer is false, yet the context and the root are filled in; the
    // document's object alone is missing.
    EXPECT_FALSE(JSGetScriptContext(&record));
    EXPECT_TRUE(record.context && record.root && !record.docObject);
    // The beep is raised from inside the running script, which makes this the moment to ask. The
    // record is filled here and examined after the script has ended.
    ui::Unattended().beep = [&](ui::BeepKind) { EXPECT_TRUE(JSGetScriptContext(&record)); };
    doc.Eval("app.beep()");
    EXPECT_TRUE(record.docObject);
    EXPECT_EQ(record.doc, doc.model());
}

TEST_F(Engine, StartsBareAfterItsEnd) {
    auto doc = Open(Form().Text("n", {.calculate = "event.value = 1"}));
    // Runs a calculation first, so the engine is stopped after real use and with the document
    // still open.
    doc.Eval("calculateNow()");
    JSEngineStop();
    // The document's script objects went with the engine, so the script fails rather than using
    // them.
    EXPECT_EQ(doc.Eval("event.value = 1"), "(failed)");
    // Asking for the context brings up an engine again, but a bare one: Math is there and app is
    // not. Setting a field still succeeds although its form has a calculation.
    EXPECT_TRUE(JSGetContext(nullptr, nullptr));
    EXPECT_EQ(JSGetGlobalString("Math"), "[object Math]");
    EXPECT_EQ(JSGetGlobalString("app"), "");
    EXPECT_TRUE(doc.Set("n", "2"));
}

}  // namespace
}  // namespace folivo::test
