// The targets whose input comes over the network, or names what does: a server's reply, and an FDF file that is
// opened as the viewer's file and names the document that it fills in.
#include "fuzz/documents.h"
#include "fuzz/outside.h"
#include "host/siblings/fetch.h"
#include "sdk/viewer.h"

namespace folivo::fuzz {
namespace {

/// The address that every request of these targets goes to, which the stand-in answers (outside.h).
constexpr std::string_view kServer = "http://127.0.0.1/";

}  // namespace

/// Replies (ReplyOf) separated by NULs: the first to a link that the front document follows, handled by its media
/// type, the others to the requests that handling it makes (the form that form data names), in their order. Then the
/// first reply's body is handed over as a browser hands over what it received. The form has a template.
std::string NetworkReply(test::Viewer& viewer, std::string_view input) {
    std::vector<host::IncomingReply> replies;
    for (const std::string& part : PartsOf(input)) replies.push_back(ReplyOf(part));
    const host::IncomingReply reply = replies.empty() ? ReplyOf({}) : replies.front();
    SetReplies(std::move(replies));
    const test::Form form = test::Form()
                                .PageEntries(0, kSmallPage)
                                .Text("a", {.rect = "10 170 110 190"})
                                .CheckBox("box", {.rect = "120 170 140 190"})
                                .Object(50, "<</Type/Template/MediaBox[0 0 240 200]/Annots[51 0 R]>>")
                                .Object(51, "<</T(made)/FT/Tx/Subtype/Widget/Rect[10 10 90 30]>>")
                                .CatalogEntries("/Names<</Templates<</Names[(T) 50 0 R]>>>>");
    std::string report = WithForm(viewer, form, [&](test::Doc& doc) {
        std::string done = host::FetchAndShow(std::string{kServer} + "reply", doc.model()) ? "fetched\n" : "refused\n";
        // The stand-in answers at once, and the transfer ends within a few idle times.
        for (int round = 0; round < 20 && host::FetchIsUnderWay(); ++round) viewer.app().Wait(1);
        viewer.app().Settle();
        done += CloseOthers(viewer, doc.window());
        // A browser hands over the form data that it received under the name of the handler's kind, whatever the
        // server called it.
        done += viewer.app().DeliverData(doc.window(), "FDF", reply.body) ? "handled\n" : "not handled\n";
        done += CloseOthers(viewer, doc.window());
        return done + Values(doc);
    });
    CloseOthers(viewer, nullptr);
    SetReply({});
    CollectScriptGarbage();
    return report;
}

/// An FDF file, opened as the viewer's FILE. It may name "form.pdf" beside it, a form with a template, or the same on
/// the server, and fill in its fields and make pages from its template.
std::string OpenFdf(test::Viewer& viewer, std::string_view input) {
    static const std::string form = test::Form()
                                        .PageEntries(0, kSmallPage)
                                        .Text("t", {.rect = "10 170 110 190"})
                                        .CheckBox("box", {.rect = "120 170 140 190"})
                                        .Object(50, "<</Type/Template/MediaBox[0 0 240 200]/Annots[51 0 R]>>")
                                        .Object(51, "<</T(made)/FT/Tx/Subtype/Widget/Rect[10 10 90 30]>>")
                                        .CatalogEntries("/Names<</Templates<</Names[(T) 50 0 R]>>>>")
                                        .Bytes();
    static const std::filesystem::path beside = viewer.Write("form.pdf", form);
    (void)beside;
    const std::filesystem::path fdf = viewer.Write("open.fdf", input);
    SetReply(ReplyOf("200 application/pdf\n" + form));
    const RootKept root;
    std::string report;
    report += Raised(Try([&] {
        viewer.app().Open(fdf);
        for (int round = 0; round < 20 && host::FetchIsUnderWay(); ++round) viewer.app().Wait(1);
        viewer.app().Settle();
        if (const ViewDoc front = ViewGetActiveDoc()) {
            const test::Doc doc{viewer, front};
            report += std::to_string(ModelDocGetPageCount(doc.model())) + " pages\n" + Values(doc);
        }
    }));
    CloseOthers(viewer, nullptr);
    SetReply({});
    CollectScriptGarbage();
    return report;
}

}  // namespace folivo::fuzz
