#include "tests/support/host_fixture.h"

namespace folivo::test {
namespace {

using namespace std::string_literals;
using Objects = HostTest;

TEST_F(Objects, DirectObjectsHaveIdentityAndChangeInPlace) {
    const OwnedModelDoc doc = Load(Form().CatalogEntries("/A[<</K 1>> <</K 1>>]"));
    const ObjHandle first = At(Root(doc), "A/0");
    EXPECT_TRUE(ObjEqual(first, At(Root(doc), "A/0")));
    EXPECT_FALSE(ObjEqual(first, At(Root(doc), "A/1")));
    EXPECT_TRUE(ModelDocGetFlags(doc).empty());

    ObjDictPut(first, Key("K"), ObjNewFixed(ObjGetDoc(first), Storage::Direct, 0.1_fx));
    ObjArrayPut(At(Root(doc), "A"), 3, ObjNewBoolean(ObjGetDoc(first), Storage::Direct, true));
    EXPECT_EQ(Syntax(Root(doc), "A"), "[<</K 0.1>> <</K 1>> null true]");
    EXPECT_EQ(ModelDocGetFlags(doc), DocFlag::Modified);
}

TEST_F(Objects, WrongTypesIndexesAndOwnersRaise) {
    const OwnedModelDoc doc = Load(Form().CatalogEntries("/A[(s)]"));
    const ObjHandle array = At(Root(doc), "A");
    const OwnedObjDoc other{ObjDocNew()};
    const ObjHandle closed = ObjDocGetRoot(OwnedObjDoc{ObjDocNew()});
    const std::function<void()> misuses[] = {
        [&] { ObjDictGet(array, Key("K")); },
        [&] { ObjGetInteger(ObjArrayGet(array, 0)); },
        [&] { ObjArrayGet(array, 1); },
        [&] { ObjArrayPut(array, -1, {}); },
        [&] { ObjArrayPut(array, 0, ObjNewDict(other, Storage::Direct)); },
        [&] { ObjGetType(closed); },
    };
    for (const auto& misuse : misuses) EXPECT_EQ(Try(misuse), kErrBadArgument) << &misuse - misuses;
    EXPECT_TRUE(ModelDocGetFlags(doc).empty());
}

TEST_F(Objects, CompressedStreamSurvivesSaving) {
    const OwnedModelDoc doc = Load(Form().CatalogEntries("/Attributes<</Filter[/FlateDecode]>>"));
    const std::string content(5000, 'q');
    const Owned<Stream, SupStreamClose> data{SupStreamFromMemory(content)};
    const ObjHandle stream = ObjNewStream(ModelDocGetObjDoc(doc), data, At(Root(doc), "Attributes"), true);
    ObjDictPut(Root(doc), Key("S"), stream);
    EXPECT_LT(ObjStreamLength(stream), 100u);
    EXPECT_EQ(Data(stream), content);

    const std::string path = folder() / "saved.pdf";
    ModelDocSave(doc, path);
    EXPECT_EQ(Data(At(Root(OwnedModelDoc{ModelDocOpen(path)}), "S")), content);
}

class PdfFiles : public HostTest {
protected:
    OwnedModelDoc Open(const std::string& bytes) {
        return OwnedModelDoc{ModelDocOpen(Write("in.pdf", bytes).native())};
    }

    /// Saved and opened again, after the PDF library has found nothing wrong with the saved file.
    OwnedModelDoc SavedAndOpened(ModelDoc doc) {
        const std::string path = folder() / "saved.pdf";
        ModelDocSave(doc, path);
        const Finished check = RunProgram({"qpdf", "--check", path});
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        // Each entry of the table gives, in ten digits, where its object begins.
        const std::string bytes = ReadFile(path);
        const size_t table = bytes.rfind("xref\n0 ");
        std::istringstream entries{bytes.substr(table)};
        std::string line;
        for (int skipped = 0; skipped < 3; ++skipped) std::getline(entries, line);
        for (int number = 1; std::getline(entries, line) && !line.starts_with("trailer"); ++number) {
            EXPECT_EQ(line.size(), 19U) << line;
            EXPECT_EQ(line.substr(10), " 00000 n ");
            EXPECT_EQ(bytes.substr(std::stoul(line.substr(0, 10))).rfind(std::to_string(number) + " 0 obj\n", 0), 0U)
                << line;
        }
        return OwnedModelDoc{ModelDocOpen(path)};
    }

    /// A file of these objects with its cross-reference table, and then each update with its own.
    static std::string File(const std::vector<std::string>& objects, const std::vector<std::string>& updates = {}) {
        std::string file = "%PDF-1.4\n";
        size_t previous = 0;
        int size = 0;
        for (const auto& section : {objects, updates}) {
            if (section.empty()) continue;
            std::string table;
            for (const std::string& object : section) {
                const int number = std::stoi(object);
                char entry[32];
                std::snprintf(entry, sizeof entry, "%d 1\n%010zu 00000 n \n", number, file.size());
                table += entry;
                file += object + "\n";
                size = std::max(size, number + 1);
            }
            const size_t at = file.size();
            file += "xref\n0 1\n0000000000 65535 f \n" + table + "trailer\n<</Size " + std::to_string(size) +
                    "/Root 1 0 R" + (previous ? "/Prev " + std::to_string(previous) : "") + ">>\nstartxref\n" +
                    std::to_string(at) + "\n%%EOF\n";
            previous = at;
        }
        return file;
    }
};

TEST_F(PdfFiles, AnUpdatedFileReadsAsItsLastUpdateAndSavesWhole) {
    const OwnedModelDoc doc =
        Open(File({"1 0 obj <</Type/Catalog/Pages 2 0 R/V 3 0 R/S 4 0 R/N null/Gone 9 0 R>> endobj",
                   "2 0 obj <</Type/Pages/Kids[8 0 R]/Count 1>> endobj", "3 0 obj (first) endobj",
                   "4 0 obj <</Length 999>> stream\nab)c\nendstream endobj", "5 0 obj (nobody's) endobj",
                   "8 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 100 100]>> endobj"},
                  {"3 0 obj [(second) 6 0 R] endobj", "6 0 obj <</Length 7 0 R>> stream\r\nxyz\r\nendstream\nendobj",
                   "7 0 obj 5 endobj"}));
    const OwnedModelDoc saved = SavedAndOpened(doc);
    for (const ObjHandle root : {Root(doc), Root(saved)}) {
        EXPECT_EQ(ObjGetString(At(root, "V/0")), "second");
        EXPECT_EQ(Data(At(root, "V/1")), "xyz\r\n");
        EXPECT_EQ(Data(At(root, "S")), "ab)c");
        EXPECT_FALSE(ObjDictHasKey(root, Key("N")));
        EXPECT_EQ(ObjGetType(At(root, "Gone")), ObjType::Null);
    }
    // What nothing refers to is left out.
    ModelDocSave(doc, (folder() / "again.pdf").native());
    EXPECT_THAT(ReadFile(folder() / "again.pdf"), Not(HasSubstr("nobody")));
}

TEST_F(PdfFiles, ObjectStreamsAndCompressedTablesAreRead) {
    const std::string plain = Write("plain.pdf", Form().Text("name", {.value = "Ada"}).Bytes());
    const std::string packed = folder() / "packed.pdf";
    ASSERT_EQ(RunProgram({"qpdf", "--object-streams=generate", plain, packed}).status, 0);
    const OwnedModelDoc doc{ModelDocOpen(packed)};
    EXPECT_EQ(ObjGetString(At(Root(doc), "FoliForm/Fields/0/V")), "Ada");
    EXPECT_EQ(ObjGetString(At(Root(SavedAndOpened(doc)), "FoliForm/Fields/0/V")), "Ada");
}

class Fdf : public HostTest {
protected:
    OwnedObjDoc Read(std::string_view bytes) { return OwnedObjDoc{ObjDocOpen(Write("in.fdf", bytes).native())}; }
    OwnedObjDoc ReadObjects(const std::string& objects) {
        return Read("%FDF-1.2\n" + objects + "\ntrailer<</Root 1 0 R>>\n%%EOF\n");
    }

    std::string Written(ObjDoc fdf) {
        const std::string path = folder() / "out.fdf";
        ObjDocSave(fdf, OwnedFile{SupFileOpen(path, {FileMode::Write, FileMode::Create})});
        return ReadFile(path);
    }
};

TEST_F(Fdf, KeepsKeyOrderAndReplacesALongerFile) {
    Write("out.fdf", std::string(1000, 'x'));
    const std::string bytes =
        Written(ReadObjects("1 0 obj << /Z [ << /V (1) /T /a >> 2 3.5 ] /A null /B 7 0 R >> endobj"
                            " 7 0 obj true endobj 8 0 obj (unused) endobj"));
    EXPECT_EQ(bytes,
              "%FDF-1.2\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<</Z[<</V(1)/T/a>> 2 3.5]/A null/B 2 0 R>>\nendobj\n"
              "2 0 obj\ntrue\nendobj\ntrailer\n<</Root 1 0 R>>\n%%EOF\n");
}

TEST_F(Fdf, KeyGivenAgainReplacesItsEntryInItsOwnDictionaryOnly) {
    const std::string bytes =
        Written(ReadObjects("1 0 obj << /A 1 /N << /A (x) /B [1 [2 3] 4] /A (y) >> /C 5 /C 6 >> endobj"));
    EXPECT_THAT(bytes, HasSubstr("1 0 obj\n<</A 1/N<</B[1 [2 3] 4]/A(y)>>/C 6>>\nendobj\n"));
}

TEST_F(Fdf, ReadsEveryFormOfStringNameAndStream) {
    const OwnedObjDoc first = ReadObjects(
        "1 0 obj<</L(a(b)\\)\\101\\0\\r\\\n%\\q)/H<FE ff 004>/N/A#20#2fB % comment\r/Self 1 0 R/Missing 9 0 R"
        "/Exact 2 0 R/Wrong 3 0 R/Hex 4 0 R/Numbers[+3 -.5 4.]/Lines(x\r\ny\rz\n\\\r\n)>>endobj\n"
        "2 0 obj<</Length 11>>stream\r\nendstream \n\nendstream endobj\n"
        "3 0 obj<</Length 999>>stream\nabc\nendstream endobj\n"
        "4 0 obj<</Length 5 0 R/Filter 6 0 R>>stream\n4142>\nendstream endobj 5 0 obj 5 endobj\n"
        "6 0 obj/ASCIIHexDecode endobj\nxref\n0 1\n0000000000 65535 f ");
    const OwnedObjDoc rewritten = Read(Written(first));
    for (const ObjHandle root : {ObjDocGetRoot(first), ObjDocGetRoot(rewritten)}) {
        EXPECT_EQ(ObjGetString(At(root, "L")), "a(b))A\0\r%q"s);
        EXPECT_EQ(ObjGetString(At(root, "H")), "\xFE\xFF\0\x40"s);
        EXPECT_EQ(ObjGetName(At(root, "N")), Key("A /B"));
        EXPECT_TRUE(ObjEqual(At(root, "Self"), root));
        EXPECT_FALSE(ObjDictHasKey(root, Key("Missing")));
        EXPECT_EQ(Data(At(root, "Exact")), "endstream \n");
        EXPECT_EQ(Data(At(root, "Wrong")), "abc");
        EXPECT_EQ(Data(At(root, "Hex")), "AB");
        EXPECT_EQ(Syntax(root, "Numbers"), "[3 -0.5 4]");
        // Each end of line is one line feed, whichever bytes end it; after a backslash it is no part of the string.
        EXPECT_EQ(ObjGetString(At(root, "Lines")), "x\ny\nz\n");
    }
}

TEST_F(Fdf, RefusesOtherFilesAndEveryTruncation) {
    EXPECT_EQ(Try([&] { Read(Form().Bytes()); }), kErrNotPdf);
    EXPECT_THAT(SupErrorGetText(kErrNotPdf).str(), HasSubstr("%PDF"));
    EXPECT_EQ(Try([&] { ObjDocOpen((folder() / "missing.fdf").native()); }), kErrFileNotFound);
    EXPECT_EQ(Try([&] { ReadObjects("1 0 obj<</A" + std::string(100'000, '[')); }), kErrDamagedFile);

    const std::string whole =
        "%FDF-1.2\n1 0 obj<</F[(a\\)) <41>]/S 2 0 R>>endobj 2 0 obj<</Length 1>>stream\nx\nendstream endobj "
        "trailer<</Root 1 0 R>>";
    EXPECT_TRUE(Read(whole));
    for (size_t size = kFdfHeader.size(); size < whole.size(); ++size) {
        EXPECT_EQ(Try([&] { Read(whole.substr(0, size)); }), kErrDamagedFile) << size;
    }
}

}  // namespace
}  // namespace folivo::test
