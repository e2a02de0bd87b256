// The SubmitForm, ResetForm and ImportData actions, and the script methods that do the same work.
#include "host/support/failure.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/exchange/submit/action_dicts.h"
#include "tests/plugin/exchange/submit/web_fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using testing::EndsWith;
using testing::StartsWith;

constexpr auto kNeedsBrowser = "You need to be running inside a web browser in order to submit this form";
constexpr auto kCannotSubmit = "Error opening URL to submit this form";

Form TwoFields() { return Form().Text("a", {.value = "1", .defaultValue = "x"}).Text("b", {.value = "2"}); }

class Submitting : public WebTest {
protected:
    Submitting() { server.Serve("/go", {.type = kFdfType}); }
};

TEST_F(Submitting, PostsHtmlData) {
    Perform(Form()
                .Text("name", {.value = "50%~"})
                .Text("A B", {.value = "x y"})
                .CheckBox("chk", {.value = "Yes"})
                .CheckBox("unchecked")
                .Text("memo", {.value = "1\r\n2\n3"})
                .Text("pw", {.value = "s", .flags = FieldFlag::Password}),
            SubmitTo(server.Url("/go"), "/Flags 4"));
    HttpRequest request = NextRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "name=50%25%7e&A+B=x+y&chk=Yes&memo=1%0d%0a2%0d%0a3&pw=s");
    EXPECT_EQ(request.headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(request.headers["referer"], "");
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(Submitting, HtmlDataNamesAFieldByItsJoinedName) {
    Perform(Form()
                .Object(2, "<</T<FEFF0061006400640072>/Kids[3 0 R]>>")
                .Object(3,
                        "<</Parent 2 0 R/T<FEFF0063006900740079>/V(here)/FT/Tx/Type/Annot/Subtype/Widget"
                        "/Rect[0 0 100 20]/F 4>>")
                .Fields("2 0 R")
                .Annots("3 0 R"),
            SubmitTo(server.Url("/go"), "/Flags 4/Fields[(addr.city)]"));
    EXPECT_EQ(NextRequest().body, "addr.city=here");
}

TEST_F(Submitting, ResolvesAgainstTheBaseAndImportsTheReply) {
    server.Serve("/d/go", {.type = kFdfType, .body = Fdf(SetsA("reply") + "/Status(Thanks)")});
    const Doc doc = Perform(TwoFields().CatalogEntries("/URI<</Base(" + server.Url("/d/") + ")>>"), SubmitTo("go"));
    HttpRequest request = NextRequest();
    EXPECT_EQ(request.target, "/d/go");
    EXPECT_THAT(request.body, StartsWith("%FDF-1.2"));
    EXPECT_EQ(request.headers["content-type"], kFdfType);
    EXPECT_EQ(request.headers["referer"], server.Url("/d/form.pdf"));
    EXPECT_EQ(request.headers["user-agent"], "Mozilla/3.0 (compatible; Folivo Forms)");
    EXPECT_EQ(NextAlert(), "Thanks");
    EXPECT_EQ(doc.Value("a"), "reply");
}

TEST_F(Submitting, FlagsChooseFieldsAndMethod) {
    const std::string longQuery = "?k=" + std::string(900, 'v');
    const struct {
        std::string query, entries, target, body;
    } cases[] = {
        {"", "/Flags 4/Fields[(b)]", "/go", "b=2"},
        {"", "/Flags 7/Fields[(a)(b)]", "/go", "empty="},
        {"", "/Flags 12/Fields[(a)(b)]", "/go?a=1&b=2", ""},
        {"?k=v#FDF", "/Flags 12/Fields[(a)]", "/go?k=v&a=1", ""},
        {longQuery, "/Flags 4/Fields[(a)]", "/go" + longQuery, "a=1"},
    };
    for (const auto& [query, entries, target, body] : cases) {
        Perform(TwoFields().Text("empty"), SubmitTo(server.Url("/go") + query, entries));
        const HttpRequest request = NextRequest();
        EXPECT_EQ(request.target, target) << entries;
        EXPECT_EQ(request.body, body) << entries;
    }
    Perform(TwoFields(), SubmitTo(server.Url("/go"), "/Flags 8"));
    EXPECT_THAT(NextRequest().target, testing::MatchesRegex("/go\\?%25FDF-1\\.2%0[aA][-%._~a-zA-Z0-9]*"));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(Submitting, NamesThePressedButton) {
    const struct {
        std::string flags, button, page, tail;
    } cases[] = {
        {"4", "", "", "a=1&go="},
        {"20", "", "", "a=1&go.x=8&go.y=3"},
        {"20", "/TM(Go)", "/PZ 2.0", "a=1&Go.x=16&Go.y=6"},
        {"20", "/TM( )", "/PZ 2", "a=1&x=8&y=3"},
        {"4", "/TM( )", "", "a=1"},
    };
    const auto press = [&](const std::string& flags, const std::string& button, const std::string& page) {
        const std::string entries = "/BS<</W 1>>/A" + SubmitTo(server.Url("/go"), "/Flags " + flags) + button;
        Doc doc =
            Open(Form().Text("a").Button("go", {.rect = "100 600 200 650", .entries = entries}).PageEntries(0, page));
        doc.Click("a").Keys("1");
        app().Click(doc.window(), {0, {110_fx, 645_fx}});
        return NextRequest().body;
    };
    for (const auto& [flags, button, page, tail] : cases) EXPECT_EQ(press(flags, button, page), tail) << button;
    EXPECT_THAT(press("0", "/TM(Go)", ""), HasSubstr("(go)"));
}

TEST_F(Submitting, SaysOnceWhyNothingWasSent) {
    CatchMail();
    const std::pair<std::string, std::string> cases[] = {{"gopher://h/x", kNeedsBrowser},
                                                         {"MAILTO:a@h", kNeedsBrowser},
                                                         {"relative", kCannotSubmit},
                                                         {"mailto:a@h\r\nBcc: b@h", kCannotSubmit}};
    for (const auto& [address, alert] : cases) {
        Perform(TwoFields(), SubmitTo(address));
        EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(alert)) << address;
    }
    Perform(Form().Text("a", {.flags = FieldFlag::Required}), SubmitTo(server.Url("/go")));
    EXPECT_THAT(std::exchange(alerts, {}), ElementsAre("The required field, \"a\", was found empty during export."));
    Perform(Form().Text("b", {.flags = FieldFlag::Required, .entries = "/TU<FEFF65E5672C>"}),
            SubmitTo(server.Url("/go")));
    EXPECT_THAT(alerts, ElementsAre("The required field, \"日本\", was found empty during export."));
    EXPECT_THAT(mails, IsEmpty());
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(Submitting, WithoutInternetOnlyMailGoes) {
    options.withoutTables = {"Palvane"};
    CatchMail();
    const Doc doc = Perform(TwoFields(), SubmitTo(server.Url("/go")));
    EXPECT_THAT(alerts, ElementsAre(kNeedsBrowser));
    ExpectErrors(doc, {{"submitForm('http://h/')", kNeedsBrowser}});

    Perform(TwoFields(), SubmitTo("mailto:orders@h"));
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].to, "orders@h");
    EXPECT_THAT(mails[0].attachmentName, EndsWith(".fdf"));
    EXPECT_THAT(mails[0].attachment, StartsWith("%FDF-1.2"));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(Submitting, MailThatNoProgramTakesFailsOnceAndLeavesNoCopy) {
    // As the desktop's own does where there is no mail program at all.
    const std::filesystem::path program =
        Write("bin/xdg-email", "#!/bin/sh\necho \"xdg-email: no method available\" >&2\nexit 3\n");
    permissions(program, std::filesystem::perms::owner_all);
    setenv("PATH", (program.parent_path().string() + ":/usr/bin:/bin").c_str(), true);
    constexpr auto kNoProgram = "No mail program could be started.";

    const Doc doc = Perform(TwoFields(), SubmitTo("mailto:orders@h"));
    EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(kNoProgram));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
    for (const std::string call : {"submitForm('mailto:a@h')", "mailForm(false, 'a@h')", "mailDoc(false, 'a@h')"}) {
        EXPECT_EQ(doc.Eval(call + "; event.value = 'sent'"), "(failed)") << call;
        EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(kNoProgram)) << call;
        EXPECT_THAT(TemporaryFiles(), IsEmpty()) << call;
    }
}

TEST_F(Submitting, AFailureAtAnyCallLeavesNoFileBehind) {
    CatchMail();
    const Doc doc = Perform(TwoFields(), SubmitTo("mailto:orders@h"));
    const Action action = ActionOf(doc);
    bool failed = true;
    for (int64_t n = 1; failed; ++n) {
        host::gCallFailure.Arm(n);
        BestEffort([&] { ViewDocPerformAction(doc.window(), action); });
        failed = !host::gCallFailure.IsArmed();
        host::gCallFailure.Arm(0);
        ASSERT_THAT(TemporaryFiles(), IsEmpty()) << n;
    }
    EXPECT_THAT(alerts, Not(IsEmpty()));
    EXPECT_THAT(mails.back().attachment, HasSubstr("(b)"));
}

using FormActions = WebTest;

TEST_F(FormActions, WithoutTheLinkTableNothingSubmits) {
    options.withoutTables = {"Morvik"};
    app();
    EXPECT_EQ(ViewActionHandlerFind(CoreAtomFromString("SubmitForm")), nullptr);
    EXPECT_NE(ViewActionHandlerFind(CoreAtomFromString("ResetForm")), nullptr);
}

TEST_F(FormActions, ResetTakesItsList) {
    for (const auto& [entries, values] : std::map<std::string, std::string>{
             {"", "x,"}, {"/Fields[(a)]", "x,2"}, {"/Fields[(a)]/Flags 1", "1,"}, {"/Fields[(a)]/Flags 1.0", "x,2"}}) {
        const Doc doc = Perform(TwoFields(), "<</S/ResetForm" + entries + ">>");
        EXPECT_EQ(doc.Value("a") + ',' + doc.Value("b"), values) << entries;
    }
}

TEST_F(FormActions, AreReadCopiedAndWritten) {
    const Doc doc = Open(TwoFields().FormEntries("/TestAction<</S/SubmitForm/F(there)/Flags 28/Fields[5001 0 R(b)]>>"));
    const Action copy = ViewCopyAction(doc.window(), ActionOf(doc), Open(Form()).window());
    EXPECT_THAT(Syntax(copy.object), HasSubstr("/F (there) /Fields [(a) (b)] /Flags 28 /S /SubmitForm"));
    EXPECT_EQ(ViewActionHandlerFind(CoreAtomFromString("SubmitForm"))->GetSecondDescription(copy).str(), "there");

    SubmitSettings settings = SubmitActionRead(ActionOf(doc));
    EXPECT_TRUE(settings.html && settings.useGet && settings.coordinates);
    settings.fields.exclude = true;
    SubmitActionWrite(ActionOf(doc), settings);
    EXPECT_EQ(Syntax(ActionOf(doc).object), "<</F <</F (there) /FS /URL>> /Fields [(a) (b)] /Flags 5 /S /SubmitForm>>");
    SubmitActionWrite(ActionOf(doc), {});
    EXPECT_EQ(Syntax(ActionOf(doc).object), "<</S /SubmitForm>>");
}

TEST_F(FormActions, ImportFindsItsFileOrAsks) {
    const auto file = Write("data.fdf", Fdf(SetsA("imported")));
    EXPECT_EQ(Perform(TwoFields(), "<</S/ImportData/F(data.fdf)>>").Value("a"), "imported");
    EXPECT_EQ(Perform(TwoFields(), "<</S/ImportData/F(gone/lost.fdf)>>").Value("a"), "1");
    EXPECT_THAT(alerts, ElementsAre("FDF \"lost.fdf\" was not found. Would you like to browse for it?"));
    ui::Unattended().file = [&](const ui::FileChooser&) { return file; };
    EXPECT_EQ(Perform(TwoFields(), "<</S/ImportData/F(lost.fdf)>>").Value("a"), "imported");
}

TEST_F(FormActions, EditingAnImportAsksUntilItGetsAnFdf) {
    const Doc doc = Open(Form().FormEntries("/TestAction<</S/ImportData>>"));
    const ActionHandlerProcs* handler = ViewActionHandlerFind(CoreAtomFromString("ImportData"));
    EXPECT_TRUE(handler->GetSecondDescription(ActionOf(doc)).empty());
    const std::string wrong = Write("notes.txt", "notes"), right = Write("data.fdf", Fdf(""));
    ui::Unattended().file = [&](const ui::FileChooser&) { return alerts.empty() ? wrong : right; };

    handler->Edit(ActionOf(doc), doc.window());
    EXPECT_THAT(alerts, ElementsAre(HasSubstr("%FDF")));
    EXPECT_THAT(Syntax(ActionOf(doc).object, "F"), HasSubstr("(data.fdf)"));
    EXPECT_EQ(handler->GetSecondDescription(ActionOf(doc)).str(), right);
}

using DataMethods = Submitting;

TEST_F(DataMethods, SubmitForm) {
    static int announced = 0;
    const Doc doc = Open(TwoFields().Text("empty"));
    BroadcastAddListener(
        Broadcast::ScriptWillSubmit, [](FieldEventData*, void*) { ++announced; }, nullptr, nullptr);
    const auto submit = [&](const std::string& arguments) {
        EXPECT_EQ(doc.Eval("submitForm('" + server.Url("/go") + "'" + arguments + ")"), "") << TakeConsole();
        return NextRequest();
    };
    EXPECT_THAT(submit("").body, AllOf(StartsWith("%FDF"), HasSubstr("(a)"), Not(HasSubstr("(empty)"))));
    EXPECT_EQ(submit(", false, false, 'b'").body, "b=2");
    EXPECT_EQ(submit(", false, true, ['empty', 'a'], true").target, "/go?empty=&a=1");
    EXPECT_EQ(doc.Eval("submitForm('" + server.Url("/Łódź/日本") + "', false)"), "");
    EXPECT_EQ(NextRequest().target, "/%C5%81%C3%B3d%C5%BA/%E6%97%A5%E6%9C%AC");
    EXPECT_EQ(announced, 0);
    EXPECT_THAT(submit(", true, false, '', false, true").body, HasSubstr("(b)"));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(ValueOf(doc, "dirty"), "false");

    ExpectErrors(doc, {{"submitForm('http://h/', true, false, '', true)", "Doc.submitForm."},
                       {"submitForm('gopher://h/')", kNeedsBrowser}});
}

TEST_F(DataMethods, Mail) {
    CatchMail();
    const Doc doc = Open(TwoFields().Text("empty"));
    ExpectErrors(doc, {{"mailDoc(true, 'a@h\\nBcc: b@h')", "Doc.mailDoc."},
                       {"mailForm(true, 'a@h', '', '', 'Hi\\r')", "Doc.mailForm."},
                       {"submitForm('mailto:a@h\\nBcc: b@h')", "Doc.submitForm."}});
    doc.Eval("mailDoc(false, 'to', 'cc', 'bcc', 'subject', 'two\\nlines'); mailForm(true)");
    ASSERT_EQ(mails.size(), 2);
    EXPECT_THAT(mails[0],
                testing::FieldsAre("to", "cc", "bcc", "subject", "two\nlines", EndsWith(".pdf"), StartsWith("%PDF")));
    EXPECT_THAT(mails[1], testing::FieldsAre("", "", "", "", "", EndsWith(".fdf"), HasSubstr("(empty)")));
    EXPECT_THAT(ValueOf(doc, "path"), EndsWith("/form.pdf"));
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST_F(DataMethods, NeedTheirSiblings) {
    options.withoutTables = {"Pellum", "Palvane", "Morvik"};
    ExpectErrors(Open(Form()),
                 {{"mailDoc()", "Pellum plug_in failed to load."}, {"getURL('http://h/')", "Operation failed."}});
}

TEST_F(DataMethods, GetUrlShowsWhatIsThere) {
    server.Serve("/other.pdf", {.type = "application/pdf", .body = TwoFields().Bytes()});
    const Doc doc = Open(Form());
    doc.Eval("getURL('" + server.Url("/other.pdf") + "')");
    EXPECT_EQ(NextWindow(doc).Value("b"), "2");
}

TEST_F(DataMethods, ExportResetAndImport) {
    Doc doc = Open(TwoFields().Text("pw", {.value = "s", .flags = FieldFlag::Password}));
    EXPECT_EQ(doc.Eval("exportAsFDF(); importAnFDF(); importAnFDF('missing.fdf')"), "");

    const auto file = folder() / "out.fdf";
    ui::Unattended().file = [&](const ui::FileChooser&) { return file; };
    doc.Eval("exportAsFDF(false, false, null, true)");
    EXPECT_THAT(ReadFile(file), AllOf(HasSubstr("(pw)"), HasSubstr("/Ff 8192")));
    doc.Eval("exportAsFDF(false, true, ['b'], true)");
    EXPECT_THAT(ReadFile(file), AllOf(HasSubstr("/F 4"), Not(HasSubstr("(a)"))));
    doc.Eval("exportAsFDF()");
    EXPECT_THAT(ReadFile(file), AllOf(HasSubstr("(form.pdf)"), Not(HasSubstr("(pw)"))));

    ui::Unattended().file = nullptr;
    doc.Eval("function values() { return [getField('a').value, getField('b').value] }");
    ExpectValues(doc, {{"(resetForm(['b', 'none']), values())", "1,"},
                       {"(importAnFDF('out.fdf'), resetForm('a'), values())", "x,2"},
                       {"(importAnFDF('out.fdf'), resetForm([]), values())", "x,"}});
}

}  // namespace
}  // namespace folivo::test
