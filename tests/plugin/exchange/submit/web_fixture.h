#pragma once

#include "sdk/mail.h"
#include "tests/plugin/script/script_fixture.h"
#include "tests/support/http_server.h"

namespace folivo::test {

constexpr auto kFdfType = "application/vnd.fdf";

/// A file whose FDF dictionary has these entries.
inline std::string Fdf(const std::string& entries) {
    return "%FDF-1.2\n1 0 obj\n<</FDF<<" + entries + ">>>>\nendobj\ntrailer\n<</Root 1 0 R>>\n%%EOF\n";
}

/// The entry of an FDF that gives the field "a" a value.
inline std::string SetsA(const std::string& value) { return "/Fields[<</T(a)/V(" + value + ")>>]"; }

/// A form whose page 1 is the template "order", with the fields "a" and "secret", which is not exported.
inline Form TemplateForm() {
    return Form()
        .Text("a", {.page = 1})
        .Text("secret", {.flags = FieldFlag::NoExport, .page = 1})
        .CatalogEntries("/Names<</Pages<</Names[(order)201 0 R]>>>>");
}

/// The entry of an FDF that spawns and fills that template.
inline std::string SpawnsOrder(const std::string& reference = "") {
    return "/Pages[<</Templates[<</TRef<</Name(order)" + reference +
           ">>/Rename false/Fields[<</T(a)/V(1)>><</T(secret)/V(2)>>]>>]>>]";
}

/// A viewer with a server to talk to.
class WebTest : public ScriptTest {
protected:
    struct Mail {
        std::string to, cc, bcc, subject, body, attachmentName, attachment;
    };

    /// Performs an action, given in PDF syntax as object 1 of `form`, with the mouse on no button.
    Doc Perform(Form form, const std::string& action) {
        const Doc doc = Open(form.Object(1, action).FormEntries("/TestAction 1 0 R"));
        ViewDocPerformAction(doc.window(), ActionOf(doc));
        return doc;
    }
    static Action ActionOf(const Doc& doc) { return ModelActionFromObj(At(doc.FormDict(), "TestAction")); }

    static std::string SubmitTo(const std::string& address, const std::string& entries = "") {
        return "<</S/SubmitForm/F<</FS/URL/F" + Literal(address) + ">>" + entries + ">>";
    }

    /// The request after those that were taken before.
    HttpRequest NextRequest() {
        EXPECT_TRUE(WaitUntil(app(), [&] { return server.requests().size() > taken_; }));
        return server.requests().size() > taken_ ? server.requests()[taken_++] : HttpRequest{};
    }

    std::string NextAlert() {
        WaitUntil(app(), [&] { return !alerts.empty(); });
        return alerts.empty() ? "(no alert)" : std::exchange(alerts, {}).front();
    }

    /// Waits for a window other than that of `doc` to come to the front.
    Doc NextWindow(const Doc& doc) {
        EXPECT_TRUE(WaitUntil(app(), [&] { return ViewGetActiveDoc() != doc.window(); })) << NextAlert();
        return {*this, ViewGetActiveDoc()};
    }

    /// From now on mail ends in `mails`.
    void CatchMail() {
        app();
        const auto keep = [](ViewDoc, bool, const MailMessage& mail) {
            using std::string;
            mails.push_back({string{mail.to}, string{mail.cc}, string{mail.bcc}, string{mail.subject},
                             string{mail.body}, string{mail.attachment}, ReadFile(mail.attachment)});
            return true;
        };
        SupTableSetEntry(MailTable::entries, MailSend.kSlot, reinterpret_cast<Proc>(+keep));
    }

    /// What the files in the host's private folder hold.
    static std::vector<std::string> TemporaryFiles() {
        const std::filesystem::path probe = SupPathNewTemporary().str();
        remove(probe);
        std::vector<std::string> files;
        for (const auto& file : std::filesystem::directory_iterator{probe.parent_path()})
            files.push_back(ReadFile(file));
        return files;
    }

    HttpServer server;
    static inline std::vector<Mail> mails;

private:
    size_t taken_ = 0;
};

}  // namespace folivo::test
