// The pages and icons that an FDF takes from templates, and the files that it names for them.
#include "platform/ui/stand_in.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/action_rename.h"
#include "plugin/exchange/fdf/fetch.h"
#include "plugin/exchange/fdf/template_pages.h"
#include "plugin/script/layer.h"
#include "tests/plugin/exchange/fdf/fdf_fixture.h"
#include "tests/support/browser.h"
#include "tests/support/http_server.h"

namespace folivo::test {
namespace {

using namespace forms;

/// Page 0 is the template "order" and page 1 the template "stamp".
Form Templates() {
    // The name tree under Pages gives the two pages their template names. The script twice is
    // there to show whether document scripts come along with a template. The button's reset action
    // lists qty two times, which shows that renaming changes only the first match.
    return Form()
        .Pages(2)
        .PageContent(1, "1 0 0 rg 0 0 50 50 re f")
        .Text("qty", {.defaultValue = "0", .page = 0})
        .Button("clear", {.page = 0, .widgetEntries = "/MK<</TP 1>>/A<</S/ResetForm/Fields[(qty)(qty)]>>"})
        .Text("date", {.page = 1, .widgets = 2})
        .CatalogEntries("/Names<</JavaScript<</Names[(library)1 0 R]>>/Pages<</Names[(order)200 0 R(stamp)201 0 R]>>>>")
        .Object(1, ScriptAction("function twice(n) { return 2 * n }"));
}

// One template of a page, with its name and file inside TRef and the other entries beside it.
// Use("order", Fill("qty", "3")) gives <</TRef<</Name(order)>>/Fields[<</T(qty)/V(3)>>]>>. The
// name goes between the parentheses as raw bytes, so it must not hold anything that needs escaping
// there.
std::string Use(const std::string& name, const std::string& entries = "", const std::string& file = "") {
    return "<</TRef<</Name(" + name + ")" + (file.empty() ? "" : "/F(" + file + ")") + ">>" + entries + ">>";
}
// One new page, on which the listed templates are laid over one another in their order.
std::string Page(const std::string& templates) { return "<</Templates[" + templates + "]>>"; }
std::string Fill(const std::string& field, const std::string& value) {
    return "/Fields[<</T(" + field + ")/V(" + value + ")>>]";
}

class FdfPages : public FdfTest {
protected:
    /// Imports them as the menu item does, and answers the front document.
    Doc ImportPages(const std::string& pages) {
        ui::Unattended().file = [&](const ui::FileChooser&) {
            // The outer Fields stand beside Pages to show that they are not used once pages are
            // asked for, so no document may end up with the value "ignored".
            return Write("pages.fdf", FdfFile("/Pages[" + pages + "]" + Fill("qty", "ignored")));
        };
        app().Execute("FoliForm:ImportFDF");
        // If the import made no document, the front one is still the original, and tests compare
        // windows to tell the two apart.
        return {*this, ViewGetActiveDoc()};
    }
};

TEST_F(FdfPages, EachPageGetsFieldsOfItsOwnInANewWindow) {
    const Doc original = Open(Templates());
    Doc made = ImportPages(Page(Use("order", Fill("qty", "3"))) + Page(Use("order", Fill("qty", "4"))));
    ASSERT_NE(made.window(), original.window());
    EXPECT_EQ(ModelDocGetPageCount(made.model()), 2);
    // A new name is made of the number of the page, the name of the template, its place within
    // that page, and the old field name. So qty of the second page becomes P1.order_0.qty. The
    // push button keeps its name and stands on both pages as one field.
    EXPECT_THAT(made.FieldNames(), ElementsAre("P0.order_0.qty", "P1.order_0.qty", "clear"));
    // The reset action of the second page must name the field of that page, or the button would
    // clear nothing there. Only the first of its two equal names is changed.
    EXPECT_EQ(Syntax(made.Page(1), "Annots/1/A/Fields"), "[(P1.order_0.qty) (qty)]");
    EXPECT_EQ(original.Value("qty"), "");
    EXPECT_EQ(ModelDocGetPageCount(original.model()), 2);
    EXPECT_THAT(alerts, IsEmpty());

    // Saving and opening again shows that the pages, names and values are in the file and not just
    // in the open document.
    const Doc saved = OpenFile(made.Save("made.pdf"));
    EXPECT_EQ(saved.Value("P0.order_0.qty"), "3");
    EXPECT_THAT(saved.Appearance("P1.order_0.qty"), HasSubstr("(4) Tj"));
}

TEST_F(FdfPages, ATemplateIsFoundAndNamedByEveryCharacterOfItsName) {
    // The name is UTF-16 and has a zero byte in it, so its length of 10 has to be given. Code that
    // treats it as a C string would stop after four bytes and would neither find the template nor
    // give its fields the full name.
    const std::string name{"\xFE\xFF\x01\x41\x00\xF3\x00\x64\x01\x7A", 10};
    Open(Form().Text("qty").CatalogEntries("/Names<</Pages<</Names[(" + name + ")200 0 R]>>>>"));
    const Doc made = ImportPages(Page(Use(name, Fill("qty", "3"))));
    EXPECT_EQ(made.Eval("event.value = [numFields, getNthFieldName(0), getField('P0.Łódź_0.qty').value]"),
              "1,P0.Łódź_0.qty,3");
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(FdfPages, AskingForNoPageMakesNoDocument) {
    const Doc original = Open(Templates());
    // Both an empty list of pages and a page without templates ask for nothing, and the original
    // must stay in front without an alert.
    for (const std::string& pages : {std::string{}, Page("")}) {
        EXPECT_EQ(ImportPages(pages).window(), original.window());
    }
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(FdfPages, LaterTemplatesOverlayThePageAndRenameOnlyTheirOwnWidgets) {
    Open(Templates());
    // Rename is on unless it is false, so only the widgets of stamp get the prefix, with 1 for the
    // second template of the page. The fields given with stamp reach only the widgets that stamp
    // brought, which is why the 9 for qty is dropped and the 3 stays.
    const Doc made = ImportPages(Page(Use("order", "/Rename false" + Fill("qty", "3")) +
                                      Use("stamp", "/Fields[<</T(date)/V(today)>> <</T(qty)/V(9)>>]")));
    EXPECT_EQ(ModelDocGetPageCount(made.model()), 1);
    EXPECT_THAT(made.FieldNames(), ElementsAre("P0.stamp_1.date", "clear", "qty"));
    EXPECT_EQ(made.Value("qty"), "3");
    for (const int widget : {0, 1}) EXPECT_THAT(made.Appearance("P0.stamp_1.date", widget), HasSubstr("(today) Tj"));
}

TEST_F(FdfPages, TemplateFromAFileBringsItsScriptsAndNeedsNoOpenDocument) {
    const std::string file = Write("shelf/templates.pdf", Templates().Bytes());
    // No document is open, so page, field and script can only come from the file. The script twice
    // turns the 3 into 6.
    const Doc made = ImportPages(Page(Use("order", Fill("qty", "3"), file)));
    ASSERT_TRUE(made.window());
    EXPECT_EQ(made.Eval("event.value = twice(getField('P0.order_0.qty').value)"), "6");
}

TEST_F(FdfPages, CanBeAddedToTheGivenDocumentWhichKeepsThemAfterAFailure) {
    Doc doc = Open(Templates());
    const std::string good = Page(Use("order", Fill("qty", "3")));
    // With true the pages go into the given document, which is also the answer. The second page
    // names an unknown template and cannot be made, but the first one stays, which gives three
    // pages. Its prefix is P0 although it is the third page of the document, since the number
    // counts the pages of the FDF.
    EXPECT_EQ(FDFSpawnTemplatesEntry(doc.model(), Fdf("/Pages[" + good + Page(Use("unknown")) + "]"), true),
              doc.model());
    doc = doc.Reopen();
    EXPECT_EQ(ModelDocGetPageCount(doc.model()), 3);
    EXPECT_EQ(doc.Value("P0.order_0.qty") + ',' + doc.Value("qty"), "3,");
}

TEST_F(FdfPages, BadRequestsLeaveNoWindowAndScriptsOn) {
    const Doc doc = Open(Templates());
    // A good page goes before each bad one, so the work has already begun when the request fails,
    // and nothing of it may stay open. An unknown template is the one case that raises no error,
    // but it leaves no window either.
    const std::pair<std::string, std::optional<ErrorCode>> kCases[] = {
        {"7", CodeOf(FdfError::InvalidFdf)},
        {Page("<</TRef<</Name/order>> >>"), CodeOf(FdfError::InvalidFdf)},
        {Page(Use("order", "/Fields 1")), CodeOf(FdfError::InvalidFdf)},
        {Page(Use("order", "", "missing.pdf")), kErrNoSourceDoc},
        {Page(Use("unknown")), std::nullopt},
    };
    for (const auto& [page, error] : kCases) {
        const std::string path = Write("bad.fdf", FdfFile("/Pages[" + Page(Use("order")) + page + "]"));
        EXPECT_EQ(Try([&] { FDFOpenAndImport(doc.window(), doc.model(), path); }), error) << page;
        EXPECT_THAT(ViewListDocs(), ElementsAre(doc.window()));
        // Scripts must be on again whichever way the import ended, or the document that is still
        // open would stop running its own.
        EXPECT_TRUE(JSIsEnabled());
    }
}

TEST_F(FdfPages, IconComesFromANamedPageHereOrInAnotherFile) {
    // This page is listed under Templates and not under Pages, and both trees are searched for the
    // name.
    Write("icons.pdf", Form()
                           .Object(1, "<</Type/Template/MediaBox[0 0 9 9]/Contents 2 0 R>>")
                           .Stream(2, "", "0 1 0 rg")
                           .CatalogEntries("/Names<</Templates<</Names[(stamp)1 0 R]>>>>")
                           .Bytes());
    const Doc doc = Open(Templates());
    // The cases build on each other, as they all set the icon of the same button. The second finds
    // no such page and leaves the green icon of the first. The third cannot open its file and
    // falls back to the page stamp of the document itself, whose content is red.
    const std::pair<std::string, std::string> kCases[] = {
        {"/Name(stamp)/F(icons.pdf)", "0 1 0 rg"},
        {"/Name(unknown)", "0 1 0 rg"},
        {"/Name(stamp)/F(missing.pdf)", "1 0 0 rg"},
    };
    for (const auto& [reference, content] : kCases) {
        Import(doc, "<</T(clear)/APRef<</N<<" + reference + ">> >> >>");
        EXPECT_THAT(Data(At(doc.Dict("clear"), "MK/I")), HasSubstr(content)) << reference;
    }
}

TEST_F(FdfPages, RenamingFollowsACyclicChainOnce) {
    // Action 1 leads to action 2 and that one back to action 1. A second visit to action 2 would
    // rename the next (a) in its list too, so the single change there shows that it was visited
    // once. The T of a GoTo action names no field and must stay.
    const Doc doc = Open(Form()
                             .Object(1, "<</S/Hide/T(a)/Next[2 0 R <</S/GoTo/T(a)>>]>>")
                             .Object(2, "<</S/SetState/T[(b)(a)(a)]/Next 1 0 R>>")
                             .Button("go", {.widgetEntries = "/AA<</X 1 0 R>>"}));
    ActionsRenameFields(std::vector{doc.Dict("go")}, "a", "p.a");
    const ObjHandle action = At(doc.Dict("go"), "AA/X");
    EXPECT_EQ(Syntax(action, "T") + Syntax(action, "Next/0/T") + Syntax(action, "Next/1/T"), "(p.a)[(b) (p.a) (a)](a)");
}

/// Fetching for an FDF that may have come through a download, whose owner notes what it hears.
class FdfFetch : public FdfTest {
protected:
    /// What one import fetched, until the end of the statement.
    struct Fetched {
        // Keeps the fetched files, and with them the document below, for as long as the result
        // lives.
        std::unique_ptr<FetchedDocs> files;
        ModelDoc doc;
        bool fromWeb;
    };
    Fetched Fetch(ModelDoc source, const std::string& name) {
        // Each call makes a new set of fetched files, just as each import does, so two calls for
        // the same name share nothing.
        auto files = std::make_unique<FetchedDocs>(source, fdf);
        const FetchedDoc fetched = files->Fetch(Parse(Literal(name)));
        return {std::move(files), fetched.doc, fetched.fromWeb};
    }

    void ArriveThroughDownload() {
        // It has to be static because reply keeps a pointer to it after this function returns. The
        // callback captures nothing and gets to the test through data.
        static constexpr FdfDownloadOwnerProcs kProcs{
            .Status = [](void* data, void*, const DownloadStatusMessage& message) {
                auto& test = *static_cast<FdfFetch*>(data);
                test.heard += std::to_string(static_cast<int>(message.status));
                // Cancelling works by changing the state in reply itself, which is the entry that
                // was added to the list, so it also holds for later fetches by the same FDF.
                if (test.cancelsAtFirstBlock && message.blockSize > 0) test.reply.state = DownloadStatus::Cancelled;
            }};
        reply = {.address = server.Url("/d/reply"), .owner = {.data = this, .procs = &kProcs}};
        FdfDownloadListAdd(fdf, reply);
    }

    HttpServer server;
    /// Between two and three blocks long.
    const std::string pdf = Form().PageContent(0, std::string(2 * kDownloadBlockSize, ' ')).Bytes();
    const ObjDoc fdf = Fdf("").release();
    DownloadSource reply;
    std::string heard;
    bool cancelsAtFirstBlock = false;
};

TEST_F(FdfFetch, RelativeNameIsReadFromTheBaseToItsEndAndKeptUntilQuitting) {
    // Without an announced size the end of the file shows only when the connection closes. The
    // comparison with pdf below proves that no part is missing.
    server.Serve("/d/t.pdf", {.body = pdf, .announcesSize = false});
    const Doc doc = Open(Form().CatalogEntries("/URI<</Base(" + server.Url("/d/") + ")>>"));
    {
        const Fetched fetched = Fetch(doc.model(), "t.pdf");
        EXPECT_TRUE(fetched.doc && fetched.fromWeb);
    }
    EXPECT_EQ(server.requests().at(0).headers.at("user-agent"), "Mozilla/3.0 (compatible; Folivo Forms)");
    EXPECT_EQ(ReadFile(TemporaryFiles().at(0)), pdf);
    Quit();
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(FdfFetch, AnAddressMayGiveItsSchemeInCapitals) {
    server.Serve("/d/t.pdf", {.body = pdf});
    // Schemes are compared without regard to case. The capitals are tried in the base that
    // completes a relative name and in a full address, and both must count as coming from the web.
    const auto inCapitals = [](std::string address) { return address.replace(0, 4, "HTTP"); };
    const Doc doc = Open(Form().CatalogEntries("/URI<</Base(" + inCapitals(server.Url("/d/")) + ")>>"));
    for (const std::string& name : {std::string{"t.pdf"}, inCapitals(server.Url("/d/t.pdf"))}) {
        const Fetched fetched = Fetch(doc.model(), name);
        EXPECT_TRUE(fetched.doc && fetched.fromWeb) << name;
    }
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(FdfFetch, AFileThatFacesAndTemplatesNameIsFetchedOnceForEachImport) {
    server.Serve("/d/t.pdf", {.body = Templates().Bytes()});
    const Doc doc = Open(Templates().CatalogEntries("/URI<</Base(" + server.Url("/d/") + ")>>"));
    const std::string face = "<</Name(stamp)/F(t.pdf)>>";
    // Three faces name the same file, yet the first import makes one request. The second import
    // makes another, as nothing fetched is shared between imports.
    for (const size_t requests : {1, 2}) {
        Import(doc, "<</T(clear)/APRef<</N" + face + "/D" + face + "/R" + face + ">> >>");
        EXPECT_EQ(server.requests().size(), requests);
        EXPECT_THAT(Data(At(doc.Dict("clear"), "MK/IX")), HasSubstr("1 0 0 rg"));
    }
    const std::string pages =
        Page(Use("order", "", "t.pdf") + Use("stamp", "", "t.pdf")) + Page(Use("order", "", "t.pdf"));
    // With false the pages go into a new document without a window, which the caller has to close.
    // Three templates from the same file add just one request to the two before.
    const OwnedModelDoc made{FDFSpawnTemplatesEntry(doc.model(), Fdf("/Pages[" + pages + "]"), false)};
    EXPECT_EQ(ModelDocGetPageCount(made), 2);
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(FdfFetch, OwnerHearsOfEachBlockAndOfTheEnd) {
    server.Serve("/d/t.pdf", {.body = pdf});
    server.Serve("/d/short.pdf", {.body = pdf, .cutAt = 100});
    ArriveThroughDownload();

    EXPECT_FALSE(Fetch({}, "short.pdf").doc);
    // The file breaks off after 100 bytes. How many blocks are reported before that is left open,
    // but the last status must be 5, and no partial file may stay behind.
    EXPECT_THAT(std::exchange(heard, ""), testing::EndsWith("5"));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
    EXPECT_TRUE(Fetch({}, "t.pdf").doc);
    // One 0 for the start, a 1 for each of the three blocks, and a 3 for the end. The last of the
    // blocks is only partly filled.
    EXPECT_EQ(std::exchange(heard, ""), "01113");

    cancelsAtFirstBlock = true;
    // The first fetch stops after its first block and adds "01". The second finds the download
    // cancelled already and reports nothing, so the notes do not grow.
    EXPECT_FALSE(Fetch({}, "t.pdf").doc);
    EXPECT_FALSE(Fetch({}, "t.pdf").doc);
    EXPECT_EQ(heard, "01");
}

TEST_F(FdfFetch, OnlyALocalFdfGetsAtLocalFiles) {
    const std::string path = Write("my secret.pdf", pdf);
    // The same file by its full path, by a relative name, and as a file address with the space
    // escaped and the scheme in either case.
    const std::string names[] = {path, "my secret.pdf", "file://" + (folder() / "my%20secret.pdf").native(),
                                 "FILE://" + (folder() / "my%20secret.pdf").native()};
    const Doc local = Open(Form());
    Browser browser{*this};
    const Doc shown = browser.Show(Write("web.pdf", Form().Bytes()), server.Url("/web.pdf"));

    for (const std::string& name : names) EXPECT_TRUE(Fetch(local.model(), name).doc) << name;
    // Both documents are shown in the browser, one from the server and one from the disk. Being
    // shown there is enough to keep local files out of reach, wherever the document itself lies.
    for (const Doc& doc : {shown, Doc{*this, app().OpenInBrowser(Write("disk.pdf", Form().Bytes()))}}) {
        for (const std::string& name : names) EXPECT_FALSE(Fetch(doc.model(), name).doc) << name;
    }
    // This has to come last, because from here on the FDF counts as downloaded. Now even the local
    // document, for which the same names worked above, gets none of them.
    ArriveThroughDownload();
    for (const std::string& name : names) EXPECT_FALSE(Fetch(local.model(), name).doc) << name;
}

}  // namespace
}  // namespace folivo::test
