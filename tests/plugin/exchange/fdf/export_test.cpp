// Form data going out: as FDF, and as URL-encoded pairs.
#include "host/support/failure.h"
#include "platform/ui/stand_in.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/strings.h"
#include "plugin/exchange/fdf/fdf_export.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/field_walk.h"
#include "plugin/exchange/fdf/file_dialogs.h"
#include "plugin/exchange/fdf/form_data.h"
#include "tests/plugin/exchange/fdf/fdf_fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using namespace std::string_literals;
using testing::StartsWith;

// U+3042 in UTF-16 behind a byte order mark. PDFDocEncoding has no such character, so a value like
// this one forces a change of encoding.
const std::string kHiragana = "\xFE\xFF\x30\x42";
// Adds a surrogate pair, D83D DE01, which is the single character U+1F601 or 128513.
const std::string kHiraganaAndSmile = kHiragana + "\xD8\x3D\xDE\x01";

// Exports a document to FDF and compares the text of the written file, so that the order of the
// keys and the encoding of the strings are tested too.
class FdfExport : public FdfTest {
protected:
    /// The Fields and the Encoding, as the file has them.
    std::string Export(const Doc& doc, FDFExportParams params = {}) {
        params.doc = doc.model();
        const OwnedObjDoc fdf{FDFExportByRecord(params)};
        // The file stays in the test's folder, where some tests read it again or import it into
        // another form.
        const std::string path = folder() / "out.fdf";
        SupFileClose(FDFSaveToFile(fdf, path));
        const std::string file = ReadFile(path);
        std::string_view rest = file;
        // An export without fields leaves nothing between the two marks and gives an empty string.
        // The other text appears when a mark is missing, so the two cases cannot be confused.
        return std::string{StrBetween(rest, "/FDF<<", "/F(/").value_or("no FDF")};
    }

    // Writes the listed fields. Without onlyListed the same list names the fields to leave out.
    std::string Only(const Doc& doc, const std::string& list) {
        return Export(doc, {.fields = Parse(list), .onlyListed = true});
    }
};

TEST_F(FdfExport, MenuItemWritesTheValuesBesideTheForm) {
    app();
    // The command is not available without a document, nor further down for a document without a
    // form.
    EXPECT_FALSE(app().Execute("FoliForm:ExportFDF"));
    Open(Form()
             .Text("Zed", {.value = "z"})
             .Text("a.y", {.value = "2"})
             .Text("a.x", {.value = "1"})
             .CheckBox("chk")
             .Text("pw", {.value = "s", .flags = FieldFlag::Password})
             .Text("private", {.value = "p", .flags = FieldFlag::NoExport})
             .Text("empty", {.flags = FieldFlag::Required})
             .Signature("sig")
             .Button("go"));
    // The old file is longer than the export. Unless it is cut, its letters would follow the end
    // mark that is checked below.
    const std::string path = Write("out.fdf", std::string(2000, 'x'));
    ui::Unattended().file = [&](const ui::FileChooser& chooser) {
        EXPECT_TRUE(chooser.save);
        EXPECT_EQ(chooser.title, "Export Form Data As:");
        EXPECT_EQ(chooser.acceptLabel, "");
        return path;
    };

    ASSERT_TRUE(app().Execute("FoliForm:ExportFDF"));
    EXPECT_THAT(ReadFile(path), StartsWith("%FDF-1.2"));
    // Names are sorted without regard to case, so Zed comes last, and x comes before y. The
    // password, the field marked as not for export, the empty text, the signature and the button
    // are left out. An unchecked box does have a value, Off.
    EXPECT_THAT(ReadFile(path), HasSubstr("<</Fields[<</T(a)/Kids[<</V(1)/T(x)>> <</V(2)/T(y)>>]>> "
                                          "<</V/Off/T(chk)>> <</V(z)/T(Zed)>>]/F(form.pdf)>>"));
    EXPECT_THAT(ReadFile(path), testing::EndsWith("%%EOF\n"));
    EXPECT_THAT(alerts, IsEmpty());

    Open(Form().WithoutForm());
    EXPECT_FALSE(app().Execute("FoliForm:ExportFDF"));
}

TEST_F(FdfExport, MenuItemReportsAFileThatCannotBeWritten) {
    Open(Form().Text("a"));
    // The folder does not exist, so the file cannot be opened and the user is told why.
    ui::Unattended().file = [&](const ui::FileChooser&) { return folder() / "missing/out.fdf"; };
    app().Execute("FoliForm:ExportFDF");
    EXPECT_THAT(alerts, ElementsAre(SupErrorGetText(kErrFileOpen).str()));
}

TEST_F(FdfExport, ListsChooseTheFields) {
    const Doc doc = Open(Form()
                             .Text("a.b.c", {.value = "1"})
                             .Text("a.bc", {.value = "2", .widgets = 2})
                             .Text("n", {.flags = FieldFlag::ReadOnly, .entries = "/TU(Tip)"})
                             .Button("go"));
    const std::string ab = "<</T(b)/Kids[<</V(1)/T(c)>>]>>", abc = "<</V(2)/T(bc)>>";
    const auto underA = [](const std::string& kids) { return "/Fields[<</T(a)/Kids[" + kids + "]>>"; };

    // An empty list does not restrict anything, even with onlyListed. Entries that name no field
    // are ignored, so a list made up of them counts as empty.
    EXPECT_EQ(Only(doc, "[]"), underA(ab + " " + abc) + "]");
    EXPECT_EQ(Only(doc, "[(unknown) /a]"), underA(ab + " " + abc) + "]");
    // The name of a parent brings the fields below it. a.bc merely starts with the same letters
    // and stays out.
    EXPECT_EQ(Only(doc, "[(a.b)]"), underA(ab) + "]");
    EXPECT_EQ(Only(doc, "[(n)]"), "");
    // Here the list excludes. a.b.c and the button drop out, and n is written without a value
    // because empty fields are included.
    EXPECT_EQ(Export(doc, {.fields = Parse("[(a.b) (go)]"), .includeEmpty = true}), underA(abc) + " <</T(n)>>]");
    // An entry can be an array of a name and the keys to write. The 7 is no key, n has no V or
    // MaxLen, and what is left is TU and Ff. The output keeps its own order, whatever that of the
    // list.
    EXPECT_EQ(Only(doc, "[[(n) /TU 7 /Ff /V /MaxLen] (a.bc)]"), underA(abc) + " <</TU(Tip)/Ff 1/T(n)>>]");
    // A field of another kind named as the submit button brings its value.
    EXPECT_EQ(Export(doc, {.fields = Parse("[(n)]"), .onlyListed = true, .includeEmpty = true, .submitButton = "a.bc"}),
              underA(abc) + " <</T(n)>>]");
    // The submit button takes the keys of the list's last field.
    EXPECT_EQ(Export(doc, {.fields = Parse("[(n) [(a.bc) /Ff]]"), .onlyListed = true, .submitButton = "go"}),
              underA("<</Ff 0/T(bc)>>") + " <</Ff 65536/T(go)>>]");
    // This list asks for the flags of every field, buttons included. F 4 is the print flag of the
    // widget.
    EXPECT_THAT(Export(doc, {.fields = FDFFieldListAllWithFlags(doc.objects())}),
                testing::AllOf(HasSubstr("<</V(1)/F 4/Ff 0/T(c)>>"), HasSubstr("<</F 4/Ff 65536/T(go)>>")));
}

TEST_F(FdfExport, ButtonsAndSignaturesNeedAListAndBringTheirAppearances) {
    const Doc doc = Open(Form()
                             .Stream(1, "/Subtype/Form/BBox[0 0 9 9]", "0 0 9 9 re f")
                             .Button("go", {.widgetEntries = "/MK<</I 1 0 R>>"})
                             .Signature("sig", {.widgetEntries = "/AP<</N 1 0 R>>"}));
    // Asking for empty fields is not enough to bring a button or a signature.
    EXPECT_EQ(Export(doc, {.includeEmpty = true}), "");
    EXPECT_EQ(Export(doc, {.submitButton = "go"}), "/Fields[<</T(go)>>]");
    // The list excludes another name, which is enough to let both fields in. The button's icon and
    // the signature's appearance are both written as AP, each with a copy of the stream in the new
    // file.
    EXPECT_EQ(Export(doc, {.fields = Parse("[(other)]"), .includeEmpty = true, .submitButton = "go"}),
              "/Fields[<</AP<</N 2 0 R>>/T(go)>> <</AP<</N 3 0 R>>/T(sig)>>]");
    EXPECT_THAT(ReadFile(folder() / "out.fdf"), HasSubstr("0 0 9 9 re f"));
}

TEST_F(FdfExport, FieldNamedLikeAContainerIsItsSibling) {
    // One field is b inside a, and the other stands at the top with a dot in its own name. Both
    // spell a.b in full, but the second has kids. They must come out as two entries, a value and a
    // container, and the kids are sorted although the file has d first.
    const Doc doc = Open(Form()
                             .Text("a.b", {.value = "0"})
                             .Object(1, "<</FT/Tx/T(a.b)/Kids[3 0 R 2 0 R]>>")
                             .Object(2, "<</Parent 1 0 R/T(c)/V(1)>>")
                             .Object(3, "<</Parent 1 0 R/T(d)/V(2)>>")
                             .Fields("1 0 R"));
    EXPECT_EQ(Export(doc), "/Fields[<</T(a)/Kids[<</V(0)/T(b)>> <</T(b)/Kids[<</V(1)/T(c)>> <</V(2)/T(d)>>]>>]>>]");
}

TEST_F(FdfExport, NameLongerThanAFullNameIsWrittenWhole) {
    // 300 letters are more than a fixed buffer for full names would take, so the name must come
    // from the field's own entry.
    const std::string name(300, 'x');
    const Doc doc = Open(Form().Object(1, "<</FT/Tx/T(" + name + ")/V(1)>>").Fields("1 0 R"));
    EXPECT_EQ(Export(doc), "/Fields[<</V(1)/T(" + name + ")>>]");
}

TEST_F(FdfExport, OneUnicodeValueMakesAllShiftJisAndNoneIsLost) {
    const Form form = Form().Text("a", {.value = "\xA7"}).Text("b", {.value = kHiragana}).Text("c", {.value = "\xE9"});
    const Doc doc = Open(form);
    // With the encoding given, each value is written as it is stored, and only b is in Unicode.
    EXPECT_EQ(Export(doc, {.encoding = key::PDFDocEncoding}),
              "/Fields[<</V(\xA7)/T(a)>> <</V(" + kHiragana + ")/T(b)>> <</V(\xE9)/T(c)>>]");
    // b needs Unicode, so the export changes to Shift-JIS for all values. The section sign becomes
    // 81 98. The last character has no place there and is written as UTF-16 instead of being lost.
    // The s suffix keeps the null byte, at which a plain literal would end.
    EXPECT_EQ(Export(doc),
              "/Fields[<</V(\x81\x98)/T(a)>> <</V(\x82\xA0)/T(b)>> <</V(\xFE\xFF\0\xE9)/T(c)>>]/Encoding/Shift-JIS"s);

    // The file of the second export is imported, which shows that the mixed encodings can be read
    // back.
    const Doc blank = Open(Form().Text("a").Text("b").Text("c"));
    FDFOpenAndImport(blank.window(), blank.model(), (folder() / "out.fdf").native());
    EXPECT_EQ(blank.Value("a") + blank.Value("b") + blank.Value("c"), "§あé");
}

TEST_F(FdfExport, UnicodeNamesSurviveTheRoundTrip) {
    // The low byte of U+042E is that of a full stop.
    const auto form = [](const std::string& value) {
        return Form()
            .Object(1, "<</T(p)/Kids[2 0 R]>>")
            .Object(2, "<</Parent 1 0 R/FT/Tx/T<FEFF042E0041>" + value + ">>")
            .Fields("1 0 R");
    };
    // The name is written whole under its parent. Reading it byte by byte would take 2E for the
    // dot between two names and split it.
    EXPECT_EQ(Export(Open(form("/V(1)"))), "/Fields[<</T(p)/Kids[<</V(1)/T(\xFE\xFF\x04\x2E\0A)>>]>>]"s);
    const Doc blank = Open(form(""));
    FDFOpenAndImport(blank.window(), blank.model(), (folder() / "out.fdf").native());
    EXPECT_EQ(Syntax(blank.Dict("p"), "Kids/0/V"), "(1)");
    // The list excludes the parent p, and with it the only field.
    EXPECT_EQ(Export(blank, {.fields = Parse("[(p)]")}), "");
}

TEST_F(FdfExport, FieldsLeftOutDoNotChangeTheOrderOfUnicodeNamesAmongOthers) {
    const Doc doc = Open(Form()
                             .Object(1, "<</FT/Tx/T<FEFF540D524D>/V(1)>>")
                             .Object(2, "<</FT/Tx/T<FEFF96FB8A71>/V(2)>>")
                             .Object(3, "<</FT/Tx/T(Type)>>")
                             .Fields("1 0 R 2 0 R 3 0 R"));
    // Type has no value and is not written. The other two must still come in the order of their
    // codes, 540D before 96FB.
    const std::string fields =
        Export(doc, {.fields = Parse("[<FEFF540D524D> (Type) <FEFF96FB8A71>]"), .onlyListed = true});
    EXPECT_EQ(fields, "/Fields[<</V(1)/T(\xFE\xFFT\\rRM)>> <</V(2)/T(\xFE\xFF\x96\xFB\x8Aq)>>]");
}

TEST_F(FdfExport, EmptyRequiredFieldStopsItAndClosesTheCallersFdf) {
    const Doc doc = Open(Form()
                             .Text("name", {.flags = FieldFlag::Required, .entries = "/TU(100%s name)"})
                             .CheckBox("agree", {.flags = FieldFlag::Required}));
    // Of several, the first in the walk's order is named.
    for (const char* list : {"[(name)]", "[(agree)]", "[(name) (agree)]"}) {
        // A plain handle and not an owning one, because the export closes the document when it
        // fails and an owner would close it a second time.
        const ObjDoc fdf = ObjDocNew();
        const FDFExportParams params{
            .doc = doc.model(), .fields = Parse(list), .onlyListed = true, .checkRequired = true};
        EXPECT_EQ(Try([&] { FDFExportFields(params, fdf); }), CodeOf(FdfError::RequiredFieldEmpty));
        // Using the handle must fail, which proves that the document was closed.
        EXPECT_TRUE(Try([&] { ObjDocGetRoot(fdf); }));
    }
    // The field's tooltip is used as its name when there is one. The %s in it must appear as it
    // stands and not be taken for a format.
    const std::string name = "The required field, \"100%s name\", was found empty during export.";
    EXPECT_THAT(alerts, ElementsAre(name, "The required field, \"agree\", was found empty during export.", name));
}

TEST_F(FdfExport, CommitsTheFieldBeingTypedInto) {
    Doc doc = Open(Form().Text("a"));
    doc.Click("a").Keys("typed");
    // The window is passed so that the export can commit the text that is still being typed there.
    EXPECT_EQ(Export(doc, {.view = doc.window()}), "/Fields[<</V(typed)/T(a)>>]");
}

TEST_F(FdfExport, TableEntriesTakeFieldReferencesAndCheckTheRecordsSize) {
    const Doc doc = Open(Form()
                             .Object(1, "<</FT/Tx/T(a)/V(1)>>")
                             .Fields("1 0 R")
                             .Text("b", {.value = "2"})
                             .CatalogEntries("/List[1 0 R (c)]"));
    // The list mixes a reference to a field with a name that no field has.
    const ObjHandle list = At(doc.Catalog(), "List");
    ModelDocClearFlags(doc.model(), DocFlag::Modified);
    // The export resolves the reference on the side. Afterwards the caller's list still holds it,
    // and the document does not count as modified.
    const OwnedObjDoc fdf{FDFExportFieldArray(doc.model(), list, true, false, true, false, {})};
    EXPECT_EQ(Syntax(FDFGetDict(fdf), "Fields"), "[<</T (a) /V (1)>>]");
    EXPECT_EQ(Syntax(list), "[R (c)]");
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
    // Normalizing in place, in contrast, changes the list itself and puts the full name where the
    // reference was.
    EXPECT_EQ(Syntax(FieldsArrayNormalize(list, Normalize::InPlace)), "[(a) (c)]");

    // A size of 4 cannot cover the record, so it is refused before its members are used.
    EXPECT_EQ(Try([&] { FDFExportByRecord({.size = 4, .doc = doc.model()}); }), kErrBadArgument);
}

TEST_F(FdfExport, FailureAtAnyHostCallIsRaisedAndRestoresTheCursor) {
    const Doc doc = Open(Form().Text("a.b", {.value = "1"}).CheckBox("c"));
    const std::string whole = Syntax(FDFGetDict(OwnedObjDoc{FDFExportByRecord({.doc = doc.model()})}));
    const ViewCursor cursor = ViewGetCurrentCursor();
    // Each round makes one host call fail: the first, then the second, and so on. When the failure
    // is still armed after a round, the export made fewer calls than that, so every one has been
    // tried and the loop ends.
    for (int64_t call = 1; !host::gCallFailure.IsArmed(); ++call) {
        host::gCallFailure.Arm(call);
        const OwnedObjDoc fdf{TryOr(nullptr, [&] { return FDFExportByRecord({.doc = doc.model()}); })};
        // A round may end with an error, or with the failure not reached. If the export got over
        // the failure, its result must equal the undisturbed one, so nothing may be dropped
        // silently.
        EXPECT_TRUE(!fdf || host::gCallFailure.IsArmed() || Syntax(FDFGetDict(fdf)) == whole) << call;
        EXPECT_EQ(ViewGetCurrentCursor(), cursor);
    }
    // Disarms what the last round left over, which would otherwise hit a later host call.
    host::gCallFailure.Arm(0);
}

// Exports a document as URL-encoded pairs and gives back the whole text of the file.
class FormData : public FdfTest {
protected:
    std::string Encode(const Doc& doc, const std::string& list = "null", std::string_view extra = {}) {
        // The old content would show up behind a short export if the file were not cut.
        const std::string path = Write("out.txt", std::string(500, 'x'));
        const ObjHandle names = Parse(list);
        // The file is handed over and closed when this statement ends, so reading it afterwards
        // sees everything that was written.
        FormDataExport(doc.model(), names, true, includeEmpty, OwnedFile{SupFileOpen(path, FileMode::Write)}, extra);
        return ReadFile(path);
    }

    // Read by Encode at each call, so a test sets it beforehand.
    bool includeEmpty = false;
};

TEST_F(FormData, PairsComeInTheOrderOfTheIndex) {
    const Doc doc = Open(Form()
                             .Text("name", {.value = "50%~"})
                             .Text("A B", {.value = "x y"})
                             .CheckBox("chk", {.value = "Yes"})
                             .CheckBox("off")
                             .Text("memo", {.value = "1\r\n2\n3"})
                             .Text("pw", {.value = "s", .flags = FieldFlag::Password}));
    // The pairs follow the order of the form and not the alphabet. The unchecked box is left out,
    // while the password is written, both unlike the FDF export. Each kind of line break becomes
    // %0d%0a.
    EXPECT_EQ(Encode(doc), "name=50%25%7e&A+B=x+y&chk=Yes&memo=1%0d%0a2%0d%0a3&pw=s");
    // With a list, the order of the list counts.
    EXPECT_EQ(Encode(doc, "[(pw) (chk)]"), "pw=s&chk=Yes");
}

TEST_F(FormData, EscapesAllButLettersDigitsAndFourMarks) {
    // A return, a return with a line feed and a line feed alone are one line break each, so the
    // four characters give three. The space becomes a plus sign, and a real plus sign is escaped.
    EXPECT_EQ(URLEncode("azAZ09.-_* \r\r\n\n&=+\x01{\xFF"), "azAZ09.-_*+%0d%0a%0d%0a%0d%0a%26%3d%2b%01%7b%ff");
}

TEST_F(FormData, EmptyValuesMappingNamesAndExtraPairs) {
    const Doc doc = Open(Form()
                             .Text("empty", {.entries = "/TM(mapped)"})
                             .Combo("blank", {.value = " ", .options = {"( )"}})
                             .List("several", {.entries = "/V[(1)(2)]"})
                             .Text("private", {.value = "p", .flags = FieldFlag::NoExport})
                             .Button("go"));
    const std::string all = "[(empty) (blank) (several) (private) (go)]";
    // The chosen option is a space, which is written as an empty value but still counts as one.
    // The empty field, the one with several values, the private one and the button are left out.
    EXPECT_EQ(Encode(doc, all), "blank=");
    includeEmpty = true;
    // The empty field now comes under its mapping name, TM. The extra text is split into pairs,
    // and each value is escaped, so 2 0 becomes 2+0.
    EXPECT_EQ(Encode(doc, all, "b.x=10&b.y=2 0"), "mapped=&blank=&b.x=10&b.y=2+0");
    EXPECT_EQ(Encode(doc, "[]", "Go"), "Go=");
    // This text is taken as a single name without a value, so the sign inside it is escaped.
    EXPECT_EQ(Encode(doc, "[]", "a=b"), "a%3db=");
}

TEST_F(FormData, UnicodeValueMakesAllShiftJisWithReferencesForWhatThatLacks) {
    const Doc doc = Open(Form().Text("a", {.value = "\xA7\xE9"}).Text("b", {.value = kHiraganaAndSmile}));
    // Alone, the value keeps the bytes of its stored encoding.
    EXPECT_EQ(Encode(doc, "[(a)]"), "a=%a7%e9");
    // The value of b forces Shift-JIS on both. Characters missing there become numeric references,
    // such as &#233;, whose own marks are then escaped.
    EXPECT_EQ(Encode(doc, "[(a) (b)]"), "a=%81%98%26%23233%3b&b=%82%a0%26%23128513%3b");
}

TEST_F(FormData, EmptyRequiredFieldStopsIt) {
    const Doc doc = Open(Form().Text("a", {.flags = FieldFlag::Required}));
    // The user is told once, and the error still reaches the caller.
    EXPECT_EQ(Try([&] { Encode(doc); }), CodeOf(FdfError::RequiredFieldEmpty));
    EXPECT_EQ(alerts.size(), 1u);
}

using FileDialogs = FdfTest;

TEST_F(FileDialogs, OpenDialogsOfferTheirKindOfFile) {
    app();
    std::vector<std::string> shown;
    ui::Unattended().file = [&](const ui::FileChooser& chooser) {
        std::string text = chooser.title + ';' + chooser.name + ';' + chooser.extension + ';' + chooser.acceptLabel;
        for (const ui::FileFilter& filter : chooser.filters) text += ';' + filter.label + '=' + filter.pattern;
        shown.push_back(text);
        // No choice means that the user cancelled, which both functions report as an empty path.
        return std::nullopt;
    };
    EXPECT_EQ(FormChooseFormFile({}), "");
    EXPECT_EQ(FormDataChooseImportFile({}), "");
    EXPECT_THAT(shown,
                ElementsAre("Select File Containing Form;*.pdf;pdf;&Select;Folivo (*.pdf)=*.pdf;All Files (*.*)=*.*",
                            "Select File Containing Form Data;*.fdf;fdf;&Select;Form Data (*.fdf)=*.fdf;"
                            "All Files (*.*)=*.*"));
}

TEST_F(FileDialogs, FileIsFoundAlongTheSearchPath) {
    app();
    const std::filesystem::path file = Write("second/wanted.fdf", "");
    // The first folder does not exist, so the search has to pass over it and go on to the second.
    setenv("PATH", ((folder() / "first").native() + ':' + file.parent_path().native()).c_str(), true);
    EXPECT_EQ(FileFindOnSystemPath("wanted.fdf"), file);
    EXPECT_EQ(FileFindOnSystemPath("other.fdf"), "");
    // An empty name joined to a folder would give the folder itself, which exists. It must not
    // count as a file that was found.
    EXPECT_EQ(FileFindOnSystemPath(""), "");
}

}  // namespace
}  // namespace folivo::test
