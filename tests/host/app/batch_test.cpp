// The batch form, through the real program.
#include "host/app/batch.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/app/application.h"
#include "host/document/rasteriser.h"
#include "tests/support/http_server.h"
#include "tests/support/viewer.h"

namespace folivo::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Fixture for tests that mostly start the program anew for each run, so nothing passes from one
// run to the next but files, chiefly those in the viewer's folder. A test that needs another
// document writes one there and either assigns it to `form` or names it in its own arguments.
class Batch : public testing::Test {
protected:
    // Only joins the name to the viewer's folder and creates nothing, so the path can also stand
    // for a file that should be missing.
    std::string Path(std::string_view name) const { return viewer.folder() / name; }

    // Takes the steps by value because it puts the program's name, `--batch` and the form in front
    // of them: {"--save", p} becomes folivo --batch form.pdf --save p. `form` is read at the call,
    // so a test that assigns it changes the runs that follow.
    Finished Run(std::vector<std::string> steps) const {
        steps.insert(steps.begin(), {"folivo", "--batch", form});
        return RunProgram(steps);
    }

    // Declared before `form`, whose initialiser writes through it; members are initialised in the
    // order of their declaration.
    Viewer viewer;
    // The tests lean on these details: a click at 0:150,710 falls inside the rectangle of `name`,
    // which starts empty, and `pin` holds 1234 under the password flag, which an export must leave
    // out.
    std::string form = viewer.Write("form.pdf", Form()
                                                    .Text("name", {.rect = "100 700 300 720"})
                                                    .Text("pin", {.value = "1234", .flags = FieldFlag::Password})
                                                    .Bytes());
};

// What a script leaves in `event.value` is what `--eval` prints on the standard output, followed
// by a line break.
constexpr const char* kPrintName = "event.value = getField('name').value";

TEST_F(Batch, BadUsageRunsNothing) {
    // In turn: an option without its value, an unknown option, a click without its second
    // coordinate, a negative page, a wait that is no number, a backslash with nothing after it, an
    // unknown escape, and a page to render without a file.
    const std::vector<std::string> kCases[] = {
        {"--save"},         {"--frobnicate", "1"}, {"--click", "0:1"}, {"--click", "-1:1,1"},
        {"--wait", "soon"}, {"--keys", "a\\"},     {"--keys", "a\\q"}, {"--render", "0:"},
    };
    for (std::vector<std::string> steps : kCases) {
        SCOPED_TRACE(steps.back());
        // The good step goes first, so a program that ran steps while still reading the later ones
        // would leave out.pdf behind. The check after the loop covers all the cases at once.
        steps.insert(steps.begin(), {"--save", Path("out.pdf")});
        const Finished run = Run(steps);
        // Status 2 is for a command line that cannot be read; a file or a step that fails gives 1.
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, StartsWith("Usage:"));
    }
    EXPECT_FALSE(std::filesystem::exists(Path("out.pdf")));
}

/// The viewer with bounds on its time and memory, so that what runs without end fails the test, not the machine.
Finished RunBounded(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "folivo");
    return RunProgram(arguments, Limits{.time = std::chrono::seconds{60}, .bytes = 1 << 30});
}

TEST_F(Batch, AFileThatCannotBeOpenedGivesOneLine) {
    // Opening a FIFO to read normally blocks until something opens it to write, and nothing here
    // does. A program that opened it like a plain file would hang until the time limit.
    const std::string fifo = Path("fifo.pdf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Form data that is itself well formed but names an endless device as its form. Its case
    // expects two lines, one for the form that could not be opened and one for the FDF file.
    const std::string fdf = viewer.Write("zero.fdf",
                                         "%FDF-1.2\n1 0 obj <</FDF<</F(/dev/zero)>>>> endobj\n"
                                         "trailer <</Root 1 0 R>>\n%%EOF\n");
    const std::string kNoFile = "The file could not be opened.";
    // The first 60 bytes of the form keep its header, so cut.pdf gets past the check that text.pdf
    // fails and is reported as damaged instead.
    const std::pair<std::string, std::string> kCases[] = {
        {Path("missing.pdf"), "folivo: " + Path("missing.pdf") + ": There is no such file or folder."},
        {viewer.Write("text.pdf", "Dear reader,"),
         "folivo: " + Path("text.pdf") + ": The file does not begin with a known %PDF header."},
        {viewer.Write("cut.pdf", ReadFile(form).substr(0, 60)),
         "folivo: " + Path("cut.pdf") + ": The file is damaged or incomplete."},
        {"/dev/zero", "folivo: /dev/zero: " + kNoFile},
        {fifo, "folivo: " + fifo + ": " + kNoFile},
        {viewer.folder(), "folivo: " + viewer.folder().string() + ": " + kNoFile},
        {fdf, kNoFile + "\nfolivo: " + fdf + ": It could not be opened."},
    };
    for (const auto& [file, lines] : kCases) {
        const Finished run = RunBounded({"--batch", file});
        EXPECT_EQ(run.status, 1);
        // Compares the whole error stream, so a further line or a message given twice fails the
        // test as well.
        EXPECT_EQ(run.err, lines + "\n");
    }
}

TEST_F(Batch, EndsWhenWhatItSentHasBeenAnswered) {
    HttpServer server;
    server.Serve("/go", {.status = 204});
    // There is no `--wait` step: the program itself has to stay until the reply has come, or the
    // request could be lost as it ends.
    const Finished sent = RunBounded({"--batch", form, "--eval", "submitForm('" + server.Url("/go") + "', false)"});
    EXPECT_EQ(sent.status, 0);
    EXPECT_EQ(sent.err, "The form was sent.\n");
    // Has to be an ASSERT, since the next line reads the first request, which would not exist if
    // nothing had been sent.
    ASSERT_EQ(server.requests().size(), 1u);
    // The empty `name` is left out, while the password is sent: unlike an export to a file, a
    // submission includes it.
    EXPECT_EQ(server.requests()[0].body, "pin=1234");

    const std::string gone = server.Url("/gone");
    // The `--save` behind the submission shows that the failure is known before the next step
    // begins: out.pdf must not appear.
    const Finished failed =
        RunBounded({"--batch", form, "--eval", "submitForm('" + gone + "')", "--save", Path("out.pdf")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "The request to " + gone + " failed: The server answered with status 404.\nfolivo: " + form +
                              ": The transfer failed.\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.pdf")));

    // A reply that breaks off fails the step that brought it.
    server.Serve("/cut", {.type = "application/vnd.fdf", .body = "%FDF-1.2\n" + std::string(100, ' '), .cutAt = 40});
    // The body is 109 bytes long, 9 of header and 100 spaces, and is cut at 40, so the header
    // arrives whole and only the length tells that something is lacking.
    const std::string cutShort = server.Url("/cut");
    const Finished cut = RunBounded({"--batch", form, "--eval", "submitForm('" + cutShort + "')"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "The request to " + cutShort + " failed: The reply was cut short.\nfolivo: " + form +
                           ": The transfer failed.\n");
}

TEST_F(Batch, LeavesNoFileOfItsOwnBehind) {
    HttpServer server;
    server.Serve("/web.pdf", {.type = "application/pdf", .body = Form().Text("a").Bytes()});
    const std::filesystem::path temporary = viewer.folder() / "tmp";
    const auto temporaryFiles = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator{temporary})
            names.push_back(entry.path().filename());
        return names;
    };
    const auto before = temporaryFiles();
    // The wait gives the fetched document time to open. The last step then runs in that document,
    // so its path is the address; this proves that a download took place before the files are
    // counted again.
    const Finished shown = RunBounded({"--batch", form, "--eval", "getURL('" + server.Url("/web.pdf") + "')", "--wait",
                                       "500", "--eval", "event.value = this.path"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, server.Url("/web.pdf") + "\n");
    EXPECT_EQ(temporaryFiles(), before);

    // What a save that was killed left beside the document goes with the next save there, unless its save is still
    // writing, and holds it.
    const auto leftOver = [&](const std::string& name) {
        // Sets the time of the last write back by a minute, so that the file does not look like
        // one that a save has only just begun.
        const std::string path = viewer.Write(name, "half");
        const auto old = std::filesystem::last_write_time(path) - std::chrono::minutes{1};
        std::filesystem::last_write_time(path, old);
        return path;
    };
    // The first two names have six letters and digits after the prefix. The third shares the
    // prefix but goes on with `note.txt`, so it stands for a user's file that the clean-up must
    // not take.
    const std::string killed = leftOver(".folivo-Ab12Cd"), writing = leftOver(".folivo-Ef34Gh");
    const std::string other = leftOver(".folivo-note.txt");
    // The lock belongs to this open descriptor and plays the part of a save still at work. It must
    // stay open until the run has ended, as closing it lets go of the lock.
    const int held = open(writing.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // Saves over the form itself, because the left-over files lie in the same folder.
    EXPECT_EQ(Run({"--save", form}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(writing));
    EXPECT_TRUE(std::filesystem::exists(other));
    close(held);
}

TEST_F(Batch, DataThatInflatesWithoutEndIsNeitherHeldNorSavedAsNull) {
    const std::string saved = Path("saved.pdf");
    // Removes the saved file before each run, so that a file found afterwards can only come from
    // that run.
    const auto run = [&](size_t inflated, size_t bytes) {
        const std::string file = viewer.Write("inflating.pdf", InflatingForm(inflated));
        std::filesystem::remove(saved);
        return RunProgram({"folivo", "--batch", file, "--eval", "event.value = String(getField('a'))", "--save", saved},
                          Limits{.time = std::chrono::seconds{30}, .bytes = bytes});
    };
    // A small document run the same way shows what the program needs by itself; the limit of the
    // next run is built on that peak.
    const Finished calm = run(1000, size_t{1} << 30);
    ASSERT_EQ(calm.status, 0) << calm.err;
    ASSERT_EQ(calm.out, "[object Field]\n");
    constexpr size_t kInflated = size_t{384} << 20;
    // The limit is the calm peak and 288 MB more, three quarters of the 384 MB that the data
    // inflates to. A program that held all of it at once would not fit.
    const Finished bomb = run(kInflated, calm.peakBytes + kInflated * 3 / 4);
    EXPECT_FALSE(bomb.killed);
    // What cannot be read is not written back as nothing.
    if (std::filesystem::exists(saved)) {
        // Two endings are right: the file was saved and the field still has its value, or the run
        // failed and called the document damaged. A saved file without the value is the one that
        // must not occur.
        const Finished read = RunProgram({"folivo", "--batch", saved, "--eval", "event.value = getField('a').value"});
        EXPECT_EQ(read.out, "kept\n");
    } else {
        EXPECT_EQ(bomb.status, 1);
        EXPECT_THAT(bomb.err, HasSubstr("damaged"));
    }
}

TEST_F(Batch, DrawsNoPageAndNoFaceUntilAStepRendersOne) {
    // Here, so that what the host draws can be counted.
    viewer.options.unseen = true;
    // Runs the batch inside the test's own process, because the count of drawings is kept in
    // memory and could not be read from a program started apart.
    host::Application& app = viewer.app();
    form = viewer.Write("inked.pdf", Form()
                                         .Text("name", {.value = "Ada", .rect = "100 700 300 720"})
                                         .CheckBox("gift", {.rect = "100 600 120 620"})
                                         .PageContent(0, "0 0 612 792 re f")
                                         .Bytes());
    // Returns the difference between two readings, so drawing done earlier does not count. The
    // steps are dereferenced without a check and so have to be valid.
    const auto run = [&](std::vector<std::string> steps) {
        const int64_t before = host::RasterisedCount();
        EXPECT_TRUE(host::RunBatch(app, form, *host::ParseSteps(steps)));
        return host::RasterisedCount() - before;
    };
    // The second click, at 110,610, falls in the check box, whose rectangle is 100 600 120 620.
    // The tab after Bob leaves the text field, so its value is committed before that click.
    EXPECT_EQ(run({"--click", "0:150,710", "--keys", "Bob\t", "--click", "0:110,610", "--wait", "50", "--save",
                   Path("out.pdf")}),
              0);
    // The faces were made anew all the same.
    const Doc saved = viewer.OpenFile(Path("out.pdf"));
    EXPECT_EQ(saved.Value("gift"), "Yes");
    EXPECT_THAT(saved.Appearance("name"), HasSubstr("Bob) Tj"));
    // The counterpart of the zero above: without it, a counter that never moved would pass too.
    EXPECT_GT(run({"--render", "0:" + Path("page.png")}), 0);
}

TEST_F(Batch, AnOriginKeepsItsPersistentGlobalsForItselfFromRunToRun) {
    HttpServer server, other;
    for (HttpServer* each : {&server, &other}) {
        // Both servers offer the same document at the same path, so only the origin can keep their
        // globals apart.
        each->Serve("/web.pdf", {.type = "application/pdf", .body = Form().Text("a").Bytes()});
    }
    // The last step runs in the document from `from`, or in the user's own without one.
    const auto run = [&](const HttpServer* from, const std::string& script) {
        std::vector<std::string> steps{"--batch", form};
        // With a server, its document is fetched and given 300 ms to open, so that the script
        // after it runs there. With null, the script runs in the local form.
        if (from) steps.insert(steps.end(), {"--eval", "getURL('" + from->Url("/web.pdf") + "')", "--wait", "300"});
        steps.insert(steps.end(), {"--eval", script});
        const Finished finished = RunBounded(steps);
        EXPECT_EQ(finished.status, 0) << finished.err;
        return finished.out;
    };
    // Both runs store under the same name with different values, so a store shared between origins
    // would show up as the wrong word.
    run(nullptr, "global.mine = 'local'; global.setPersistent('mine', true)");
    run(&server, "global.mine = 'web'; global.setPersistent('mine', true)");
    const std::string read = "event.value = String(global.mine)";
    EXPECT_EQ(run(&server, read), "web\n");
    EXPECT_EQ(run(&other, read), "undefined\n");
    EXPECT_EQ(run(nullptr, read), "local\n");
    // Read once more after the other server's and the local document's runs, to show that those
    // did not overwrite or drop what this origin had kept.
    EXPECT_EQ(run(&server, read), "web\n");
}

TEST_F(Batch, AFailingStepIsTheLast) {
    const std::string pages =
        viewer.Write("pages.fdf", "%FDF-1.2\n1 0 obj <</FDF<</Pages[]>>>> endobj\ntrailer <</Root 1 0 R>>\n%%EOF\n");
    const std::vector<std::string> kCases[] = {
        {"--save", Path("nowhere/out.pdf")}, {"--click", "7:1,1"}, {"--render", "7:" + Path("out.png")},
        {"--import", Path("missing.fdf")},   {"--import", pages},  {"--eval", "syntax error"},
    };
    for (std::vector<std::string> steps : kCases) {
        SCOPED_TRACE(steps.back());
        // The added save is a good step, so out.pdf would appear if the program went on after the
        // failure.
        steps.insert(steps.end(), {"--save", Path("out.pdf")});
        const Finished run = Run(steps);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("folivo: " + viewer.folder().string()));
    }
    EXPECT_FALSE(std::filesystem::exists(Path("out.pdf")));
}

TEST_F(Batch, ADocumentThatCompilesWebAssemblyHoldsNothingUp) {
    // Its compilation was waited for at the end of the script, for ever.
    const std::string compiling =
        viewer.Write("compiling.pdf", Form()
                                          .Text("name")
                                          .Script("1",
                                                  "try { WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, "
                                                  "0, 0, 0])).then(function () {}) } catch (e) {}")
                                          .Bytes());
    // The limit of 20 seconds turns an endless wait into a killed run, which the next check
    // reports, instead of a test that hangs.
    const Finished run = RunProgram(
        {"folivo", "--batch", compiling, "--eval", "getField('name').value = 'after'", "--save", Path("out.pdf")},
        Limits{.time = std::chrono::seconds{20}, .bytes = 1 << 30});
    EXPECT_FALSE(run.killed);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(ReadFile(Path("out.pdf")), HasSubstr("(after)"));
}

TEST_F(Batch, WhatIsBeingTypedIsRenderedAndSaved) {
    // No tab follows the typing, so the field still has the focus when it is rendered and saved.
    // The x is typed and taken back by `\b`, which leaves Zoë.
    const Finished run = Run({"--render", "0:" + Path("before.png"), "--click", "0:150,710", "--keys", "Zoëx\\b",
                              "--render", "0:" + Path("after.png"), "--save", Path("out.pdf")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(ReadFile(Path("after.png")), StartsWith("\x89PNG"));
    EXPECT_NE(ReadFile(Path("after.png")), ReadFile(Path("before.png")));

    // Later runs now open the saved file, so the name printed can only come from what was written
    // there.
    form = Path("out.pdf");
    EXPECT_EQ(Run({"--eval", kPrintName}).out, "Zoë\n");
}

TEST_F(Batch, ExportedDataHasNoPasswordsAndCanBeImported) {
    EXPECT_EQ(Run({"--click", "0:150,710", "--keys", "Ada", "--export", Path("data.fdf")}).status, 0);
    EXPECT_THAT(ReadFile(Path("data.fdf")), Not(HasSubstr("1234")));
    // Starts again from the form as first written, as the run before saved nothing: its `name` is
    // empty, so Ada can only come from the imported data.
    EXPECT_EQ(Run({"--import", Path("data.fdf"), "--eval", kPrintName}).out, "Ada\n");
}

TEST_F(Batch, TypedCharactersAreStoredAsPdfTextAndPrintedWhole) {
    // PDF's own one-byte encoding has Ł, at 0x95, so that name takes a byte a letter. It has no
    // Cyrillic, so the other is stored as big-endian UTF-16 after the mark FE FF: П, U+041F,
    // becomes 04 1F.
    const std::pair<std::string, std::string> kCases[] = {
        {"Łukasz", "(\x95ukasz)"},
        {"Привет", "(\xFE\xFF\x04\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42)"},
    };
    for (const auto& [typed, stored] : kCases) {
        SCOPED_TRACE(typed);
        const Finished run =
            Run({"--click", "0:150,710", "--keys", typed + "\\t", "--eval", kPrintName, "--save", Path("out.pdf")});
        EXPECT_EQ(run.out, typed + "\n");
        EXPECT_THAT(ReadFile(Path("out.pdf")), HasSubstr("/V" + stored));
    }
}

TEST_F(Batch, AlertsAndConsoleLinesShowFieldDataWhole) {
    const Finished run = Run({"--click", "0:150,710", "--keys", "Привет\\t", "--eval",
                              "app.alert(getField('name').value); console.println('Ω ' + getField('name').value)"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, AllOf(HasSubstr("Привет\n"), HasSubstr("Ω Привет\n")));
}

TEST_F(Batch, ARealNumberIsExportedAsTheFileHoldsIt) {
    // The value is written as a number, not as a string. Printed with six significant digits it
    // would come out as 123457, so both checks ask for all of its digits.
    form = viewer.Write("real.pdf", Form().Text("n", {.entries = "/V 123456.75"}).Bytes());
    const Finished run = Run({"--eval", "event.value = getField('n').value", "--export", Path("data.fdf")});
    EXPECT_EQ(run.out, "123456.75\n");
    EXPECT_THAT(ReadFile(Path("data.fdf")), HasSubstr("/V 123456.75"));
}

TEST_F(Batch, TimersRunWhileWaitingAndAlertsGoToTheErrorStream) {
    // The timer is due after 50 ms, well within the wait of 300. Without the wait step nothing
    // would keep the program running for it.
    const Finished run = Run({"--eval", "timer = app.setTimeOut('app.alert(\"Ding\")', 50)", "--wait", "300"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Ding\n");
}

TEST_F(Batch, AScriptWithoutAnEndIsStoppedAndFailsItsStep) {
    // The first script runs as the document opens, before any step. The two cases thus cover a
    // loop met on opening and one in a step, and both must end before the save.
    const std::string looping =
        viewer.Write("loop.pdf", Form().Script("1", "while (true) {}").Script("2", "var after = 'ran'").Bytes());
    const std::pair<std::vector<std::string>, std::string> kCases[] = {
        {{"folivo", "--batch", looping, "--save", Path("out.pdf")}, looping},
        {{"folivo", "--batch", form, "--eval", "for (;;);", "--save", Path("out.pdf")}, form},
    };
    for (const auto& [arguments, file] : kCases) {
        SCOPED_TRACE(arguments[3]);
        const Finished run = RunProgram(arguments, Limits{.time = std::chrono::seconds{60}, .bytes = 1 << 30});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "folivo: " + file + ": A script ran for 5 seconds and was stopped.\n");
        EXPECT_FALSE(std::filesystem::exists(Path("out.pdf")));
    }
}

TEST_F(Batch, TheScriptTimeLimitIsTheEnvironmentsAndAStoppedTimerIsCleared) {
    EXPECT_THAT(RunProgram({"folivo", "--help"}).out, HasSubstr("FOLIVO_SCRIPT_SECONDS"));
    // A second and a half of work, which a limit of one second stops and one of three lets end.
    const std::string working = "for (var end = Date.now() + 1500; Date.now() < end;);";
    const auto run = [&](const std::string& limit, const std::string& script) {
        // The program started inherits the variable. It is removed straight after the run, so that
        // later tests meet the default limit again.
        setenv("FOLIVO_SCRIPT_SECONDS", limit.c_str(), true);
        const Finished finished = RunBounded({"--batch", form, "--eval", script, "--eval", "event.value = 'after'"});
        unsetenv("FOLIVO_SCRIPT_SECONDS");
        return finished;
    };
    const Finished stopped = run("1", working);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.err, "folivo: " + form + ": A script ran for 1 seconds and was stopped.\n");
    const Finished ended = run("3", working);
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(ended.out, "after\n");

    // An interval whose run never ends is stopped once, and the wait ends.
    setenv("FOLIVO_SCRIPT_SECONDS", "1", true);
    // The interval is due every 10 ms and the wait is as long as the limit, so an interval left in
    // place would be stopped again. Comparing the whole error stream allows the message just once.
    const Finished interval =
        RunBounded({"--batch", form, "--eval", "t = app.setInterval('for (;;);', 10)", "--wait", "1000"});
    unsetenv("FOLIVO_SCRIPT_SECONDS");
    EXPECT_EQ(interval.status, 1);
    EXPECT_EQ(interval.err, "folivo: " + form + ": A script ran for 1 seconds and was stopped.\n");
}

TEST_F(Batch, AFormatScriptWithoutAnEndIsStoppedAndTheOpenGoesOn) {
    // `/NeedAppearances true` has the fields' looks made on opening, which runs the format script
    // before any step. Stopping it only gives a message: the status stays 0 and the value 77 is
    // untouched.
    const std::string formatting = viewer.Write(
        "formatting.pdf",
        Form().Text("total", {.value = "77", .format = "for (;;);"}).FormEntries("/NeedAppearances true").Bytes());
    setenv("FOLIVO_SCRIPT_SECONDS", "1", true);
    const Finished run = RunBounded(
        {"--batch", formatting, "--eval", "event.value = getField('total').value", "--save", Path("out.pdf")});
    unsetenv("FOLIVO_SCRIPT_SECONDS");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "77\n");
    EXPECT_THAT(run.err, HasSubstr("A script ran for 1 seconds and was stopped.\n"));
    EXPECT_TRUE(std::filesystem::exists(Path("out.pdf")));
}

TEST_F(Batch, ScriptsTogetherHoldNoMoreThanTheirBound) {
    // The process may use twice this, 1 GB, so the bound on scripts is met well before the limit
    // that would kill the program.
    constexpr size_t kBound = size_t{512} << 20;
    const auto run = [&](const std::string& script) {
        return RunProgram(
            {"folivo", "--batch", form, "--eval", script, "--wait", "3000", "--eval", "event.value = typeof kept"},
            Limits{.time = std::chrono::seconds{60}, .bytes = 2 * kBound});
    };
    const Finished calm = run("kept = []");
    ASSERT_EQ(calm.status, 0) << calm.err;
    // Each run keeps 80 MB, and all that they keep counts.
    const Finished greedy = run("kept = []; t = app.setInterval('kept.push(new Array(1e7).fill(1.5))', 10)");
    EXPECT_FALSE(greedy.killed);
    EXPECT_EQ(greedy.status, 0) << greedy.err;
    // The last step still runs and finds `kept`: running out of memory ends the greedy script but
    // not the document's other scripts, nor the program.
    EXPECT_EQ(greedy.out, "object\n");
    // Measured against the calm run, so that the program's own memory is not charged to the
    // scripts.
    EXPECT_LT(greedy.peakBytes, calm.peakBytes + kBound);
    const auto told = [&](const std::string& text) {
        size_t count = 0;
        for (size_t at = text.find("out of memory"); at != text.npos; at = text.find("out of memory", at + 1)) ++count;
        return count;
    };
    // One message in all: an interval that kept running and failing would repeat it every few
    // milliseconds.
    EXPECT_EQ(told(greedy.err), 1) << greedy.err;
}

}  // namespace
}  // namespace folivo::test
