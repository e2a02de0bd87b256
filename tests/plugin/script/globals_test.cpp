// util, global, app and the timers.
#include "plugin/script/engine/runtime.h"
#include "sdk/mail.h"
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

using Util = ScriptTest;

// The digit behind a comma picks the separators: 0 gives 1,234.5, 2 gives 1.234,5 and 3 groups
// nothing. Halves are rounded upwards and not away from zero, so 2.345 gives 2.35 but -2.345 gives
// -2.34, and a result of zero has no minus sign.
TEST_F(Util, Printf) {
    // Width and precision are capped, so a huge number in the format can't use up the memory: the
    // width stops at 1024, and 1e308 has 309 digits, a point and 100 decimals, 410 characters in
    // all. %x keeps the low 32 bits, which turns -1 into FFFFFFFF, while %d keeps large values
    // whole. A percent sign with no conversion behind it is printed.
    ExpectValues(Open(Form()),
                 {
                     {"util.printf('%,0.2f %,2.2f %,3d', 1234567.891, 1234567.891, 1234567)",
                      "1,234,567.89 1.234.567,89 1234567"},
                     {"util.printf('%,0d %,7.1f', -123456, 1234.5)", "-123,456 1234.5"},
                     {"util.printf('%.2f %.2f %.2f %.2f', 2.345, -2.345, -19.99, -0.001)", "2.35 -2.34 -19.99 0.00"},
                     {"util.printf('%f %+08.1f %#.0f % .0f', 3.14159, 2, 7.4, 7.4)", "3.141590 +2.0 7.  7"},
                     {"util.printf('[%5d|%-5d|%05d|%.3d]', 42, 42, -42, 7)", "[   42|42   |-0042|007]"},
                     {"util.printf('%x %5x %x %x', 255, 255, 0, -1)", "FF FF 0 FFFFFFFF"},
                     {"util.printf('%x %x %x', 2147483648, 1e12, NaN)", "80000000 D4A51000 0"},
                     {"util.printf('%n%n%p%d %s', 1, 'é')", "1 é"},
                     {"util.printf('%999999999d', 1).length", "1024"},
                     {"util.printf('%.999999f', 1e308).length", "410"},
                     {"util.printf('%d %f', 'x', 'x')", "0 NaN"},
                     {"util.printf('%d|%,0d|%d|%d|%d', 1e12, -3e9, -0.5, 1e21, Infinity)",
                      "1000000000000|-3,000,000,000|0|1000000000000000000000|0"},
                     {"util.printf('%.f|%.f|%5.f|%.f', 2.5, 2.4, 7.5, -2.5)", "3|2|8|-2"},
                     {"util.printf('50%') + util.printf(' %d%%', 5) + util.printf(' %,05', 1)", "50% 5%% %5"},
                 });
}

TEST_F(Util, Printx) {
    // ">" and "<" switch to upper and lower case, "=" leaves the case alone, "?" takes one
    // character and "*" the rest. In the last mask A skips the "1" and takes "a" as "A", X takes
    // "2", the literal b becomes "B", and the escaped 9 is printed as it is. X then skips the
    // point and takes "c". The text is used up by then, so 99 adds nothing, but "-" and "!" still
    // appear.
    ExpectValues(Open(Form()), {
                                   {"util.printx('(999) 999-9999', '4155551212')", "(415) 555-1212"},
                                   {"util.printx('>?<*', 'éCOLÉ')", "Écolé"},
                                   {R"(util.printx('>AXb=\\9X-99!\\', '1a-2.c'))", "A2B9c-!"},
                               });
}

TEST_F(Util, Printd) {
    // Months count from 0 in JavaScript, so these are 4 January 1981 and 31 December 2005. One
    // lies in the afternoon and the other at midnight, where the 12-hour clock has to show 12 and
    // the 24-hour clock 0.
    auto doc =
        Open(Form().Script("dates", "var day = new Date(1981, 0, 4, 14, 5, 9), midnight = new Date(2005, 11, 31)"));
    // A single letter for hours, minutes or seconds is filled up with a blank, a double one with a
    // zero. Runs of a length that has no meaning, such as yyy, print nothing, and a backslash
    // makes the next letter literal. An object that answers getMonth with 12 lies beyond the table
    // of names and prints nothing either.
    ExpectValues(doc, {
                          {"util.printd('d dd ddd dddd m mm mmm mmmm yy yyyy', day)",
                           "4 04 Sun Sunday 1 01 Jan January 81 1981"},
                          {"util.printd('H|HH|h|hh|M|MM|s|ss|t|tt', day)", "14|14| 2|02| 5|05| 9|09|p|pm"},
                          {"util.printd('ddd yy h hh H tt', midnight)", "Sat 05 12 12  0 am"},
                          {"util.printd('mmm mmmm dddd', midnight)", "Dec December Saturday"},
                          {R"(util.printd('[y|yyy|HHH|\\d]\\', day))", "[|||d]"},
                          {"util.printd('[mmm]', {getMonth: () => 12})", "[]"},
                      });
    // A value that is no date and a date that is invalid fail in different ways, so the two
    // messages differ.
    ExpectErrors(doc,
                 {{"util.printd('d', 5)", "Operation failed."}, {"util.printd('d', new Date(NaN))", "Util.printd"}});
}

/// Characters that the PDF encoding holds at other places, or lacks, and a text that would look marked in it: each
/// comes back as the code unit that went in.
TEST_F(Util, MasksAndDatesKeepEveryCodeUnit) {
    // Turns the result into a list of numbers inside the script, so that the comparison does not
    // depend on how the text itself travels to the test.
    const auto units = [](const std::string& call) { return "Array.from(" + call + ", c => c.charCodeAt(0)).join()"; };
    // The same characters are tried as text that goes through a mask and as literal parts of a
    // mask or date pattern. 55296 is half of a surrogate pair and has to survive alone.
    ExpectValues(Open(Form()), {
                                   {units(R"(util.printx('*', '\u00fe\u00ff\u02d8\u0018'))"), "254,255,728,24"},
                                   {units(R"(util.printx('?*', '\u02d8\ud800\u20ac\u0080'))"), "728,55296,8364,128"},
                                   {units(R"(util.printx('\u00fe\u00ff*', '\u4e00'))"), "254,255,19968"},
                                   {units(R"(util.printd('\u00fe\u00ff\u02d8\\d', new Date()))"), "254,255,728,100"},
                                   {units(R"(util.printd('\u0018\u00ad\u2013', new Date()))"), "24,173,8211"},
                               });
}

TEST_F(Util, Bytes) {
    // Byte 128 is the euro sign, and a number beyond 255 gives an empty text. charToByte looks at
    // the first character only and answers 0 for an empty text. The last line lists the bytes that
    // do not survive the way there and back, so it must be empty.
    ExpectValues(Open(Form()), {
                                   {"[util.byteToChar(65), util.byteToChar(256), util.byteToChar(128)]", "A,,€"},
                                   {"[util.charToByte(''), util.charToByte('€x')]", "0,128"},
                                   {"[...Array(256).keys()].filter(n => util.charToByte(util.byteToChar(n)) != n)", ""},
                               });
}

class Global : public ScriptTest {
protected:
    // Only useful after Quit, because the variables are written when the application ends.
    std::string Stored() const { return ReadFile(PlugInFolder() / "JavaScripts/glob.js"); }
};

TEST_F(Global, PersistentVariablesAreWrittenAsTheyWereRead) {
    const std::string earlier = R"(global.text = "a\"b\\c\r\n\u03a9";
global.setPersistent("text", true);
)";
    // The file has to be in place before Open starts the application, which reads it.
    Install("glob.js", earlier);
    auto doc = Open(Form());
    EXPECT_EQ(ValueOf(doc, R"(global.text == 'a"b\\c\r\n\u03a9')"), "true");
    // Just some of these can be stored. "object" has no literal form and "dropped" is set to not
    // persistent. "big" is 32768 characters long, and neither it nor "late", which follows it,
    // reaches the file. "a b" is no identifier, so it is written in brackets.
    doc.Eval(R"(Object.assign(global, {'a b': true, n: 1.5, object: {}, dropped: 1, big: 'x'.repeat(32768), late: 1});
                for (const name in global) global.setPersistent(name, name != 'dropped');)");
    Quit();
    // The text read at the start must come out with the same escapes, character for character,
    // ahead of the new variables.
    EXPECT_EQ(Stored(), earlier + R"(global["a b"] = true;
global.setPersistent("a b", true);
global.n = 1.5;
global.setPersistent("n", true);
)");
}

TEST_F(Global, AVariableReadFromTheFileCanBeChangedAndDeleted) {
    Install("glob.js",
            "global.kept = 1;\nglobal.setPersistent(\"kept\", true);\nglobal.gone = 2;\n"
            "global.setPersistent(\"gone\", true);\n");
    auto doc = Open(Form());
    // The comma makes the assignment happen first and the list afterwards. A variable from the
    // file stays persistent without a new call of setPersistent, so the changed value is stored
    // and the deleted one vanishes together with its second line.
    EXPECT_EQ(ValueOf(doc, "(global.kept = 3, [delete global.gone, typeof global.gone, global.kept])"),
              "true,undefined,3");
    Quit();
    EXPECT_EQ(Stored(), "global.kept = 3;\nglobal.setPersistent(\"kept\", true);\n");
}

TEST_F(Global, PersistentTextComesBackWholeWhenTheViewerStartsAgain) {
    const std::string file = Write("form.pdf", Form().Bytes());
    // Each call is a separate process, so the value can reach the second one only through the file
    // on disk.
    const auto run = [&](const std::string& script) {
        return RunProgram({"folivo", "--batch", file, "--eval", script});
    };
    // Ends the test if the first run fails, because the second would then have nothing to read.
    ASSERT_EQ(run(R"(global.text = 'a"b\\c\r\n'; global.setPersistent('text', true))").status, 0);
    EXPECT_EQ(run(R"(event.value = global.text == 'a"b\\c\r\n')").out, "true\n");
}

TEST_F(Global, AVariableThatDoesNotAnswerAtTheEndIsLeftOut) {
    // The getter loops for ever and is called when the variables are written, so it has to be cut
    // off there. The variables before and after it must still be stored.
    Open(Form()).Eval(
        "global.a = 1; Object.defineProperty(global, 'hangs', {get() { for (;;); }}); global.b = 'two';"
        "for (const name of ['a', 'hangs', 'b']) global.setPersistent(name, true)");
    Quit();
    EXPECT_EQ(Stored(), R"(global.a = 1;
global.setPersistent("a", true);
global.b = "two";
global.setPersistent("b", true);
)");
}

TEST_F(Global, BrokenFileIsNotOverwritten) {
    // The file does not parse. Writing "y" at the end would destroy what the user could still
    // repair, so the file is left as it is.
    Install("glob.js", "global.x = ;");
    Open(Form()).Eval("global.y = 1; global.setPersistent('y', true)");
    Quit();
    EXPECT_EQ(Stored(), "global.x = ;");
}

TEST_F(Global, FileThatWasNeverLoadedIsNotOverwritten) {
    Install("glob.js", "global.x = 1;");
    Install("config.js", "global.y = 1; global.setPersistent('y', true)");
    // Starts the application without opening a document, so glob.js is not read. Writing the
    // variable of config.js would then replace contents that were not taken over.
    app();
    Quit();
    EXPECT_EQ(Stored(), "global.x = 1;");
}

// Publishing calls the subscribers with the present value, which gives "a2". Subscribing to a
// published variable does so at once, hence "b2". Each later assignment reaches both until the
// second document closes, and deleting the variable ends it for the first, so the 5 is not heard.
TEST_F(Global, SubscribersHearOfAPublishedVariableUntilTheirDocumentCloses) {
    auto doc = Open(Form());
    auto other = Open(Form());
    doc.Eval(
        "global.v = 1; global.subscribe(this, 'v', v => console.println('a' + v)); global.v = 2; global.publish('v')");
    other.Eval("global.subscribe(this, 'v', v => console.println('b' + v)); global.v = 3");
    other.Close();
    doc.Eval("global.v = 4; delete global.v; global.v = 5");
    EXPECT_EQ(TakeConsole(), "a2\nb2\na3\nb3\na4\n");

    // The first subscriber deletes the variable while the list is being worked through. The second
    // is still called and gets undefined. The "a" subscriber from above is silent, as the earlier
    // delete has removed it.
    doc.Eval(
        "global.subscribe(this, 'v', () => delete global.v); global.subscribe(this, 'v', v => console.println(v));"
        "global.publish('v')");
    EXPECT_EQ(TakeConsole(), "undefined\n");
    // The variable v no longer exists here, yet the third call complains about its argument, so
    // the type of the callback is checked before the variable.
    ExpectErrors(doc, {{"global.publish('v')", "Invalid property global.v."},
                       {"global.subscribe(this, 'w', print => 1)", "Invalid property global.w."},
                       {"global.subscribe(this, 'v', 1)", "JSGlobal.subscribe"},
                       {"global.publish = 1; global.setPersistent('publish', true)", "Operation failed."}});
}

using App = ScriptTest;

TEST_F(App, Properties) {
    auto doc = Open(Form());
    // Writing to a read-only property does nothing and raises no error. A value of the wrong kind
    // leaves the old one in place: after null the colour is still the white set as gray 1, given
    // back as RGB, and after 'x' the delay is still 7, cut from 7.9.
    ExpectValues(
        doc,
        {
            {"[app.formsVersion, app.viewerVersion, app.platform, app.language]", "4.05,4.05,WIN,ENU"},
            {"(app.platform = 'x', app.platform)", "WIN"},
            {"(app.toolbar = false, app.toolbarVertical = true, [app.toolbar, app.toolbarHorizontal])", "false,false"},
            {"(app.fsColor = ['G', 1], app.fsColor = null, app.fsColor)", "RGB,1,1,1"},
            {"(app.fsTimeDelay = 7.9, app.fsTimeDelay = 'x', app.fsTimeDelay)", "7"},
            {"(app.fsTransition = 'Wipe', app.fullscreen = true, [app.fsTransition, app.fullscreen])", "Wipe,true"},
            {"(app.focusRect = false, [app.focusRect, app.runtimeHighlight])", "false,false"},
            {"app.getNthPlugInName(app.numPlugIns - 1)", "Forms"},
            {"Object.keys(app).length", "24"},
        });
    // Plug-ins are counted from 0, so their number itself is already out of range.
    ExpectErrors(doc, {{"app.getNthPlugInName(app.numPlugIns)", "App.getNthPlugInName"}});
}

TEST_F(App, AlertTranslatesItsCodes) {
    auto doc = Open(Form());
    ui::MessageBox shown;
    // Stands in for the user: it keeps the box for the checks and answers No, which the script
    // sees as 3.
    ui::Unattended().message = [&](const ui::MessageBox& box) {
        shown = box;
        return ui::Answer::No;
    };
    // The icon 7 is unknown and becomes Stop, and the 2 asks for Yes and No. The text must not be
    // treated as a format, or its "%s" would look for an argument.
    EXPECT_EQ(ValueOf(doc, "app.alert('100%s', 7, 2)"), "3");
    EXPECT_EQ(shown.text, "100%s");
    EXPECT_EQ(shown.icon, ui::Icon::Stop);
    EXPECT_EQ(shown.buttons, ui::Buttons::YesNo);
}

TEST_F(App, AlertOfAValidateScriptKeepsTheFocusInItsField) {
    auto doc =
        Open(Form().Text("a", {.validate = "if (event.value == 'x') { app.alert('no'); event.rc = false }"}).Text("b"));
    // Tab tries to leave a, but the value is refused and an alert opens in between. The next key
    // must still go to a, so "y" lands there and b stays empty.
    doc.Click("a").Keys("x\t");
    doc.Keys("y\n");
    EXPECT_EQ(doc.Value("a") + "|" + doc.Value("b"), "y|");
}

TEST_F(App, GoesBackAndForwardThroughTheViews) {
    // pageNum counts from 0. Setting it adds a view to the history, so going back leads to the
    // first page and going forward to the third.
    ExpectValues(Open(Form().Pages(3)),
                 {{"(pageNum = 2, app.goBack(), pageNum)", "0"}, {"(app.goForward(), pageNum)", "2"}});
}

TEST_F(App, PopUpMenuAnswersTheChosenText) {
    auto doc = Open(Form());
    std::vector<std::string> offered;
    // Keeps the offered names and then answers "d", because the comma operator returns its right
    // side.
    app().OnPopupMenu([&](const std::vector<std::string>& names) { return offered = names, "d"; });
    // "-" becomes a separator, null and {} are skipped, and a title without entries such as
    // ['alone'] is left out. The names arrive as a flat list, with each title ahead of its
    // entries.
    EXPECT_EQ(ValueOf(doc, "app.popUpMenu('a', '-', null, {}, ['alone'], ['b', 'c', ['e', 'd']])"), "d");
    EXPECT_THAT(offered, ElementsAre("a", "FoliForm:Separator", "b", "c", "e", "d"));
    // The handler still answers "d", which this menu does not offer, so the result is null.
    EXPECT_EQ(ValueOf(doc, "app.popUpMenu('a')"), "null");
    // An array that holds itself would give a menu without end, so it has to be turned down.
    ExpectErrors(doc, {{"var m = ['m']; m.push(m); app.popUpMenu(m)", "App.popUpMenu"}});
}

TEST_F(App, ConfigScriptAloneHidesMenuItems) {
    // The last call fails, as alert is not available to this script. What ran before it stays in
    // force.
    Install("config.js",
            "app.hideMenuItem('FoliForm:JSConsole'); app.hideMenuItem('Tools'); app.hideToolbarButton('Hand'); "
            "app.alert(1)");
    auto doc = Open(Form());
    EXPECT_EQ(TakeConsole(), "JavaScript error in file config.js at line 1:\n\tOperation failed.\n\n");
    // Hidden items are moved into a menu of their own and not destroyed, so they can still be
    // found by name. The toolbar button is gone altogether.
    const Menu hidden = ViewMenubarGetMenu(ViewGetMenubar(), "FoliForm:ConfigHiddenMenu");
    for (const char* name : {"FoliForm:JSConsole", "Tools"}) {
        EXPECT_EQ(ViewMenuItemGetParentMenu(ViewMenubarGetItem(ViewGetMenubar(), name)), hidden) << name;
    }
    EXPECT_FALSE(ViewToolbarGetButton(ViewGetToolbar(), CoreAtomFromString("Hand")));
    // The two hiding methods exist for the config script alone; a document's script does not see
    // them.
    ExpectValues(doc, {{"typeof app.hideMenuItem + typeof app.hideToolbarButton", "undefinedundefined"},
                       {"[app.execMenuItem('FoliForm:JSConsole'), app.execMenuItem('Close')]", ","}});
    // The script asked for Close, but its document is still open when the call has returned.
    EXPECT_TRUE(ViewDocIsValid(doc.window()));
    ExpectErrors(doc, {{"app.execMenuItem('Nothing')", "App.execMenuItem"}});
}

TEST_F(App, MailWithALineBreakInAHeaderIsNotSent) {
    auto doc = Open(Form());
    // Static, because a lambda without captures is needed for the conversion to a plain function
    // pointer, and such a lambda can use only static variables.
    static std::string sent;
    const auto send = [](ViewDoc, bool, const MailMessage& message) {
        sent.append(message.to).append(message.subject).append(message.body);
        return true;
    };
    // The plug-in's functions are called through a table, with the one for sending at index 1. The
    // + turns the lambda into a function pointer before the cast.
    Proc table[] = {nullptr, reinterpret_cast<Proc>(+send)};
    // Puts the old table back at the end of the test, so that later tests don't call into this
    // one.
    const ScopedValue mailPlugIn{MailTable::entries, table};

    // A line break would let a recipient or a subject add header lines of its own, such as a
    // second address. Both kinds of line break are refused, and the body, where they are normal,
    // is free of this rule.
    ExpectErrors(doc, {{R"(app.mailMsg(true, 'a@b.example\nBcc: c@d.example'))", "App.mailMsg"},
                       {R"(app.mailMsg(true, 'a@b.example', '', '', 'x\ry'))", "App.mailMsg"}});
    doc.Eval(R"(app.mailMsg(true, 'to ', '', '', 'subject ', 'two\nlines'))");
    // sent collects what arrives from all the calls, so this also shows that the two refused
    // messages were not passed on.
    EXPECT_EQ(sent, "to subject two\nlines");
}

TEST_F(App, MailWithoutTheMailPlugInEndsTheScriptSilently) {
    // Has to be set before Open starts the application, which then runs without the mail
    // functions.
    options.withoutTables = {"Pellum"};
    // The script can't catch this: it ends inside the try, Eval reports the failure and the
    // console stays empty.
    EXPECT_EQ(Open(Form()).Eval("try { app.mailMsg(true) } catch (error) {}"), "(failed)");
    EXPECT_EQ(TakeConsole(), "");
}

using Timers = ScriptTest;

TEST_F(Timers, TimeOutRunsOnceWithTheEventThatSetIt) {
    auto doc = Open(Form().Text(
        "t", {.validate = "var t = app.setTimeOut('console.println(event.target.name + event.value)', 100)"}));
    // The validate event is over when the timer fires, yet the script still finds its target and
    // value, so the timer must keep hold of the event.
    doc.Set("t", "1");
    // Works off what is pending without waiting for the 100 ms, so nothing is printed yet. The 350
    // ms after it would leave room for three runs, and one line shows that there was only one.
    app().Settle();
    EXPECT_EQ(TakeConsole(), "");
    app().Wait(350);
    EXPECT_EQ(TakeConsole(), "t1\n");
    // Clearing a timer that has run already, null or an object that is no timer does nothing and
    // raises no error.
    ExpectValues(doc, {{"[app.clearTimeOut(t), app.clearTimeOut(null), app.clearTimeOut(this)]", ",,"}});
    ExpectErrors(doc, {{"app.setTimeOut('1', 0)", "App.setTimeOut"}, {"app.setInterval('1')", "App.setInterval"}});
}

TEST_F(Timers, IntervalKeepsItsEventAndOutlivesErrors) {
    auto doc = Open(Form());
    // The event lives on from run to run, so value grows to "x", "xx" and "xxx", and the third run
    // clears the timer. Each run ends in an exception, which must not stop the timer by itself.
    doc.Eval(
        "var t = app.setInterval(`if ((event.value += 'x') == 'xxx') app.clearInterval(t); throw new "
        "Error(event.value)`, 20)");
    app().Wait(400);
    // 400 ms would allow about twenty runs. As the output ends with "xxx", the third was the last.
    EXPECT_THAT(TakeConsole(), testing::EndsWith("\txx\nJavaScript Error at line 1:\n\txxx\n"));
}

TEST_F(Timers, EndWithTheirObjectOrTheirDocument) {
    auto doc = Open(Form());
    auto other = Open(Form());
    // void throws the timer object away, so nothing refers to it any more. Collecting the garbage
    // removes the object, and the timer has to stop with it.
    doc.Eval("void app.setInterval('console.println(1)', 20)");
    forms::js::CollectGarbage();
    // global keeps this object alive beyond the document, so here it must be the closing of the
    // document that stops the timer.
    other.Eval("global.t = app.setInterval('console.println(2)', 20)");
    other.Close();
    app().Wait(150);
    EXPECT_EQ(TakeConsole(), "");
}

}  // namespace
}  // namespace folivo::test
