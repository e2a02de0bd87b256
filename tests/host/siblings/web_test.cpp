#include <unistd.h>

#include <fstream>

#include "host/siblings/fetch.h"
#include "host/siblings/transfer.h"
#include "platform/ui/desktop.h"
#include "sdk/internet.h"
#include "sdk/link.h"
#include "sdk/mail.h"
#include "tests/support/host_fixture.h"
#include "tests/support/http_server.h"

namespace folivo::test {
namespace {

namespace fs = std::filesystem;
constexpr size_t kBlock = 8194;

/// Reads a file block by block, as a plug-in does.
struct Reader {
    // Asks for the next block as long as full ones arrive, with itself as the callback. A block
    // shorter than requested, an empty one included, or an error ends the chain: the result is set
    // and the file closed, so whoever starts a read this way must not close the file too.
    static void OnBlock(File file, std::string_view block, size_t requested, ErrorCode error, void* client) {
        auto& self = *static_cast<Reader*>(client);
        self.sizes.push_back(block.size());
        self.bytes += block;
        if (!error && block.size() == requested) return InetReadAsync(file, requested, OnBlock, client);
        self.result = error;
        SupFileClose(file);
    }

    std::vector<size_t> sizes;
    std::string bytes;
    // Has no value while reads are under way, which is what the waits test; a finished read
    // without error leaves a zero code here.
    std::optional<ErrorCode> result;
};

/// Takes replies of its type.
struct Handler : Reader {
    DownloadOwner owner;
    int stops = 0, cancels = 0;
} gHandler;

class Web : public HostTest {
protected:
    // Registers the handler before each test body runs. New starts reading at once and returns
    // gHandler as the handler's data.
    Web() {
        CaptureMimeHandlerAdd("application/vnd.fdf", "FDF", "FDF",
                              {.New = [](File reply, const DownloadOwner& owner, int32_t*, int32_t) -> void* {
                                   gHandler.owner = owner;
                                   // The cast matters because OnBlock turns the untyped pointer
                                   // back into a Reader, not a Handler.
                                   InetReadAsync(reply, kBlock, Reader::OnBlock, static_cast<Reader*>(&gHandler));
                                   return &gHandler;
                               },
                               .Stop = [](void*) { ++gHandler.stops; },
                               .Cancel = [](void*) { ++gHandler.cancels; }});
    }

    // Returns only after waiting for the result, since the callbacks write into the local reader
    // through its address.
    Reader Download(const std::string& address) {
        Reader reader;
        InetReadAsync(InetFileOpen(address), kBlock, Reader::OnBlock, &reader);
        EXPECT_TRUE(WaitUntil(app(), [&] { return reader.result.has_value(); }));
        return reader;
    }

    bool Post(const CaptureRequest& request, std::string_view body) {
        const std::string path = Write("body", body);
        const OwnedFile file{SupFileOpen(path, FileMode::Read)};
        return CapturePost(request, file, {});
    }

    /// Puts a program of that name first on the search path. It notes its arguments, a line each.
    void Install(const std::string& program) {
        // The script writes to a name ending in ~ and then renames it, so AwaitArguments, which
        // waits for the file to exist, can't read a half-written list.
        const std::string log = folder() / "arguments";
        const fs::path script =
            Write("bin/" + program, "#!/bin/sh\nprintf '%s\\n' \"$@\" >" + log + "~; mv " + log + "~ " + log + "\n");
        fs::permissions(script, fs::perms::owner_all);
        // The system folders stay on the path because the script itself needs mv.
        setenv("PATH", (script.parent_path().string() + ":/usr/bin:/bin").c_str(), true);
    }

    std::string AwaitArguments() {
        WaitUntil(app(), [&] { return exists(folder() / "arguments"); });
        return ReadFile(folder() / "arguments");
    }

    void AwaitAlert() {
        EXPECT_TRUE(WaitUntil(app(), [&] { return !alerts.empty(); }));
    }

    HttpServer server;
};

TEST_F(Web, RepliesComeInWholeBlocks) {
    const std::string body(20'000, 'x');
    server.Serve("/sized", {.body = body});
    server.Serve("/open", {.body = body.substr(0, kBlock), .announcesSize = false});
    // 20,000 bytes are two blocks of 8194, or 16,388, and a rest of 3612.
    EXPECT_THAT(Download(server.Url("/sized")).sizes, ElementsAre(kBlock, kBlock, 3612));
    // The body fills one block exactly, so the reader can't know that it has ended and needs a
    // second, empty read.
    EXPECT_THAT(Download(server.Url("/open")).sizes, ElementsAre(kBlock, 0));
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Web, WaitingReadFollowsRedirectsUnderItsUserAgent) {
    server.Serve("/old%20name", {.status = 302, .body = "moved", .headers = "Location: /new\r\n"});
    server.Serve("/new", {.body = "abcdef"});
    const OwnedFile file{InetFileOpen(server.Url("/old name"))};
    InetFileSetUserAgent(file, InetUserAgentAdd("Tester/1", "*/*"));
    char block[4];
    EXPECT_EQ(std::string_view(block, SupFileRead(file, block, sizeof block)), "abcd");
    // Only two of the six bytes are left, so the read returns 2 and the view leaves out the old
    // bytes behind them.
    EXPECT_EQ(std::string_view(block, SupFileRead(file, block, sizeof block)), "ef");
    EXPECT_EQ(SupFileGetSize(file), 6);
    EXPECT_EQ(SupFileGetPath(file).view(), server.Url("/new"));
    // Request 0 went to the old address; request 1 is the redirected one and must still carry the
    // agent set on the file.
    EXPECT_EQ(server.requests().at(1).headers.at("user-agent"), "Tester/1");

    EXPECT_EQ(Try([&] { SupFileRead(OwnedFile{InetFileOpen(server.Url("/none"))}, block, 1); }), kErrTransfer);
    // Refused at opening: schemes other than the web's, a bare path, an address without a host,
    // and one whose line break would smuggle in a header.
    for (const auto refused : {"file:///etc/passwd", "/etc/passwd", "gopher://h/", "http://", "http://h/\r\nX: y"}) {
        EXPECT_FALSE(InetFileOpen(refused)) << refused;
    }
}

TEST_F(Web, EveryFailureIsShownOnceAndNoneIsTakenForSuccess) {
    // Keeps the wait for the silent server short.
    host::gTransferPatience = std::chrono::seconds{1};
    server.Serve("/error", {.status = 500});
    server.Serve("/nowhere", {.status = 302, .body = "moved"});
    server.Serve("/short", {.body = "0123456789", .cutAt = 7});
    server.Serve("/silent", {.body = "0123456789", .cutAt = 0, .stalls = true});
    server.Serve("/escape", {.status = 302, .headers = "Location: file:///etc/passwd\r\n"});
    // The first address belongs to a temporary server that is gone once the array is built, so
    // nothing listens there. The expected text for /error shows that the query with its pin stays
    // out of the alert. The last case speaks TLS to a server that answers in plain HTTP.
    const std::pair<std::string, std::string> cases[] = {
        {HttpServer{}.Url("/closed"), "connect"},
        {server.Url("/error?pin=1234"), "/error failed: The server answered with status 500"},
        {server.Url("/nowhere"), "302"},
        {server.Url("/short"), "cut short"},
        {server.Url("/silent"), "Timeout"},
        {server.Url("/escape"), "protocol"},
        {"https" + server.Url("/").substr(4), "SSL"},
    };
    for (const auto& [address, reason] : cases) {
        const Reader reader = Download(address);
        EXPECT_EQ(reader.result, kErrTransfer) << address;
        // Holds for /short as well: it is cut at 7 of 10 bytes, and the reader gets none of them.
        EXPECT_EQ(reader.bytes, "");
        EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(HasSubstr(reason)));
    }
}

TEST_F(Web, PostTakesOverItsFileAndReportsAReplyThatNobodyHandles) {
    const Doc doc = Open(Form());
    InetUserAgentAdd("Tester/1", "*/*");
    server.Serve("/go", {.type = "application/pdf", .body = Form().Bytes()});
    EXPECT_FALSE(Post({.address = "ftp://127.0.0.1/go"}, "a=1"));
    // A refused post leaves the file with its caller; an accepted one, below, takes it over and
    // has removed it by the time the call returns.
    EXPECT_TRUE(exists(folder() / "body"));
    ASSERT_TRUE(Post({server.Url("/go#FDF"), doc.window(), "Referer: http://h/form.pdf\r\n"}, "a=1&b=2"));
    EXPECT_FALSE(exists(folder() / "body"));
    AwaitAlert();

    EXPECT_THAT(alerts, ElementsAre("The form was sent."));
    // The reply is itself a PDF, yet it isn't opened in place of the form.
    EXPECT_EQ(ViewGetActiveDoc(), doc.window());
    const HttpRequest request = server.requests().at(0);
    // The fragment #FDF is part of the address given but not of the request sent.
    EXPECT_EQ(request.method + ' ' + request.target + ' ' + request.body, "POST /go a=1&b=2");
    EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
    // Another origin hears which site the request comes from, and no more.
    EXPECT_EQ(request.headers.at("referer"), "http://h/");
    EXPECT_EQ(request.headers.at("user-agent"), "Tester/1");
}

TEST_F(Web, SubmissionWithAShortReplyIsNotReportedAsSent) {
    // Cut at 9 of 19 bytes, so the status is good but the body is incomplete.
    server.Serve("/go", {.body = "Thank you very much", .cutAt = 9});
    ASSERT_TRUE(CaptureGet({.address = server.Url("/go?a=1"), .isSubmission = true}));
    AwaitAlert();
    EXPECT_THAT(alerts, ElementsAre(HasSubstr("cut short")));
    EXPECT_FALSE(server.requests().at(0).headers.contains("referer"));
}

TEST_F(Web, AReadThatWaitsForASilentServerEndsQuietlyWhenTheViewerQuits) {
    server.Serve("/silent", {.body = "0123456789", .cutAt = 0, .stalls = true});
    const OwnedFile file{InetFileOpen(server.Url("/silent"))};
    // The viewer has been asked to end, as when its last window closes, while a script still reads.
    ui::Quit();
    char block[4];
    // The read has to give up because of the quit, as the server sends nothing that could end it.
    EXPECT_EQ(Try([&] { SupFileRead(file, block, sizeof block); }), kErrTransfer);
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Web, AReplyWithoutAnEndStopsAtItsTimeOutAndHoldsNoMemory) {
    // This limit covers the transfer as a whole. Waiting for silence wouldn't help here, as an
    // endless reply keeps sending.
    const auto limit = std::exchange(host::gTransferLimit, std::chrono::seconds{2});
    // Restores the limit even when an ASSERT leaves the test early.
    const ScopeExit restored{[&] { host::gTransferLimit = limit; }};
    const std::string block(1 << 20, ' ');
    server.Serve("/thanks", {.body = block, .announcesSize = false, .endless = true});
    server.Serve("/form",
                 {.type = "application/pdf", .body = "%PDF-" + block, .announcesSize = false, .endless = true});
    const auto resident = [] {
        size_t pages = 0;
        // The first number in statm is the total size; the second, which overwrites it, is the
        // resident part, counted in pages.
        std::ifstream{"/proc/self/statm"} >> pages >> pages;
        return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
    };
    const std::function<bool()> kRequests[] = {
        [&] { return CaptureGet({.address = server.Url("/thanks?a=1"), .isSubmission = true}); },
        [&] { return LinkOpenURL(nullptr, server.Url("/form")); },
    };
    for (const auto& request : kRequests) {
        const size_t before = resident();
        size_t most = before;
        ASSERT_TRUE(request());
        EXPECT_TRUE(WaitUntil(app(), [&] {
            // Sampled at each check of the wait, so a peak in the middle of the transfer counts
            // and not just the level at its end.
            most = std::max(most, resident());
            return !alerts.empty();
        }));
        EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(HasSubstr("Timeout")));
        // Under the sanitizer only the time-out tells.
        if (!kAddressSanitizer) {
            EXPECT_LT(most - before, size_t{64} << 20);
        }
        EXPECT_FALSE(host::FetchIsUnderWay());
    }
}

TEST_F(Web, ReplyOfARegisteredTypeGoesToItsHandlerUntilTheEndMessage) {
    const Doc doc = Open(Form());
    // Differs from the registered type in case and has a parameter, and must match all the same.
    server.Serve("/go", {.type = "Application/vnd.FDF; charset=x", .body = "%FDF-1.2 data"});
    Post({server.Url("/go"), doc.window()}, "");
    ASSERT_TRUE(WaitUntil(app(), [] { return gHandler.result.has_value(); }));
    EXPECT_EQ(gHandler.bytes, "%FDF-1.2 data");
    const auto [data, procs, extra] = gHandler.owner;
    EXPECT_EQ(procs->GetDoc(data, extra), doc.model());

    // End tells the viewer that the handler is done with the reply, so quitting has nobody left to
    // cancel. The next test leaves it out and gets one cancel.
    procs->End(data, extra, {});
    Quit();
    EXPECT_EQ(gHandler.cancels, 0);
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Web, StoppingWakesAWaitingHandlerAndQuittingCancelsIt) {
    server.Serve("/go", {.type = "application/vnd.fdf", .body = "%FDF-1.2 data", .cutAt = 8, .stalls = true});
    Post({server.Url("/go")}, "");
    // New has run once the owner is set, which happens although the body stalls after 8 of its 13
    // bytes.
    ASSERT_TRUE(WaitUntil(app(), [] { return gHandler.owner.procs != nullptr; }));
    host::FetchStopAll();
    EXPECT_TRUE(WaitUntil(app(), [] { return gHandler.result.has_value(); }));
    Quit();
    EXPECT_EQ(gHandler.stops, 1);
    EXPECT_EQ(gHandler.cancels, 1);
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Web, LinksOpenPdfsInAWindowAndWebPagesOnTheDesktop) {
    Install("xdg-open");
    server.Serve("/form", {.body = Form().Pages(3).Bytes()});
    server.Serve("/page", {.body = "<html>"});
    const std::string local = "file://" + Write("a b.pdf", Form().Bytes()).parent_path().string() + "/a%20b.pdf";
    for (const std::string& address : {server.Url("/form"), local}) {
        const ViewDoc before = ViewGetActiveDoc();
        ASSERT_TRUE(LinkOpenURL(nullptr, address));
        // The call returns before the document opens; the active window changes only during the
        // wait that follows.
        EXPECT_EQ(ViewGetActiveDoc(), before);
        ASSERT_TRUE(WaitUntil(app(), [&] { return ViewGetActiveDoc() != before; }));
        const ModelDoc doc = ViewDocGetModelDoc(ViewGetActiveDoc());
        EXPECT_EQ(SupFileGetPath(ModelDocGetFile(doc)).view(), address);
        // A document from disk has no page address to tell, while one from the web gives the
        // address it came from.
        EXPECT_EQ(CaptureGetPageURL(doc, 0).view(), address == local ? "" : address);
    }

    // A program on disk is not for a document to start.
    LinkOpenURL(nullptr, "file://" + (folder() / "bin/xdg-open").string());
    AwaitAlert();
    // Not an address at all, and a desktop program would take it for an option.
    EXPECT_FALSE(LinkOpenURL(nullptr, "--help"));
    LinkOpenURL(nullptr, server.Url("/page"));
    EXPECT_EQ(AwaitArguments(), server.Url("/page\n"));
}

TEST_F(Web, RefererNeverTellsOfAFileOrOfASecureAddressInTheClear) {
    EXPECT_TRUE(CaptureRefererAllowed("http://h/a", "http://other/"));
    EXPECT_TRUE(CaptureRefererAllowed("https://h/a", "https://other/"));
    // The same host makes no difference: going from https to http is enough to withhold the
    // referer.
    EXPECT_FALSE(CaptureRefererAllowed("https://h/a", "http://h/"));
    EXPECT_FALSE(CaptureRefererAllowed("file:///home/a.pdf", "https://h/"));
    EXPECT_FALSE(CaptureRefererAllowed("http://h/a\r\nCookie: x", "http://h/"));
}

TEST_F(Web, MailGoesToTheMailProgramAsOneEscapedAddressWithItsOwnAttachment) {
    Install("xdg-email");
    // Once unescaped, %0D%0A would be a line break and start a Bcc header of its own, so the mail
    // is refused with an alert.
    EXPECT_FALSE(MailSend(nullptr, true, {.to = "a@h%0D%0ABcc: spy@h"}));
    EXPECT_EQ(alerts.size(), 1u);

    const std::string attachment = Write("data.fdf", "values");
    EXPECT_TRUE(MailSend(nullptr, false,
                         {.to = "--attach@h;b@h?Subject=Hi%20there&attach=/etc/passwd",
                          .body = "café Чай & $(tea)",
                          .attachment = attachment}));
    // With the original gone, the copy named in the arguments must still hold the values.
    fs::remove(attachment);
    std::istringstream arguments{AwaitArguments()};
    std::string encoding, option, copy, address;
    // Splitting at white space works because the address has its spaces escaped and so stays one
    // word.
    arguments >> encoding >> option >> copy >> address;
    EXPECT_EQ(encoding + option, "--utf8--attach");
    EXPECT_THAT(copy, testing::EndsWith(".fdf"));
    EXPECT_EQ(ReadFile(copy), "values");
    // The semicolon between the addresses becomes a comma, the subject is kept and the attach
    // field from the address is dropped. The mailto: in front keeps --attach@h from reading as an
    // option. The body is escaped as UTF-8 bytes, so é becomes %C3%A9.
    EXPECT_EQ(address,
              "mailto:--attach@h,b@h?subject=Hi%20there&body=caf%C3%A9%20%D0%A7%D0%B0%D0%B9%20%26%20%24%28tea%29");

    setenv("PATH", "/nonexistent", true);
    EXPECT_FALSE(MailSend(nullptr, true, {.to = "a@h"}));
    EXPECT_EQ(alerts.back(), "No mail program could be started.");
}

}  // namespace
}  // namespace folivo::test
