#include <QDBusConnection>
#include <QProcess>

#include "fuzz/outside.h"
#include "fuzz/targets.h"
#include "host/support/support.h"
#include "plugin/authoring/tools/grid.h"
#include "sdk/viewer.h"
#include "tests/fuzz/leaving.h"
#include "tests/support/fixture.h"
#include "tests/support/http_server.h"

namespace folivo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using FuzzInputs = ViewerTest;

/// Each target, and what one of its seeds comes to when the target does its work: a value that the input sets, a
/// script that it runs, a text that the reader makes of it.
struct Work {
    std::string_view input;
    std::string_view shows;
};

constexpr Work kWork[] = {
    // Each step run, in a folder of its own, where the files that it wrote are.
    // Paths that try to leave the folder, a wait cut short: each file written where the folder holds it.
    {"batch/outside", "6 steps\nran\nfile escape.pdf\nfile form.pdf\nfile in.fdf\nfile page.png\nfile x.fdf\n"},
    {"batch/steps", "8 steps\nran\nfile form.pdf\nfile in.fdf\nfile out.fdf\nfile out.pdf\nfile out.png\n"},
    // A language's texts, found by their ids, escapes undone; the application's script files, each run.
    {"strings/texts", "Forms\nFolivo \tForms\n\none\\two\n"},
    {"app-scripts/three-files", "globals\nuser function\n"},
    {"app-scripts/three-files", "config\n"},
    {"cmap/registry", "Folivo"},
    // Eight samples at 8,000 a second, and as many again and more at 22,050.
    {"wave/tone", "22 samples\n8 samples\n"},
    // The labels and rotations of pages of a tree of two levels, the name trees, the embedded files' specifications,
    // and a page added and one deleted.
    {"document/labels-and-trees", "3 pages\ntitle (none), fills\ncover I 0 90 0\nc 1 0 0\np-7 2 90 1\n"},
    {"document/labels-and-trees",
     "Dests: a z \nEmbeddedFiles: data file data.fdf  link file ../up/form.pdf  \n3 pages after\n"},
    // The title that the information dictionary gives, and whether the file's encryption lets a form be filled in.
    {"document/information", "1 pages\ntitle Quarterly (draft), fills\n"},
    {"document/encrypted-no-filling", "title seed, does not fill\n"},
    // Each reply is handled by its media type: its form data imported, its document opened in a window, a page shown
    // on the desktop at the address that the redirects ended at; a reply cut short or refused fails with a word.
    {"network/fdf-reply", "a=sent\nbox=Yes\nget http://127.0.0.1/reply\n"},
    {"network/pdf-reply", "fetched\nshown=reply\nclosed 1\n"},
    {"network/cut-short", "failed: The reply was cut short.\n"},
    {"network/redirected-page", "open http://127.0.0.1/moved\n"},
    {"network/refused", "failed: The server answered with status 404.\n"},
    // A reply shorter than its headers announced is not taken for the whole file.
    {"network/fdf-names-form-short", "alert The file is damaged or incomplete.\n"},
    // Form data that names its form, which the next reply brings and a window shows, or cuts short; and form data that
    // makes pages of the front form's template, shown in a window of their own.
    {"network/fdf-names-form", "fetched\na=remote\nclosed 1\n"},
    {"network/fdf-names-form", "get http://127.0.0.1/reply\nget http://127.0.0.1/other.pdf\n"},
    {"network/fdf-names-form-cut",
     "alert The request to http://127.0.0.1/other.pdf failed: The reply was cut short.\n"},
    // A reply of a type that no handler takes goes to the desktop's opener, at its address.
    {"network/plain-reply", "fetched\nnot handled\n"},
    {"network/plain-reply", "get http://127.0.0.1/reply\nopen http://127.0.0.1/reply\n"},
    {"network/fdf-pages", "fetched\nP0.T_0.made=spawned\nclosed 1\nhandled\nP0.T_0.made=spawned\nclosed 1\n"},
    // The document that the FDF file names, beside it or on the server, filled in; or one made of its template.
    {"open-fdf/values", "box=Yes\nt=filled\n"},
    {"open-fdf/template", "1 pages\nmade=\n"},
    {"open-fdf/remote", "t=fetched\nget http://127.0.0.1/form.pdf\n"},
    // Pages made of a template of a form that the server sends, and a button's face asked of a file on the server.
    {"open-fdf/remote-template", "1 pages\nP0.T_0.made=remote\nget http://127.0.0.1/form.pdf\n"},
    {"fdf/icon-references", "a.text=iconed\n"},
    {"fdf/icon-references", "get http://127.0.0.1/icons.pdf\n"},
    {"appearance/marked-content", "(One \\(two\\) \\\\ three) Tj"},
    // A field's value read, set and read again through the bus, and a field added.
    {"automation/fields", "reply /ZelvoApp/Field2\nreply one\nreply\nreply two\n"},
    {"automation/fields", "reply added\n"},
    // The members of each kind of field: a button's and a check box's looks, a text field's colours, border, text and
    // flags, the actions that a calculation order follows, a list's items, and the form's data written and read.
    {"automation/buttons", "ButtonLayout=3,CalcOrderIndex=-1,DefaultValue=,Highlight=push,"},
    {"automation/buttons", "Style=star,TextFont=Helvetica,TextSize=10,Type=checkbox,Value=On,"},
    {"automation/look",
     "Alignment=center,BorderStyle=dashed,BorderWidth=2,CalcOrderIndex=-1,CharLimit=5,DefaultValue=first,IsHidden=true,"
     "IsMultiline=true,IsPassword=true,IsReadOnly=true,IsRequired=true,IsTerminal=true,Name=a.text,NoViewFlag=true,"
     "PrintFlag=false,TextFont=Courier-Bold"},
    {"automation/actions", "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\nreply 0\n"},
    // Arguments of every type of the bus: the server refuses as they arrive those whose size it cannot tell without
    // reading them (byte arrays, arrays of anything but strings, structures, dictionaries, inside a variant too), and
    // its members those that they have no type for (a signature, a handle, a list where a value goes); a call whose
    // path the bus does not allow is not sent, and the objects that it handed out keep their paths.
    {"automation/every-type",
     "reply /ZelvoApp/Field2\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80020005 0x80020005: An argument has the wrong type\n"
     "ZelvoAut.Error.H80020005 0x80020005: An argument has the wrong type\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80020005 0x80020005: An argument has the wrong type\n"
     "ZelvoAut.Error.H80020005 0x80020005: An argument has the wrong type\n"
     "reply /ZelvoApp/Field3\n"
     "ZelvoAut.Error.H80070057 0x80070057: An argument is not valid\n"
     "ZelvoAut.Error.H80020006 0x80020006: The object has no member of that name\n"
     "not sent\n"
     "reply /ZelvoApp/Field2\n"},
    {"automation/fields-data",
     "reply 2\nZelvoAut.Error.H80040203 0x80040203: This property or method is not applicable to this type of "
     "field\nreply list\nreply listbox\nreply true\n"},
    {"automation/fields-data", "reply number4\n"},
    {"default-appearance/auto-size-cmyk", "/Cour 0 Tf 3 Tr 0 G 0 g"},
    {"fdf/every-key", "list=q\nradio=L\n"},
    {"fdf/scripts", "a.text=7\nbox=Yes\n"},
    // The document's scripts and each kind of step: what was typed and pasted, the FDF file imported, and the reply
    // to the submission, which the stand-in answered with form data.
    {"form/document", "done FoliForm:WidgetTool\ndone Hand\ndone FoliForm:Fields\n"},
    {"form/document", "eval 1  Lovelace\n"},
    {"form/document", "box=Off\nname=Imported\n"},
    {"form/document", "post http://127.0.0.1/reply\ndocument\nopen\npage\ntyped Ada\n"},
    // What a dialog that a step opened was told: the field renamed and its default and line breaks set, choices added
    // and moved, actions added through the action editor, the calculation order changed (c=1 without it), a template
    // made and spawned, a document script added and one removed, a page's action, a file chosen to import, the answer
    // to a question, and a field of each kind drawn and made.
    {"form/properties-name-and-default", "eval Ada true\nrenamed=Ada\n"},
    {"form/properties-choice-options", "eval 2 2\ncombo=three\nlist=Zed\n"},
    {"form/properties-button-actions", "go=\nadded\n"},
    {"form/properties-format-and-calculate", "a=5\ntotal=10\n"},
    {"form/field-actions", "open http://127.0.0.1/page\npost http://127.0.0.1/sent\n"},
    {"form/calculation-order", "c=3\n"},
    {"form/templates-menu", "eval 3\nP2.cover.a=\n"},
    {"form/document-scripts", "eval hello undefined\n"},
    {"form/page-actions", "page opened\n"},
    {"form/import-export-and-response", "eval Ada\neval null\na=chosen\nbox=Yes\n"},
    {"form/new-fields", "eval 5 one\nday=1\nlist=second\n"},
    // The form tool's commands, which are enabled only for what it selected, and a field drawn and named.
    {"form/arrange-and-grid", "done FoliForm:AlignLeft\n"},
    {"form/arrange-and-grid", "done FoliForm:TabOrder\ndone Hand\neval 4\n"},
    {"form/arrange-and-grid", "drawn=Off\n"},
    // Field Properties refuses a font size, is answered again, and then edits an action through the action editor.
    {"form/properties-several-and-actions", "alert Font size must be between 4 and 144 points.\nedited\n"},
    // A combo box's list opened, moved through with keys and chosen from, and an editable one typed into.
    {"form/drop-down-and-push-buttons", "eval delta four\n"},
    // The keys that type nothing, Control's keys and a paste in a field of several lines, with the cues on.
    {"form/text-editing-keys", "lines=pasted\nsecret=\n"},
    // A field duplicated onto turned pages and then deleted from all of them by its name, the question answered.
    {"form/duplicate-to-turned-pages", "eval 1 3\ntwin=Off\n"},
    // A field renamed with Return under the form tool, and a widget of a field of two deleted with the question
    // answered.
    {"form/form-tool-selection", "done FoliForm:WidgetTool\ndone Clear\ndone Copy\n"},
    {"form/form-tool-selection",
     "alert Are you sure you want to delete this field from the document?\nalert This field exists at more than one "
     "location or page in the document. Do you wish to delete all fields with the same name?\n"},
    // The desktop's opener, the mail program and the printer fail, and the user is told.
    {"form/failed-open",
     "get http://127.0.0.1/thanks\nopen http://127.0.0.1/thanks\nalert No web browser could be started.\n"},
    {"form/failed-mail-and-print",
     "mail --utf8 mailto:a@h?subject=Hi&body=there\nprint 1 pages\nalert No mail program could be started.\n"},
    {"form/failed-mail-and-print", "eval (failed)\neval (failed)\n"},
    // A submission's reply that the server sends on to another site is refused; one that stays on the site is read.
    {"form/submit-redirected",
     "alert The request to http://127.0.0.1/sent failed: The server sent the request on to another site.\n"},
    {"form/submit-redirected", "text=same site\n"},
    {"form/scripts", "alert hi\n"},
    {"form/scripts", "total=1\n"},
    // The objects that scripts reach: each seed calls the members of one, with ordinary and awkward arguments.
    {"form/actions", "text=from js\nopen http://127.0.0.1/uri\n"},
    {"form/answered-scripts", "eval d\neval b\n"},
    {"form/doc-icons", "eval true|true|true|1|\n"},
    {"form/field-buttons", "eval none invert push outline 0 1 2 3 4 5 6 0 1 2 3 100 50\n"},
    {"form/global", "eval 1|true|6|object\n"},
    // Whole files as they stand: the dates of the information dictionary as a script reads them, a value decrypted,
    // changed and saved, the objects of an incremental update (a value and a page's action), the objects found
    // again when the cross-reference table is wrong, and those in an object stream.
    {"form/info-dates", "eval 2026 3 4 11 24\n"},
    {"form/encrypted", "eval first\nsaved\neval changed\n"},
    {"form/incremental-update", "eval second\nsaved\nname=third\nupdated page\n"},
    {"form/damaged-cross-reference", "eval first\n"},
    {"form/object-streams", "eval first\nsaved\nname=streamed\n"},
    {"form/speech-cues", "eval true|true\n"},
    {"form/templates", "P3.row.qty=2\n"},
    {"form-data/listed", "b=%e9t%e9&%26Go="},
    {"form-data/click-position", "a=A+B%0d%0a&c=Yes&b=50%25+%7e&b.x=10&b.y=20"},
    {"format-scripts/number", "1,234.01%\n"},
    // Each glyph of a font program, with its width and character, its name from the program's own table.
    {"font-program/truetype", "A 600 41\nB 650 42\nuni20AC 700 20ac\n"},
    {"formatters/printf", "-1.234,500 -1234.5 7 %d%%\n"},
    {"names/full-stops", "a.b......c\n"},
    {"objects/blank-page", "14 objects, written"},
    // Read with each method of encryption, changed and saved encrypted again; one that asks for a password is refused.
    {"objects/encrypted-rc4-40", " bytes\nread again, encrypted at revision 2, V changed\n"},
    {"objects/encrypted-rc4-128", " bytes\nread again, encrypted at revision 3, V changed\n"},
    {"objects/encrypted-aes-128", " bytes\nread again, encrypted at revision 4, V changed\n"},
    {"objects/encrypted-aes-256", " bytes\nread again, encrypted at revision 6, V changed\n"},
    {"objects/encrypted-with-password", "raised 1073872899\n"},  // kErrNeedsPassword
    // The grid (an offset past the size is taken within it), each kind's defaults, and a value of each type.
    {"settings/every-kind",
     "1 CheckBox\ngrid 36 18, 4 -3, 3 4 1 0 255\nText Helvetica-Bold 12, border 1 2, colours 1 255\n"
     "Button Helvetica-Bold 12, border 1 0, colours 0 0\nCheckBox Helvetica 0, border 1 0, colours 0 0\n"
     "RadioButton Helvetica 0, border 1 3, colours 0 0\nComboBox Helvetica 12, border 1 0, colours 0 0\n"
     "ListBox Helvetica 12, border 1 0, colours 0 0\n1 -3 1.25 0.5 1 2 3 rest of it\n"},
    {"text-layout/words", "(qu)\n(ick)\n"},
    {"util/printf", "-1.234,500 -1234.5 4D2 %d%%\n"},
};

TEST_F(FuzzInputs, LeaveAViewerThatWorksAndTheAtomsThatTheyFound) {
    app();
    for (const auto& folder : std::filesystem::directory_iterator{SourcePath("fuzz/inputs")}) {
        const fuzz::Target target = fuzz::FindTarget(folder.path().filename().string());
        ASSERT_TRUE(target) << folder;
        for (const auto& input : std::filesystem::directory_iterator{folder}) {
            // Each input leaves the table of atoms as it found it, however many names it brought.
            const size_t atoms = host::AtomsNow().count;
            fuzz::RunInput(target, *this, ReadFile(input));
            EXPECT_EQ(host::AtomsNow().count, atoms) << input;
            Doc doc = Open(Form().Text("a"));
            EXPECT_EQ(doc.Click("a").Keys("x\n").Value("a"), "x") << input;
            doc.Close();
        }
    }
}

TEST_F(FuzzInputs, DoTheirTargetsWork) {
    for (const auto& [input, shows] : kWork) {
        const std::string name{input.substr(0, input.find('/'))};
        const std::string report =
            fuzz::RunInput(fuzz::FindTarget(name), *this, ReadFile(SourcePath("fuzz/inputs/") / input));
        EXPECT_THAT(report, HasSubstr(shows)) << input;
    }
}

TEST_F(FuzzInputs, SpeakTheCuesThatTheirSeedTurnsOn) {
    const size_t played = fuzz::SamplesPlayed();
    fuzz::RunInput(fuzz::FindTarget("form"), *this, ReadFile(SourcePath("fuzz/inputs/form/speech-cues")));
    // The cues reach the sound device's stand-in on threads of their own, after the input has ended.
    EXPECT_TRUE(WaitUntil(app(), [&] { return fuzz::SamplesPlayed() > played; }));
}

TEST_F(FuzzInputs, LeaveTheSettingsAsTheyFoundThem) {
    app();
    const std::filesystem::path settings =
        std::filesystem::path{std::getenv("XDG_CONFIG_HOME")} / "folivo/settings.ini";
    const auto read = [&] { return std::filesystem::exists(settings) ? ReadFile(settings) : std::string{}; };
    const std::string before = read();
    const forms::GridSettings grid = forms::GridGetSettings();
    // Their dialogs change the grid, a kind's defaults and the last tab of Field Properties, and remember where they
    // were shown.
    for (const auto& input : std::filesystem::directory_iterator{SourcePath("fuzz/inputs/form")}) {
        fuzz::RunInput(fuzz::FindTarget("form"), *this, ReadFile(input));
        EXPECT_EQ(read(), before) << input;
        const forms::GridSettings now = forms::GridGetSettings();
        EXPECT_EQ(
            std::tie(now.x.size, now.y.size, now.x.offset, now.subdivisions, now.gridVisible, now.snapEnabled),
            std::tie(grid.x.size, grid.y.size, grid.x.offset, grid.subdivisions, grid.gridVisible, grid.snapEnabled))
            << input;
    }
}

TEST_F(FuzzInputs, LeaveGlobalAsTheyFoundIt) {
    using namespace std::string_literals;
    const Doc before = Open(Form());
    fuzz::RunInput(fuzz::FindTarget("app-scripts"), *this, "\0global.kept = 1;\0global.more = 2;"s);
    EXPECT_EQ(before.Eval("event.value = [typeof global.kept, typeof global.more, typeof ZVSimple_Calculate]"),
              "undefined,undefined,function");
}

TEST_F(FuzzInputs, LeaveTheGlobalOfAnOriginAsTheyFoundIt) {
    // A document from a server, whose script adds to its origin's root object and `global`, which all the documents of
    // that origin share; then another from there, which looks for what the first added.
    const auto served = [](const std::string& script) {
        return "200 application/pdf\n" + Form().PageEntries(0, "/MediaBox[0 0 240 200]").Script("s", script).Bytes();
    };
    const std::string look = "console.println([typeof global.kept, typeof kept].join(' '));";
    const fuzz::Target network = fuzz::FindTarget("network");
    EXPECT_THAT(
        fuzz::RunInput(network, *this, served("global.kept = 1; (function () { return this; })().kept = 2; " + look)),
        HasSubstr("number number\n"));
    EXPECT_THAT(fuzz::RunInput(network, *this, served(look)), HasSubstr("undefined undefined\n"));
}

TEST_F(FuzzInputs, LeaveTheMenusAndToolbarAsTheyFoundThem) {
    using namespace std::string_literals;
    app();
    const Menubar bar = ViewGetMenubar();
    const Toolbar toolbar = ViewGetToolbar();
    // "config.js" hides a menu item, one that holds a submenu, and a toolbar button, as it may when the viewer starts:
    // each is where it was for the next input, which the same viewer runs, and the hidden menu is gone.
    const auto places = [&] {
        std::string seen;
        for (const char* name : {"FoliForm:FormsJSGuide", "FoliForm:Fields"}) {
            const MenuItem item = ViewMenubarGetItem(bar, name);
            const Menu menu = item ? ViewMenuItemGetParentMenu(item) : nullptr;
            seen += std::string{name} + " " + std::to_string(menu ? ViewMenuGetItemIndex(menu, item) : -1) + "; ";
        }
        seen +=
            std::to_string(static_cast<bool>(ViewToolbarGetButton(toolbar, CoreAtomFromString("FoliForm:WidgetTool"))));
        return seen + (ViewMenubarGetMenu(bar, "FoliForm:ConfigHiddenMenu") ? " and a hidden menu" : "");
    };
    const std::string before = places();
    const std::string report =
        fuzz::RunInput(fuzz::FindTarget("app-scripts"), *this,
                       "console.println(typeof app.hideMenuItem); app.hideMenuItem('FoliForm:FormsJSGuide'); "
                       "app.hideMenuItem('FoliForm:Fields'); "
                       "app.hideToolbarButton('FoliForm:WidgetTool');"s);
    EXPECT_THAT(report, HasSubstr("function\n"));
    EXPECT_EQ(places(), before);
}

TEST_F(FuzzInputs, CloseTheWindowsThatTheyOpened) {
    // A script has a document fetched, which the viewer shows in a window of its own: the next input would find it.
    const std::string input =
        "<</Type/Catalog/Pages 2 0 R>>\n<</Type/Pages/Kids[3 0 R]/Count 1>>\n"
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 240 200]>>\n\n"
        "reply 200 application/pdf\\n%PDF-1.7\\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\\n"
        "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\\n3 0 obj<</Type/Page/Parent 2 0 R>>endobj\\n"
        "trailer<</Root 1 0 R>>\\n%%EOF\n"
        "eval this.getURL('http://127.0.0.1/fetched.pdf')\nwait 20\n";
    EXPECT_THAT(fuzz::RunInput(fuzz::FindTarget("form"), *this, input),
                HasSubstr("get http://127.0.0.1/fetched.pdf\n"));
    EXPECT_EQ(ViewGetActiveDoc(), nullptr);
}

TEST_F(FuzzInputs, PutBackWhatTheirScriptsAndMenuItemsTurnedOn) {
    // Scripts and menu items turn on what would last into the inputs after them: the plug-in's settings in the file,
    // the viewer's own in memory.
    const std::string blank =
        "<</Type/Catalog/Pages 2 0 R>>\n<</Type/Pages/Kids[3 0 R]/Count 1>>\n"
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 240 200]>>\n\n";
    const std::string settings =
        "eval event.value = [tts.soundCues, tts.speechCues, app.runtimeHighlight, "
        "app.fsTimeDelay, app.fsTransition, app.toolbar]\n";
    const fuzz::Target form = fuzz::FindTarget("form");
    const std::string before = fuzz::RunInput(form, *this, blank + settings);
    fuzz::RunInput(form, *this,
                   blank +
                       "eval tts.soundCues = true; app.runtimeHighlight = !app.runtimeHighlight; app.fsTimeDelay = 9; "
                       "app.fsTransition = 'x'; app.toolbar = !app.toolbar\nmenu FoliForm:SpeechCues\n");
    EXPECT_EQ(fuzz::RunInput(form, *this, blank + settings), before);
    EXPECT_THAT(before, HasSubstr("eval false,false,"));
}

TEST_F(FuzzInputs, LeaveNoFormDataWaitingForAFormThatNeverOpened) {
    const fuzz::Target network = fuzz::FindTarget("network");
    // Form data that names its form, whose transfer is cut short, so that the data waits for that address.
    fuzz::RunInput(network, *this, ReadFile(SourcePath("fuzz/inputs/network/fdf-names-form-cut")));
    // A reply whose redirects end at that address: its form shows its own value as it is calculated.
    const std::string form =
        Form()
            .PageEntries(0, "/MediaBox[0 0 240 200]")
            .Text("a", {.value = "own", .rect = "10 170 110 190"})
            .Text("b", {.rect = "10 140 110 160", .calculate = "console.println('a is ' + this.getField('a').value)"})
            .Bytes();
    const std::string report =
        fuzz::RunInput(network, *this, "200 application/pdf http://127.0.0.1/other.pdf\n" + form);
    EXPECT_THAT(report, Not(HasSubstr("remote")));
    EXPECT_THAT(report, HasSubstr("a=own\n"));
}

TEST_F(FuzzInputs, LeaveNoTemporaryFilesBehind) {
    app();
    // The viewer's private folder for temporary files, in which each download and each document made of template pages
    // gets a file.
    const std::filesystem::path made{SupPathNewTemporary().str()};
    const std::filesystem::path folder = made.parent_path();
    std::filesystem::remove(made);
    const auto count = [&] { return std::distance(std::filesystem::directory_iterator{folder}, {}); };
    for (const char* name : {"network", "open-fdf", "fdf", "form"}) {
        for (const auto& input : std::filesystem::directory_iterator{SourcePath("fuzz/inputs") / name}) {
            const auto before = count();
            fuzz::RunInput(fuzz::FindTarget(name), *this, ReadFile(input));
            EXPECT_EQ(count(), before) << input;
        }
    }
}

TEST_F(FuzzInputs, StartNoProgramAndReachNoServer) {
    app();
    HttpServer server;
    server.Serve("/page", {.body = "<html>"});
    // A button that opens an address, one that submits the form and then mails a message, and one that prints; and the
    // seeds that fetch, submit, mail, print and speak.
    const std::string input =
        "<</Type/Catalog/Pages 2 0 R/FoliForm<</Fields[4 0 R 5 0 R 6 0 R]>>>>\n"
        "<</Type/Pages/Kids[3 0 R]/Count 1>>\n"
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 240 200]/Annots[4 0 R 5 0 R 6 0 R]>>\n"
        "<</T(go)/FT/Btn/Ff 65536/Subtype/Widget/Rect[9 40 99 60]/A<</S/URI/URI(" +
        server.Url("/page") +
        ")>>>>\n"
        "<</T(send)/FT/Btn/Ff 65536/Subtype/Widget/Rect[9 9 99 29]/A<</S/SubmitForm/F<</FS/URL/F(" +
        server.Url("/submit") +
        ")>>/Next<</S/JavaScript/JS(app.mailMsg\\(false, 'a@h', '', '', 'Hi', 'there'\\);)>>>>>>\n"
        "<</T(print)/FT/Btn/Ff 65536/Subtype/Widget/Rect[9 70 99 90]/A<</S/JavaScript/JS(this.print\\(false\\))>>>>\n"
        "\nclick go\nclick send\nclick print\nwait 20\n";
    const fuzz::Target form = fuzz::FindTarget("form");
    const size_t played = fuzz::SamplesPlayed();
    {
        // The watch sees what the libraries do: a program that Qt starts, a connection that the bus library tries.
        const LeavingWatch check{folder() / "seen"};
        QProcess::execute("/bin/true", {});
        QDBusConnection::connectToBus(QString::fromStdString("unix:path=" + (folder() / "none").string()), "check");
        QDBusConnection::disconnectFromBus("check");
        EXPECT_THAT(check.Seen(),
                    AllOf(HasSubstr(" /bin/true\n"), HasSubstr("connect " + (folder() / "none").string())));
    }
    const LeavingWatch watch{folder() / "left"};
    const std::string report = fuzz::RunInput(form, *this, input);
    EXPECT_THAT(report, HasSubstr("open " + server.Url("/page") + "\n"));
    EXPECT_THAT(report, HasSubstr("post " + server.Url("/submit") + "\n"));
    EXPECT_THAT(report, HasSubstr("mail --utf8 mailto:a@h?subject=Hi&body=there\n"));
    EXPECT_THAT(report, HasSubstr("print 1 pages\n"));
    for (const char* seed : {"speech-cues", "doc-data", "app", "network-document", "doc-fields"}) {
        fuzz::RunInput(form, *this, ReadFile(SourcePath("fuzz/inputs/form") / seed));
    }
    // The speech and the sound cues reached the sound device's stand-in, on threads of their own.
    EXPECT_TRUE(WaitUntil(app(), [&] { return fuzz::SamplesPlayed() > played; }));
    EXPECT_EQ(watch.Seen(), "");
    EXPECT_THAT(server.requests(), IsEmpty());
}

}  // namespace
}  // namespace folivo::test
