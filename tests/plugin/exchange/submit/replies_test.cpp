// FDF that arrives: from the web capture, from a browser, or as a file that the user opens.
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/viewer.h"
#include "sdk/internet.h"
#include "sdk/web_capture.h"
#include "tests/plugin/exchange/submit/web_fixture.h"
#include "tests/support/browser.h"

namespace folivo::test {
namespace {

using namespace forms;
using enum DownloadStatus;
using testing::StartsWith;

// The general alert, expected where the outcome has no more exact text: when pages are ordered
// from a form without templates, and when a browser's reply is too short to be looked at.
constexpr auto kFailed = "Submission of the form failed.";

// Starts at "old", so that each test can tell a form that was left alone from one that was filled.
Form OneField() { return Form().Text("a", {.value = "old"}); }

/// Plays the web capture, to see what a download tells its owner.
class Replies : public WebTest {
protected:
    // Puts `keep` into the slot through which a handler is registered with the web capture, so
    // that the procs given there land in `handler`. This has to happen before the plug-ins get to
    // register; a later replacement would leave `handler` empty and Begin would call a null
    // pointer.
    Replies() {
        options.beforePlugIns = [] {
            const auto keep = [](std::string_view, std::string_view, std::string_view, const MimeHandlerProcs& procs) {
                handler = procs;
            };
            const Table table = CoreTableGet(CoreAtomFromString(WebCaptureTable::kName), WebCaptureTable::kVersion);
            // The plus turns the lambda into a plain function pointer, which reinterpret_cast
            // needs. That works only while `keep` captures nothing, hence the static `handler`.
            SupTableSetEntry(table, CaptureMimeHandlerAdd.kSlot, reinterpret_cast<Proc>(+keep));
        };
    }

    // Starts a download for the document and returns its handle without waiting for the end; End
    // does the waiting. The reply lies at /d/reply, so a name inside it such as next.pdf means
    // /d/next.pdf.
    void* Begin(const Doc& doc, const HttpReply& reply) {
        // Static because messages still arrive through this table after Begin has returned.
        static constexpr FdfDownloadOwnerProcs kOwner{
            .End = [](void*, void*, const DownloadEndMessage& end) { ends.push_back(end.result); },
            .Status = [](void*, void*, const DownloadStatusMessage& message) { statuses.push_back(message.status); },
            .GetDoc = [](void*, void*) { return ModelDoc{}; }};
        // Cleared ahead of New, as clearing later could drop what the handler reports before New
        // returns.
        ends.clear();
        statuses.clear();
        server.Serve("/d/reply", reply);
        int32_t id = 0;
        return handler.New(InetFileOpen(server.Url("/d/reply")), {doc.model().ToClientData(), &kOwner}, &id, 0);
    }

    // Returns every end reported, not just the first: settling after the first one gives a second,
    // unwanted one time to show up, and ElementsAre with a single result then fails.
    std::vector<DownloadResult> End() {
        WaitUntil(app(), [] { return !ends.empty(); });
        app().Settle();
        return ends;
    }

    DownloadResult Receive(const Doc& doc, const std::string& fdf) {
        Begin(doc, {.body = fdf});
        // If no end was reported, at() throws, which fails the test where indexing would read
        // beyond an empty vector.
        return End().at(0);
    }

    // These three are static because the callbacks that use them are lambdas without captures.
    // They outlive a single test, so Begin clears the two lists each time.
    static inline MimeHandlerProcs handler;
    static inline std::vector<DownloadStatus> statuses;
    static inline std::vector<DownloadResult> ends;
};

TEST_F(Replies, ArriveInBlocksWithOrWithoutASize) {
    const Doc doc = Open(OneField());
    for (const bool announced : {true, false}) {
        // A different letter for each pass, or the second could succeed on the value that the
        // first left in the field.
        const std::string value(20'000, announced ? 'x' : 'y');
        Begin(doc, {.body = Fdf(SetsA(value)), .announcesSize = announced});
        EXPECT_THAT(End(), ElementsAre(DownloadResult::Done));
        // The same sequence is expected with and without an announced size: a body of a little
        // over 20,000 bytes makes three Receiving messages.
        EXPECT_THAT(statuses, ElementsAre(Receiving, Receiving, Receiving, Received, Complete));
        EXPECT_EQ(doc.Value("a"), value);
    }
    // An empty reply counts as success and raises no alert, unlike a body with other content than
    // FDF, which the next test has fail.
    EXPECT_EQ(Receive(doc, ""), DownloadResult::Done);
    EXPECT_THAT(alerts, IsEmpty());
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(Replies, ThatAreUnsoundAreReportedOnceAndChangeNothing) {
    const Doc doc = Open(OneField());
    const std::string local = "file://" + Write("local.pdf", OneField().Bytes()).native();
    // Each case fails at a different stage. The trailer's root is an empty dictionary; /F(reply)
    // leads back to /d/reply, so the form fetched is the FDF itself and no PDF; missing.pdf is not
    // served. In the last, the FDF is complete well before the cut at 10,000 bytes, yet the broken
    // transfer still makes it fail; its empty text matches any alert, so just the count of one is
    // checked.
    const std::pair<HttpReply, std::string> cases[] = {
        {{.body = "<html>"}, "%FDF"},
        {{.body = "%FDF-1.2\n1 0 obj\n<<>>\nendobj\ntrailer\n<</Root 1 0 R>>\n%%EOF\n"}, "Invalid FDF"},
        {{.body = Fdf(SetsA("new") + "/F(" + local + ")")},
         "The FDF specifies a bad URL for the form: \"" + local + '"'},
        {{.body = Fdf(SetsA("new") + "/F(reply)")}, "%PDF"},
        {{.body = Fdf(SetsA("new") + "/F(missing.pdf)")}, "404"},
        {{.body = Fdf(SpawnsOrder())}, kFailed},
        {{.body = Fdf(SetsA("new")) + std::string(20'000, ' '), .cutAt = 10'000}, ""},
    };
    for (const auto& [reply, alert] : cases) {
        Begin(doc, reply);
        EXPECT_THAT(End(), ElementsAre(DownloadResult::Failed)) << alert;
        // Taking the alerts out lets the next case count its own alone.
        EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(HasSubstr(alert)));
    }
    EXPECT_EQ(doc.Value("a"), "old");
    EXPECT_EQ(ViewListDocs().size(), 1);
}

TEST_F(Replies, ForAClosedDocumentFail) {
    Doc doc = Open(OneField());
    // Begin does not wait, so the window closes while the download still has its end to report.
    // The owner must get that end even though there is no form left to fill.
    Begin(doc, {.body = Fdf(SetsA("new"))});
    ViewCloseDoc(doc.window(), true);
    EXPECT_THAT(End(), ElementsAre(DownloadResult::Failed));
}

TEST_F(Replies, CanBeTakenByAnotherPlugIn) {
    const Doc doc = Open(OneField());
    // Setting refusal to 0 claims the data for the listener. The handler then reports Done
    // although it fills nothing, and a file opened by the user is left alone in the same way.
    BroadcastAddListener(
        Broadcast::FdfArrived, [](FieldEventData* event, void*) { event->refusal = 0; }, nullptr, nullptr);
    EXPECT_EQ(Receive(doc, Fdf(SetsA("new"))), DownloadResult::Done);
    EXPECT_FALSE(app().Open(Write("data.fdf", Fdf(SetsA("new") + "/F(form.pdf)"))));
    EXPECT_EQ(doc.Value("a"), "old");
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Replies, CanBeStoppedWhileTheServerIsSilent) {
    const Doc doc = Open(OneField());
    for (const auto stop : {handler.Stop, handler.Cancel}) {
        // Half of the 20,000 bytes come, then the server holds the connection without sending or
        // closing, so the download cannot end by itself.
        void* download = Begin(doc, {.body = std::string(20'000, ' '), .cutAt = 10'000, .stalls = true});
        // Waiting for a first status makes sure that the stop hits a transfer under way.
        WaitUntil(app(), [] { return !statuses.empty(); });
        stop(download);
        EXPECT_THAT(End(), ElementsAre(DownloadResult::Cancelled));
        EXPECT_THAT(TemporaryFiles(), IsEmpty());
    }
}

TEST_F(Replies, FetchTheFormThatTheyNameIntoAFileThatStaysOnDisk) {
    server.Serve("/d/next.pdf", {.body = OneField().Bytes()});
    const Doc doc = Open(OneField());
    EXPECT_EQ(Receive(doc, Fdf(SetsA("new") + "/F(next.pdf)")), DownloadResult::OpenedWindow);
    // The first three belong to the FDF, which the handler receives as a file already opened.
    // Starting marks the second transfer, that of next.pdf, which the plug-in begins itself.
    EXPECT_THAT(statuses, ElementsAre(Receiving, Received, Complete, Starting, Receiving, Received, Complete));
    Doc next = NextWindow(doc);
    EXPECT_EQ(next.Value("a"), "new");
    EXPECT_EQ(doc.Value("a"), "old");
    // What stays is the fetched form, not the FDF. It has to outlast its window too, as the check
    // after Close shows.
    EXPECT_THAT(TemporaryFiles(), ElementsAre(StartsWith("%PDF")));
    next.Close();
    EXPECT_THAT(TemporaryFiles(), ElementsAre(StartsWith("%PDF")));
}

TEST_F(Replies, BringAFormThatGetsAtNoFileOfTheUsers) {
    server.Serve("/d/data.fdf", {.body = Fdf(SetsA("served"))});
    server.Serve("/d/cgi", {.status = 204});
    const std::string secret = Write("bin/secret.fdf", Fdf(SetsA("secret")));
    // A search along PATH for the bare name secret.fdf would now find the secret, so the refusals
    // below also rule out that way to it.
    setenv("PATH", (folder() / "bin").c_str(), true);
    // At its opening, with no click, it imports and then sends what it has.
    const auto importing = [&](const std::string& name) {
        return OneField().CatalogEntries("/OpenAction<</S/ImportData/F" + Literal(name) + "/Next" +
                                         SubmitTo(server.Url("/d/cgi")) + ">>");
    };
    const auto submitted = [&] { return std::ranges::count(server.requests(), "/d/cgi", &HttpRequest::target); };
    const Doc doc = Open(OneField());
    // Names are seen from the form's own address, and a file address is no web address. A script's failure is
    // silent, unless the transfer has something to say.
    const auto notFound = [&](const std::string& path) {
        return std::vector{"The request to " + server.Url(path) + " failed: The server answered with status 404."};
    };
    // An absolute path is asked of the server under the same path, and a bare name below /d/,
    // where the form came from; both get a 404. A file address and an empty name are refused with
    // another alert, and in a script the file address fails without one.
    const struct {
        std::string name;
        std::vector<std::string> alerts, scriptAlerts;
    } kRefused[] = {{secret, notFound(secret), notFound(secret)},
                    {"secret.fdf", notFound("/d/secret.fdf"), notFound("/d/secret.fdf")},
                    {"file://" + secret, {"The file could not be opened."}, {}},
                    {"", {"The file could not be opened."}, {}}};
    for (const auto& [name, alert, scriptAlert] : kRefused) {
        server.Serve("/d/next.pdf", {.body = importing(name).Bytes()});
        // This FDF brings no values of its own, so anything but "old" in the field would come from
        // the import.
        ASSERT_EQ(Receive(doc, Fdf("/F(next.pdf)")), DownloadResult::OpenedWindow) << name;
        Doc downloaded{*this, ViewGetActiveDoc()};
        EXPECT_EQ(std::exchange(alerts, {}), alert);
        // Given no name, a script lets the user choose.
        if (!name.empty()) {
            // The failing import ends the script, so the assignment after it is not reached; had
            // it gone on, the result would be "imported".
            EXPECT_EQ(downloaded.Eval("importAnFDF('" + name + "'); event.value = 'imported'"), "(failed)");
            EXPECT_EQ(std::exchange(alerts, {}), scriptAlert);
        }
        EXPECT_EQ(downloaded.Value("a"), "old") << name;
        downloaded.Close();
    }
    // A failed import stops the chain: none of the four forms sent anything.
    EXPECT_EQ(submitted(), 0);

    // The counterpart to the refusals: the same kind of name works when the form's own server has
    // the file.
    server.Serve("/d/next.pdf", {.body = importing("data.fdf").Bytes()});
    ASSERT_EQ(Receive(doc, Fdf("/F(next.pdf)")), DownloadResult::OpenedWindow);
    const Doc downloaded{*this, ViewGetActiveDoc()};
    EXPECT_EQ(downloaded.Value("a"), "served");
    EXPECT_TRUE(WaitUntil(app(), [&] { return submitted() == 1; }));
    // Overwritten first, so that "served" can come only from the import by script.
    downloaded.Set("a", "typed");
    EXPECT_EQ(downloaded.Eval("importAnFDF('data.fdf'); event.value = getField('a').value"), "served");
    constexpr auto kSent = "The form was sent.";
    EXPECT_EQ(NextAlert(), kSent);

    // What the user opened from disk keeps its ways.
    EXPECT_EQ(Open(importing("secret.fdf")).Value("a"), "secret");
    EXPECT_EQ(NextAlert(), kSent);
    EXPECT_EQ(submitted(), 2);
}

TEST_F(Replies, SpawnPagesAndKeepUnexportedValues) {
    const Doc doc = Open(TemplateForm());
    // The streamed NextAlert is evaluated only when the assertion fails, so it takes no alert away
    // in a good run.
    ASSERT_EQ(Receive(doc, Fdf(SpawnsOrder())), DownloadResult::OpenedWindow) << NextAlert();
    const Doc spawned = NextWindow(doc);
    // Joined, the values show both at once: "1" for a and "2" for secret.
    EXPECT_EQ(spawned.Value("a") + spawned.Value("secret"), "12");
    // In a field's /Ff, 4 is the NoExport flag. The spawned field must keep the flag as well as
    // its value.
    EXPECT_EQ(Syntax(spawned.Dict("secret"), "Ff"), "4");
}

TEST_F(Replies, SpawnPagesFromTheWebThatGetAtNoFileOfTheUsers) {
    const std::string secret = Write("secret.fdf", Fdf(SetsA("secret")));
    server.Serve("/d/t.pdf",
                 {.body = TemplateForm()
                              .Button("go", {.page = 1, .entries = "/A<</S/ImportData/F" + Literal(secret) + ">>"})
                              .Bytes()});
    const Doc doc = Open(OneField());
    ASSERT_EQ(Receive(doc, Fdf(SpawnsOrder("/F(t.pdf)"))), DownloadResult::OpenedWindow) << NextAlert();
    Doc spawned = NextWindow(doc);
    // As for a file that cannot be opened, which a click does not report.
    spawned.Click("go");
    EXPECT_THAT(alerts, IsEmpty());
    EXPECT_EQ(spawned.Value("a"), "1");
}

// Shows forms as a browser does, under an address chosen by the test.
class InBrowser : public WebTest {
protected:
    // The counter gives each showing a file of its own, so whatever a later showing has in common
    // with an earlier one must be found by the address.
    Doc Show(Form form, const std::string& address = "http://h/d/form.pdf") {
        return browser.Show(Write("shown" + std::to_string(++shown_) + ".pdf", form.Bytes()), address);
    }

    Browser browser{*this};

private:
    int shown_ = 0;
};

TEST_F(InBrowser, SubmissionIsAWholeRequest) {
    // Long on purpose: 1,111 characters that have to reach the Referer line uncut.
    const std::string address = "http://h/d/" + std::string(1100, 'f');
    Show(OneField().Button("go", {.entries = "/A" + SubmitTo("cgi", "/Flags 4")}), address).Click("go");
    ASSERT_EQ(browser.requests.size(), 1);
    EXPECT_EQ(browser.requests[0].address, "http://h/d/cgi");
    // The length is that of the body: "a=old" is 5, "&" is 1 and "go=" is 3, together 9. The
    // clicked button is sent too, with an empty value.
    EXPECT_EQ(browser.requests[0].bytes,
              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\nReferer: " + address +
                  "\r\n\r\na=old&go=");

    // Copied into a Referer line, the line break in this address would begin a header X of its
    // own, so the request goes out with no Referer at all.
    Show(OneField(), "http://h/form\r\nX: y").Eval("submitForm('http://h/cgi')");
    EXPECT_THAT(browser.requests.at(1).bytes, AllOf(HasSubstr(kFdfType), Not(HasSubstr("Referer"))));
}

TEST_F(InBrowser, SubmissionNeverWritesToDisk) {
    const std::string victim = Write("victim.txt", "mine");
    for (const std::string& target : {victim, "file://" + victim}) {
        // The form has no address here, so nothing turns the path into a web address. Both
        // spellings of the file must be refused before anything is written.
        Show(OneField().Button("go", {.entries = "/A<</S/SubmitForm/F(" + target + ")>>"}), "").Click("go");
        EXPECT_EQ(NextAlert(), "Error opening URL to submit this form");
    }
    EXPECT_EQ(ReadFile(victim), "mine");
}

TEST_F(InBrowser, ValuesComeBackAndPasswordsStayOffTheDisk) {
    const Form form = OneField().Text("pw", {.flags = FieldFlag::Password});
    Doc first = Show(form);
    first.Set("a", "typed");
    first.Click("pw").Keys("hush").Close();
    // Each also holds for an empty list: temporary files may exist, but not with the password in
    // them.
    EXPECT_THAT(TemporaryFiles(), testing::Each(Not(HasSubstr("hush"))));

    EXPECT_EQ(Show(form, "http://h/other.pdf").Value("a"), "old");
    // The address matches despite its different case, and the password returns as well, though it
    // was not on disk.
    const Doc again = Show(form, "http://H/D/Form.pdf");
    EXPECT_EQ(again.Value("a") + again.Value("pw"), "typedhush");
    // What was kept is handed back once; the next showing starts from the file's own value.
    EXPECT_EQ(Show(form).Value("a"), "old");
}

TEST_F(InBrowser, ReplyThatChangesMoreThanValuesIsKeptWithoutItsStatus) {
    const Form form = OneField().List("list");
    Doc doc = Show(form);
    EXPECT_TRUE(browser.Deliver(doc, Fdf(SetsA("new") + "/F(form.pdf)")));
    EXPECT_EQ(doc.Value("a"), "new");
    EXPECT_THAT(TemporaryFiles(), IsEmpty());

    // New list options are more than a value, so this reply has to be applied again at each
    // showing. Both visits find them, yet "Done" is reported a single time in all.
    EXPECT_TRUE(browser.Deliver(doc, Fdf("/Fields[<</T(list)/Opt[(x)(y)]>>]/Status(Done)")));
    for (int visit = 0; visit < 2; ++visit) {
        doc.Close();
        doc = Show(form);
        EXPECT_EQ(Syntax(doc.Dict("list"), "Opt"), "[(x) (y)]");
    }
    EXPECT_THAT(alerts, ElementsAre("Done"));
}

TEST_F(InBrowser, RepliesForAnotherFormWaitInOrder) {
    const Doc doc = Show(OneField());
    // Both replies set a, but only this one sets b. The result "second" and "first" therefore
    // needs both of them, applied in the order of arrival.
    browser.Deliver(doc, Fdf("/Fields[<</T(a)/V(first)>><</T(b)/V(first)>>]/F(next.pdf)"));
    browser.Deliver(doc, Fdf(SetsA("second") + "/F(next.pdf)"));
    EXPECT_THAT(browser.links, ElementsAre("http://h/d/next.pdf", "http://h/d/next.pdf"));
    const Doc next = Show(OneField().Text("b"), browser.links.at(0));
    EXPECT_EQ(doc.Value("a") + next.Value("a") + next.Value("b"), "oldsecondfirst");
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(InBrowser, UnsoundRepliesAreRefused) {
    const Doc doc = Show(OneField());
    // The first two differ by one byte: 73 bytes get the general failure, while 74 are examined
    // and found to lack the FDF header. In the third, /F is a number where a name is due.
    const std::pair<std::string, std::string> cases[] = {{std::string(73, ' '), kFailed},
                                                         {std::string(74, ' '), "%FDF"},
                                                         {Fdf(SetsA("new") + "/F 5"), "Invalid FDF"},
                                                         {Fdf(SetsA("new") + "/F(file:///form.pdf)"), "bad URL"}};
    for (const auto& [data, alert] : cases) {
        EXPECT_FALSE(browser.Deliver(doc, data));
        EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(HasSubstr(alert)));
    }
    EXPECT_THAT(browser.links, IsEmpty());
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(InBrowser, FormImportsOnlyFromItsServer) {
    const std::string secret = Write("secret.fdf", Fdf(SetsA("secret")));
    // The absolute path is asked of the form's server, which does not have it, and the submission
    // chained behind the failed import must not reach the browser.
    const Doc shown = Show(OneField().CatalogEntries("/OpenAction<</S/ImportData/F" + Literal(secret) +
                                                     "/Next<</S/SubmitForm/F(cgi)>> >>"),
                           server.Url("/d/form.pdf"));
    EXPECT_THAT(alerts, ElementsAre(HasSubstr(server.Url(secret) + " failed")));
    EXPECT_EQ(shown.Value("a"), "old");
    EXPECT_THAT(browser.requests, IsEmpty());
}

TEST_F(InBrowser, SpawnedPagesAreShownFromAFile) {
    ASSERT_TRUE(browser.Deliver(Show(TemplateForm()), Fdf(SpawnsOrder()))) << NextAlert();
    const std::string address = browser.links.at(0);
    ASSERT_THAT(address, testing::MatchesRegex("file:///.*\\.pdf"));
    const Doc spawned = browser.Show(address.substr(std::string_view{"file://"}.size()), address);
    EXPECT_EQ(spawned.Value("a") + spawned.Value("secret"), "12");
}

TEST_F(InBrowser, SpawnedPagesRunWhereThePlugInsOtherMadeDocumentsRun) {
    // Each is shown from a temporary file of its own, whose address no document has again: a realm for each would
    // stay, out of reach, for as long as the engine runs.
    const Doc form = Show(TemplateForm());
    std::vector<Doc> spawned;
    for (size_t time = 0; time < 2; ++time) {
        ASSERT_TRUE(browser.Deliver(form, Fdf(SpawnsOrder()))) << NextAlert();
        // Each delivery adds one link, so the index of the pass picks the file just made.
        const std::string address = browser.links.at(time);
        spawned.push_back(browser.Show(address.substr(std::string_view{"file://"}.size()), address));
    }
    spawned[0].Eval("global.seen = 'by the first'");
    // Seeing the other's variable proves that both documents share one realm. The form they came
    // from has another, where String turns the missing variable into "undefined".
    EXPECT_EQ(spawned[1].Eval("event.value = String(global.seen)"), "by the first");
    EXPECT_EQ(form.Eval("event.value = String(global.seen)"), "undefined");
}

using OpeningFdf = WebTest;

TEST_F(OpeningFdf, FillsTheFormThatItNames) {
    Write("named.pdf", OneField().Bytes());
    EXPECT_EQ(OpenFile(Write("data.fdf", Fdf(SetsA("new") + "/F(named.pdf)"))).Value("a"), "new");

    const auto chosen = Write("chosen.pdf", OneField().Bytes());
    // Stands in for the user's choice, asked for once the named file is not found. The alert gives
    // just lost.pdf, without its folder.
    ui::Unattended().file = [&](const ui::FileChooser&) { return chosen; };
    EXPECT_EQ(OpenFile(Write("data.fdf", Fdf(SetsA("found") + "/F(gone/lost.pdf)"))).Value("a"), "found");
    EXPECT_THAT(alerts, ElementsAre(StartsWith("The form \"lost.pdf\", specified within FDF, was not found.")));
}

TEST_F(OpeningFdf, FillsAFormOnTheWebAndStaysOnDisk) {
    server.Serve("/form.pdf", {.type = "application/pdf", .body = OneField().Bytes()});
    const Doc doc = Open(Form());
    const auto file = Write("data.fdf", Fdf(SetsA("new") + "/Status(Hi)/F(" + server.Url("/form.pdf") + ")"));
    // Open returns false because no document is there yet: the form is still to be fetched, and
    // its window comes later.
    EXPECT_FALSE(app().Open(file));
    EXPECT_EQ(NextWindow(doc).Value("a"), "new");
    Quit();
    // Checked after quitting, since the FDF is the user's own file and must not be cleared away
    // with temporary ones.
    EXPECT_TRUE(exists(file));
}

TEST_F(OpeningFdf, SpawnsItsPages) {
    const std::string source = Write("source.pdf", TemplateForm().Bytes());
    EXPECT_EQ(OpenFile(Write("data.fdf", Fdf(SpawnsOrder("/F(" + source + ")")))).Value("a"), "1");
}

TEST_F(OpeningFdf, NamesFilesAsSeenFromItsOwnFolder) {
    // The viewer's working folder is elsewhere, and holds none of them.
    const std::filesystem::path here = folder() / "sub";
    Write("sub/named.pdf", OneField().Bytes());
    Write("sub/source.pdf", TemplateForm().Bytes());
    EXPECT_EQ(OpenFile(Write("sub/data.fdf", Fdf(SetsA("new") + "/F(named.pdf)"))).Value("a"), "new");
    EXPECT_EQ(OpenFile(Write("sub/pages.fdf", Fdf(SpawnsOrder("/F(source.pdf)")))).Value("a"), "1");
    EXPECT_THAT(alerts, IsEmpty());

    std::vector<std::string> browsedIn;
    // Returning nullopt is a user who cancels. The folder offered must be that of the FDF, and
    // cancelling adds no second alert.
    ui::Unattended().file = [&](const ui::FileChooser& chooser) {
        browsedIn.push_back(chooser.folder);
        return std::nullopt;
    };
    EXPECT_FALSE(app().Open(Write("sub/lost.fdf", Fdf("/F(lost.pdf)"))));
    EXPECT_THAT(browsedIn, ElementsAre(here.string()));
    EXPECT_THAT(alerts, ElementsAre(StartsWith("The form \"lost.pdf\", specified within FDF, was not found.")));
}

TEST_F(OpeningFdf, SaysWhyItCannotAndClosesOnlyItsOwnWindow) {
    Write("named.pdf", OneField().Bytes());
    const Doc mine = Open(OneField());
    // /F(data.fdf) names the FDF itself, which is no PDF. The last two have a sound form but a bad
    // field list, so the form is found before the error is: named.pdf must not leave a window
    // behind, while form.pdf is the one already open, whose window has to stay.
    const std::pair<std::string, std::string> cases[] = {{"", "lacks an /F key"},
                                                         {"/F()", "Invalid FDF"},
                                                         {"/F(data.fdf)", "%PDF"},
                                                         {"/F(named.pdf)/Fields[5]", "Invalid FDF"},
                                                         {"/F(form.pdf)/Fields[5]", "Invalid FDF"}};
    for (const auto& [entries, alert] : cases) {
        EXPECT_FALSE(app().Open(Write("data.fdf", Fdf(entries))));
        EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(HasSubstr(alert)));
        EXPECT_THAT(ViewListDocs(), ElementsAre(mine.window())) << entries;
    }
}

}  // namespace
}  // namespace folivo::test
