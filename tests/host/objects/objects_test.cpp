/*
 * Checks how objects are read, changed and saved, through handles that belong to an open document.
 * The first tests work on objects in memory; the PdfFiles tests go through real files, and the Fdf
 * tests through small texts in FDF syntax. A typical test writes a file into the test's folder,
 * opens it, changes an object that At reaches by a path such as "FoliForm/Fields/0", saves, and
 * then compares both the raw bytes and the values of a reopened document. The raw bytes tell an
 * appended update, which begins with all of the old file, from a file written whole. Outside
 * programs judge many of the saved PDF files as well.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "host/objects/pdf_file.h"
#include "tests/support/host_fixture.h"

namespace folivo::test {
namespace {

using namespace std::string_literals;
using Objects = HostTest;

TEST_F(Objects, DirectObjectsHaveIdentityAndChangeInPlace) {
    const OwnedModelDoc doc = Load(Form().CatalogEntries("/A[<</K 1>> <</K 1>>]"));
    // ObjEqual tells whether two handles mean the same object, not whether the contents match:
    // both entries of A are written alike, yet the second does not equal the first.
    const ObjHandle first = At(Root(doc), "A/0");
    EXPECT_TRUE(ObjEqual(first, At(Root(doc), "A/0")));
    EXPECT_FALSE(ObjEqual(first, At(Root(doc), "A/1")));
    EXPECT_TRUE(ModelDocGetFlags(doc).empty());

    ObjDictPut(first, Key("K"), ObjNewFixed(ObjGetDoc(first), Storage::Direct, 0.1_fx));
    // Index 3 lies past the end of an array of two, so the gap at index 2 is filled with null and
    // the new value becomes the fourth entry.
    ObjArrayPut(At(Root(doc), "A"), 3, ObjNewBoolean(ObjGetDoc(first), Storage::Direct, true));
    EXPECT_EQ(Syntax(Root(doc), "A"), "[<</K 0.1>> <</K 1>> null true]");
    EXPECT_EQ(ModelDocGetFlags(doc), DocFlag::Modified);
}

TEST_F(Objects, WrongTypesIndexesAndOwnersRaise) {
    const OwnedModelDoc doc = Load(Form().CatalogEntries("/A[(s)]"));
    const ObjHandle array = At(Root(doc), "A");
    const OwnedObjDoc other{ObjDocNew()};
    // The temporary owner closes its document at the end of this statement, so the handle outlives
    // the document that it belongs to.
    const ObjHandle closed = ObjDocGetRoot(OwnedObjDoc{ObjDocNew()});
    // In order: a dictionary call on an array, an integer read from a string, an index equal to
    // the length, a negative index, a direct object that belongs to another document, and a handle
    // whose document is closed.
    const std::function<void()> misuses[] = {
        [&] { ObjDictGet(array, Key("K")); },
        [&] { ObjGetInteger(ObjArrayGet(array, 0)); },
        [&] { ObjArrayGet(array, 1); },
        [&] { ObjArrayPut(array, -1, {}); },
        [&] { ObjArrayPut(array, 0, ObjNewDict(other, Storage::Direct)); },
        [&] { ObjGetType(closed); },
    };
    // The pointer difference gives the index of the misuse, so a failure names the one that was
    // not refused.
    for (const auto& misuse : misuses) EXPECT_EQ(Try(misuse), kErrBadArgument) << &misuse - misuses;
    // A refused call must leave the document unmarked, or a later save would write an update for
    // nothing.
    EXPECT_TRUE(ModelDocGetFlags(doc).empty());
}

TEST_F(Objects, CompressedStreamSurvivesSaving) {
    const OwnedModelDoc doc = Load(Form().CatalogEntries("/Attributes<</Filter[/FlateDecode]>>"));
    const std::string content(5000, 'q');
    const Owned<Stream, SupStreamClose> data{SupStreamFromMemory(content)};
    // The content is handed over plain, with a dictionary that names FlateDecode. 5000 equal bytes
    // deflate to well under 100, so the length shows that the stored data is encoded, while Data
    // gives back the decoded bytes.
    const ObjHandle stream = ObjNewStream(ModelDocGetObjDoc(doc), data, At(Root(doc), "Attributes"), true);
    ObjDictPut(Root(doc), Key("S"), stream);
    EXPECT_LT(ObjStreamLength(stream), 100u);
    EXPECT_EQ(Data(stream), content);

    const std::string path = folder() / "saved.pdf";
    ModelDocSave(doc, path);
    // The reopened document is a temporary that lives until the end of the whole statement, long
    // enough for its handle to be read. A handle kept beyond that would belong to a closed
    // document.
    EXPECT_EQ(Data(At(Root(OwnedModelDoc{ModelDocOpen(path)}), "S")), content);
}

/// How often a text comes in a file.
size_t Count(std::string_view bytes, std::string_view text) {
    // The search goes on one byte after each hit, so overlapping hits count too: "aa" comes twice
    // in "aaa".
    size_t count = 0;
    for (size_t at = bytes.find(text); at != bytes.npos; at = bytes.find(text, at + 1)) ++count;
    return count;
}

class PdfFiles : public HostTest {
protected:
    OwnedModelDoc Open(const std::string& bytes) {
        return OwnedModelDoc{ModelDocOpen(Write("in.pdf", bytes).native())};
    }

    /// Whether the PDF library, the rasteriser's tools and Ghostscript find nothing wrong with a file.
    static void ExpectSound(const std::string& path) {
        // The type is spelled out on the first list so that the element type of the whole braced
        // list can be deduced from it; the other lists then convert to it.
        for (const std::vector<std::string>& check :
             {std::vector<std::string>{"qpdf", "--check", path},
              {"pdfinfo", path},
              {"pdftotext", path, "-"},
              {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=nullpage", path}}) {
            const Finished run = RunProgram(check);
            EXPECT_EQ(run.status, 0) << check[0] << ": " << run.out << run.err;
            // Ghostscript says what it had to repair, and goes on.
            if (check[0] == "gs") {
                EXPECT_THAT(run.out + run.err, Not(HasSubstr("Error"))) << path;
            }
        }
        // Each entry of each table gives, in ten digits, where its object begins.
        const std::string bytes = ReadFile(path);
        // The line feed in front keeps "startxref" from matching, as its "xref" follows a "t". The
        // text is 6 bytes long, so the rows start at table + 6. A file that has only
        // cross-reference streams never enters this loop.
        for (size_t table = bytes.find("\nxref\n"); table != bytes.npos; table = bytes.find("\nxref\n", table + 1)) {
            std::istringstream lines{bytes.substr(table + 6)};
            std::string line;
            // While left is 0, the next line is the head of a subsection. After "3 2", number is 3
            // and left is 2, so the two lines that follow describe objects 3 and 4, and the line
            // after them is a head again.
            for (unsigned long number = 0, left = 0; std::getline(lines, line) && !line.starts_with("trailer");) {
                if (left == 0) {
                    std::istringstream{line} >> number >> left;
                    continue;
                }
                --left;
                // A row takes 20 bytes including its two-byte line end, and getline removes the
                // line feed, which leaves 19. Ten digits, a space, five digits and a space come
                // first, so the letter n or f is at index 17.
                EXPECT_EQ(line.size(), 19U) << line;
                if (line[17] == 'n') {
                    // rfind from position 0 tests for a prefix. The space after the number
                    // matters: without it, object 1 would also be found where object 12 begins. An
                    // offset beyond the end of the file makes substr throw, which fails the test
                    // too.
                    EXPECT_EQ(bytes.substr(std::stoul(line.substr(0, 10))).rfind(std::to_string(number) + ' ', 0), 0U)
                        << line;
                }
                ++number;
            }
        }
    }

    /// Saved and opened again, after the PDF library has found nothing wrong with the saved file.
    OwnedModelDoc SavedAndOpened(ModelDoc doc, const std::string& path) {
        ModelDocSave(doc, path);
        ExpectSound(path);
        return OwnedModelDoc{ModelDocOpen(path)};
    }
    OwnedModelDoc SavedAndOpened(ModelDoc doc) { return SavedAndOpened(doc, folder() / "saved.pdf"); }

    /// A file of these objects with its cross-reference table, and then each update with its own.
    static std::string File(const std::vector<std::string>& objects, const std::vector<std::string>& updates = {}) {
        std::string file = "%PDF-1.4\n";
        size_t previous = 0;
        int size = 0;
        // There are at most two sections: all of objects, then all of updates together under one
        // table and trailer. Without updates the file ends after the first.
        for (const auto& section : {objects, updates}) {
            if (section.empty()) continue;
            std::string table;
            for (const std::string& object : section) {
                // stoi stops at the first character that is no digit, so "8 0 obj ..." gives 8.
                // Each text must therefore begin with its object number.
                const int number = std::stoi(object);
                char entry[32];
                // The offset is the file's size before the object is appended, so this has to come
                // before the object is added. Each object gets a subsection of its own, which lets
                // numbers have gaps without rows for the unused ones.
                std::snprintf(entry, sizeof entry, "%d 1\n%010zu 00000 n \n", number, file.size());
                table += entry;
                file += object + "\n";
                // The size is kept from one section to the next: with objects up to 8 and an
                // update up to 7, both trailers say 9, one more than the highest number in the
                // file.
                size = std::max(size, number + 1);
            }
            const size_t at = file.size();
            file += "xref\n0 1\n0000000000 65535 f \n" + table + "trailer\n<</Size " + std::to_string(size) +
                    "/Root 1 0 R" + (previous ? "/Prev " + std::to_string(previous) : "") + ">>\nstartxref\n" +
                    std::to_string(at) + "\n%%EOF\n";
            // Zero stands for no earlier table, which is unambiguous because the header comes
            // before any table. The second trailer thus gets a Prev entry and the first does not.
            previous = at;
        }
        return file;
    }

    /// The form as a file with a table, or with object streams and a cross-reference stream.
    std::string Packed(const Form& form, bool objectStreams, const std::string& name = "form.pdf") {
        // The plain file has a name of its own because qpdf reads one file and writes another.
        // Both stay in the test's folder.
        const std::string plain = Write("plain-" + name, form.Bytes());
        if (!objectStreams) return Write(name, ReadFile(plain));
        const std::string packed = folder() / name;
        EXPECT_EQ(RunProgram({"qpdf", "--object-streams=generate", plain, packed}).status, 0);
        return packed;
    }
};

TEST_F(PdfFiles, AnUpdatedFileReadsAsItsLastUpdateAndSavesAnotherUpdate) {
    // The update replaces object 3 and adds 6 and 7. Object 6 finds its length in object 7, and
    // those 5 bytes take in the line end after "xyz", so it is data. Object 4 claims 999 bytes, so
    // its data has to be found by its endstream, without the line feed before that. Object 9 is
    // named but defined nowhere.
    const std::string original =
        File({"1 0 obj <</Type/Catalog/Pages 2 0 R/V 3 0 R/S 4 0 R/N null/Gone 9 0 R>> endobj",
              "2 0 obj <</Type/Pages/Kids[8 0 R]/Count 1>> endobj", "3 0 obj (first) endobj",
              "4 0 obj <</Length 999>> stream\nab)c\nendstream endobj", "5 0 obj (nobody's) endobj",
              "8 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 100 100]>> endobj"},
             {"3 0 obj [(second) 6 0 R] endobj", "6 0 obj <</Length 7 0 R>> stream\r\nxyz\r\nendstream\nendobj",
              "7 0 obj 5 endobj"});
    const OwnedModelDoc doc = Open(original);
    // The stream whose Length is wrong is written anew, with its data as read.
    ObjDictPut(ObjStreamGetDict(At(Root(doc), "S")), Key("Seen"),
               ObjNewBoolean(ModelDocGetObjDoc(doc), Storage::Direct, true));
    const OwnedModelDoc saved = SavedAndOpened(doc);
    EXPECT_THAT(ReadFile(folder() / "saved.pdf"), testing::StartsWith(original));
    // The same expectations hold for the document still open and for the one read back, so the
    // save must neither disturb the first nor lose anything in the second.
    for (const ObjHandle root : {Root(doc), Root(saved)}) {
        EXPECT_EQ(ObjGetString(At(root, "V/0")), "second");
        EXPECT_EQ(Data(At(root, "V/1")), "xyz\r\n");
        EXPECT_EQ(Data(At(root, "S")), "ab)c");
        EXPECT_TRUE(ObjGetBoolean(At(root, "S/Seen")));
        EXPECT_FALSE(ObjDictHasKey(root, Key("N")));
        EXPECT_EQ(ObjGetType(At(root, "Gone")), ObjType::Null);
    }
}

TEST_F(PdfFiles, ObjectStreamsAndCompressedTablesAreRead) {
    const std::string packed = Packed(Form().Text("name", {.value = "Ada"}), true);
    const OwnedModelDoc doc{ModelDocOpen(packed)};
    EXPECT_EQ(ObjGetString(At(Root(doc), "FoliForm/Fields/0/V")), "Ada");
    EXPECT_EQ(ObjGetString(At(Root(SavedAndOpened(doc)), "FoliForm/Fields/0/V")), "Ada");
}

TEST_F(PdfFiles, EachSaveAppendsWhatChangedAfterTheBytesThatASignatureCovers) {
    // The word ByteRange comes from the signature's value alone, so finding it in an update would
    // mean that the signature was written again.
    const Form form = Form()
                          .Text("name")
                          .Signature("signed", {.entries = "/V 90 0 R"})
                          .Object(90, "<</Type/Sig/ByteRange[0 10 20 30]/Contents<0A0B0C>>>");
    for (const bool objectStreams : {false, true}) {
        SCOPED_TRACE(objectStreams ? "object streams" : "a table");
        const std::string path = Packed(form, objectStreams);
        const std::string original = ReadFile(path);
        const OwnedModelDoc doc{ModelDocOpen(path)};
        // Reading is no change.
        const ObjHandle fields = At(Root(doc), "FoliForm/Fields");
        // Writing out each field makes the document load its objects, so the save that follows
        // shows that loaded objects do not count as changed.
        for (int32_t i = 0; i < ObjArrayLength(fields); ++i) Syntax(ObjArrayGet(fields, i));
        ModelDocSave(doc, path);
        EXPECT_EQ(ReadFile(path), original);
        // Nor is putting what is there: the same object, or a direct value equal to the one there.
        ObjDictPut(At(Root(doc), "FoliForm"), Key("Fields"), fields);
        ObjDictPut(Root(doc), Key("FoliForm"), At(Root(doc), "FoliForm"));
        ObjDictPut(ObjArrayGet(fields, 0), Key("T"), ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "name"));
        ObjDictPut(ObjArrayGet(fields, 0), Key("F"), ObjNewInteger(ModelDocGetObjDoc(doc), Storage::Direct, 4));
        ObjArrayPut(fields, 0, ObjArrayGet(fields, 0));
        EXPECT_FALSE(ModelDocGetFlags(doc).has(DocFlag::Modified));
        ModelDocSave(doc, path);
        EXPECT_EQ(ReadFile(path), original);

        // The same open document is saved to its own path twice, so after the first save it must
        // go on from the longer file and not from the one it opened.
        const auto fill = [&](const std::string& value) {
            ObjDictPut(At(Root(doc), "FoliForm/Fields/0"), Key("V"),
                       ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, value));
            ModelDocSave(doc, path);
            ExpectSound(path);
        };
        fill("Ada");
        const std::string first = ReadFile(path);
        ASSERT_THAT(first, testing::StartsWith(original));
        const std::string update = first.substr(original.size());
        EXPECT_THAT(update, Not(HasSubstr("ByteRange")));
        // An update keeps to the kind of cross-reference that the file already has: a table after
        // a table, a stream after a stream.
        EXPECT_THAT(update, objectStreams ? HasSubstr("/Type/ObjStm") : HasSubstr("\nxref\n"));
        EXPECT_EQ(update.find("/Type/XRef") != update.npos, objectStreams);
        EXPECT_LT(update.size(), 1000U);

        fill("Bob");
        const std::string second = ReadFile(path);
        ASSERT_THAT(second, testing::StartsWith(first));
        EXPECT_EQ(Count(second, "startxref"), Count(original, "startxref") + 2);
        // Each update follows the one before it, and what was there before can still be read.
        const size_t last = second.rfind("startxref");
        // The offset in the first save begins 10 bytes after the start of its last "startxref",
        // nine letters and a line feed, and stoul stops at the next line end. The second update
        // must name that offset as Prev.
        EXPECT_THAT(second.substr(first.size()),
                    HasSubstr("/Prev " + std::to_string(std::stoul(first.substr(first.rfind("startxref") + 10)))));
        EXPECT_GT(last, first.size());
        // The bytes of the first save are a prefix of the second, so cutting the file there gives
        // back the earlier state as a document that opens.
        const OwnedModelDoc before{ModelDocOpen(Write("before.pdf", first).native())};
        EXPECT_EQ(ObjGetString(At(Root(before), "FoliForm/Fields/0/V")), "Ada");
        const OwnedModelDoc after{ModelDocOpen(path)};
        EXPECT_EQ(ObjGetString(At(Root(after), "FoliForm/Fields/0/V")), "Bob");
        EXPECT_EQ(Syntax(At(Root(after), "FoliForm/Fields/1/V"), "ByteRange"), "[0 10 20 30]");
    }
}

TEST_F(PdfFiles, ACopyGetsTheFilesBytesAndTheUpdateAndTheDocumentStaysAsItWas) {
    const std::string path = Packed(Form().Text("name"), false);
    const std::string original = ReadFile(path);
    const OwnedModelDoc doc{ModelDocOpen(path)};
    ObjDictPut(At(Root(doc), "FoliForm/Fields/0"), Key("V"),
               ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Ada"));
    const std::string copy = folder() / "copy.pdf";
    ModelDocSaveWithParams(doc, {.flags = SaveFlag::Copy, .path = copy});
    ExpectSound(copy);
    EXPECT_THAT(ReadFile(copy), testing::StartsWith(original));
    EXPECT_EQ(ReadFile(path), original);
    // Still changed, so that saving it writes the change again.
    const std::string other = folder() / "other.pdf";
    ModelDocSave(doc, other);
    // Equal bytes show that the copy neither took the update into the document nor cleared the
    // change, and that nothing in the output depends on the path or on which save it is.
    EXPECT_EQ(ReadFile(other), ReadFile(copy));
}

TEST_F(PdfFiles, AFileThatCannotTakeAnUpdateIsWrittenWholeAndCompact) {
    // Object 5 is referred to by nothing, so it must vanish when the file is written whole,
    // whereas an update would keep it. The 48 blanks of object 9 show in the same way whether its
    // data was compressed.
    const std::string sound = File({"1 0 obj <</Type/Catalog/Pages 2 0 R/V(kept)>> endobj",
                                    "2 0 obj <</Type/Pages/Kids[8 0 R]/Count 1>> endobj", "5 0 obj (nobody's) endobj",
                                    "8 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 100 100]/Contents 9 0 R>> endobj",
                                    "9 0 obj <</Length 48>> stream\n" + std::string(48, ' ') + "\nendstream endobj"});
    // Each call damages a fresh copy, at the last place where the text occurs. The text has to be
    // there, since replace throws for a position of npos.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string bytes = sound;
        return bytes.replace(bytes.rfind(from), from.size(), to);
    };
    const auto hybrid = [&] {
        // A table whose trailer also names a cross-reference stream, which lists object 5 again.
        std::string bytes = sound;
        const size_t table = bytes.rfind("xref\n0 1");
        // The row has the widths 1, 4 and 1: type 1, the offset with its highest byte first, and
        // generation 0. Object 5 begins at byte 113 here, so the six bytes are 01 00 00 00 71 00.
        const size_t five = bytes.find("5 0 obj");
        std::string rows{'\x01'};
        for (const int shift : {24, 16, 8, 0}) rows += static_cast<char>(five >> shift);
        rows += '\0';
        const std::string stream =
            "20 0 obj <</Type/XRef/Size 10/W[1 4 1]/Index[5 1]/Length 6>>stream\n" + rows + "\nendstream endobj\n";
        // The stream goes in where the table began, after all the objects, so the offsets in the
        // table still hold and only the table itself moves. Hence startxref becomes the old
        // position plus the length of the stream, and XRefStm names the old position.
        bytes.insert(table, stream);
        const size_t start = bytes.rfind("startxref\n") + 10;
        bytes.replace(start, bytes.find('\n', start) - start, std::to_string(table + stream.size()));
        return bytes.replace(bytes.rfind("/Root 1 0 R"), 11, "/Root 1 0 R/XRefStm " + std::to_string(table));
    };
    // The first case puts a digit in front of the startxref offset, so that 500 would become 1500
    // and point to no table. Each case can still be opened, but none may be saved by appending.
    const std::pair<std::string, std::string> cases[] = {
        {"a table that was repaired", replaced("startxref\n", "startxref\n1")},
        {"a hybrid", hybrid()},
        {"a trailer without Size", replaced("/Size 10", "")},
        {"garbage at the end", sound + "garbage\x01\x02"},
    };
    for (const auto& [damage, bytes] : cases) {
        SCOPED_TRACE(damage);
        const OwnedModelDoc doc = Open(bytes);
        ModelDocSetInfo(doc, "Title", "T");
        const std::string path = folder() / "saved.pdf";
        const OwnedModelDoc saved = SavedAndOpened(doc, path);
        const std::string written = ReadFile(path);
        // The source says 1.4, but object streams belong to PDF 1.5, so the header has to change,
        // which no appended update could do.
        EXPECT_THAT(written, testing::StartsWith("%PDF-1.5\n"));
        EXPECT_EQ(Count(written, "startxref"), 1U);
        EXPECT_THAT(written, HasSubstr("/Type/ObjStm"));
        EXPECT_THAT(written, Not(HasSubstr("nobody")));
        // The blank content is stored with FlateDecode.
        EXPECT_THAT(written, Not(HasSubstr(std::string(48, ' '))));
        EXPECT_EQ(ObjGetString(At(Root(saved), "V")), "kept");
        EXPECT_EQ(ModelDocGetInfo(saved, "Title").value().view(), "T");
        // A second save appends to the file written whole.
        ModelDocSetInfo(doc, "Title", "U");
        ModelDocSave(doc, path);
        ExpectSound(path);
        EXPECT_THAT(ReadFile(path), testing::StartsWith(written));
        EXPECT_EQ(ModelDocGetInfo(OwnedModelDoc{ModelDocOpen(path)}, "Title").value().view(), "U");
    }
}

TEST_F(PdfFiles, AFileWhoseTableIsRepairedAsItsObjectsAreReadIsWrittenWhole) {
    // The field is not where the table says; nothing asks for it before the document is open.
    std::string bytes = Form().Text("name").Text("other").Bytes();
    // The text is 8 bytes long, so row is where the ten-digit offset of object 5001 starts. Ten
    // digits replace ten, so nothing else in the file moves.
    const size_t row = bytes.find("\n5001 1\n") + 8;
    bytes.replace(row, 10, "0000099999");
    const std::string path = Write("form.pdf", bytes);
    const OwnedModelDoc doc{ModelDocOpen(path)};
    ObjDictPut(At(Root(doc), "FoliForm/Fields/0"), Key("V"),
               ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Ada"));
    ModelDocSave(doc, path);
    ExpectSound(path);
    const std::string written = ReadFile(path);
    // An appended update would have brought a second startxref. One alone shows that the repair,
    // made when the field was reached after opening, still led to a whole write.
    EXPECT_EQ(Count(written, "startxref"), 1U);
    EXPECT_EQ(ObjGetString(At(Root(OwnedModelDoc{ModelDocOpen(path)}), "FoliForm/Fields/0/V")), "Ada");
    // The file written whole takes an update.
    ObjDictPut(At(Root(doc), "FoliForm/Fields/1"), Key("V"),
               ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Bob"));
    ModelDocSave(doc, path);
    ExpectSound(path);
    EXPECT_THAT(ReadFile(path), testing::StartsWith(written));
    EXPECT_EQ(ObjGetString(At(Root(OwnedModelDoc{ModelDocOpen(path)}), "FoliForm/Fields/1/V")), "Bob");
}

TEST_F(PdfFiles, AFileChangedOnDiskWhileOpenIsNotSavedOver) {
    // Large enough that its end lies on pages that nobody has read.
    const Form form = Form().Text("name").Stream(90, "", std::string(1 << 20, 'x')).CatalogEntries("/Big 90 0 R");
    const std::function<void(const std::string&)> changes[] = {
        [](const std::string& path) {
            std::ofstream{path, std::ios::app} << "% another program\n";
        },
        [](const std::string& path) { std::filesystem::resize_file(path, 2000); },
        [](const std::string& path) {
            // The same size, and the time that it last changed set back.
            const auto time = std::filesystem::last_write_time(path);
            // The edit lands half a mebibyte before the end, inside the long stream. The file is
            // closed before its time is set back, as a later flush would change the time again.
            // Comparing size and modification time is thus not enough to notice this change.
            std::fstream file{path, std::ios::in | std::ios::out | std::ios::binary};
            file.seekp(-(1 << 19), std::ios::end);
            file << "another program";
            file.close();
            std::filesystem::last_write_time(path, time);
        },
    };
    for (const auto& change : changes) {
        const std::string path = Write("form.pdf", form.Bytes());
        const OwnedModelDoc doc{ModelDocOpen(path)};
        ObjDictPut(Root(doc), Key("V"), ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Ada"));
        change(path);
        const std::string changed = ReadFile(path);
        // What lay beyond the new end reads as nothing whole, rather than bringing the viewer down.
        BestEffort([&] { Data(At(Root(doc), "Big")); });
        EXPECT_EQ(Try([&] { ModelDocSave(doc, path); }), kErrFileChanged);
        EXPECT_EQ(ReadFile(path), changed);
        // Saving elsewhere is refused as well, since the result would begin with the bytes of the
        // opened file, and these are no longer what the document was read from. The refusal must
        // come without leaving a file behind.
        EXPECT_EQ(Try([&] { ModelDocSave(doc, (folder() / "elsewhere.pdf").native()); }), kErrFileChanged);
        EXPECT_FALSE(std::filesystem::exists(folder() / "elsewhere.pdf"));
    }
    EXPECT_EQ(SupErrorGetText(kErrFileChanged).view(), "The file was changed by another program since it was opened.");
}

/// A clock on which each look takes a second, so that filters which give their data in more than a few parts take
/// longer than they may.
std::chrono::steady_clock::time_point SlowClock() {
    // The time lives on between calls and moves by one second for each, so the time that passes
    // depends on how often the clock is read and not on the speed of the machine.
    static std::chrono::steady_clock::time_point now;
    return now += std::chrono::seconds{1};
}

TEST_F(PdfFiles, DataWhoseFiltersTakeTooLongCannotBeReadAndIsNotSavedOver) {
    // A megabyte each, well within the bounds on size.
    const std::string path = Write("slow.pdf", InflatingForm(1 << 20));
    const std::string bytes = ReadFile(path);
    {
        host::SetDecodingClock(&SlowClock);
        // The destructor resets the clock however the block is left, so later tests do not inherit
        // it. It is declared before the document, so the document is closed first.
        const struct Restore {
            ~Restore() { host::SetDecodingClock(nullptr); }
        } restore;
        const OwnedModelDoc doc{ModelDocOpen(path)};
        EXPECT_EQ(ObjGetType(At(Root(doc), "Pages/Kids/0/MediaBox")), ObjType::Array);
        EXPECT_EQ(Try([&] { Data(At(Root(doc), "Pages/Kids/0/Contents")); }), kErrDamagedFile);
        // The field reads as null although the file has it, with the value "kept" that is read
        // further down. A save in this state could lose it, so it must fail and leave the bytes
        // alone.
        EXPECT_EQ(ObjGetType(At(Root(doc), "FoliForm/Fields/0")), ObjType::Null);
        ObjDictPut(Root(doc), Key("V"), ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Ada"));
        EXPECT_EQ(Try([&] { ModelDocSave(doc, path); }), kErrDamagedFile);
        EXPECT_EQ(ReadFile(path), bytes);
    }
    // The same bytes read in full once the clock is reset, so the errors above came from the time
    // taken and not from the data.
    const OwnedModelDoc doc{ModelDocOpen(path)};
    EXPECT_EQ(ObjGetString(At(Root(doc), "FoliForm/Fields/0/V")), "kept");
    EXPECT_EQ(Data(At(Root(doc), "Pages/Kids/0/Contents")).size(), size_t{1} << 20);
}

TEST_F(PdfFiles, AnUpdateWrittenInPartIsCutBackAndALaterSaveSucceeds) {
    const std::string path = Write("form.pdf", Form().Text("name").Bytes());
    const std::string before = ReadFile(path);
    const OwnedModelDoc doc{ModelDocOpen(path)};
    ObjDictPut(Root(doc), Key("V"), ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Ada"));

    // Room for a few bytes of the update, not for all of it.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. Only the soft limit is lowered, to 10 bytes more than the file has; the hard limit
    // stays, because an unprivileged process could not raise it again.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{before.size() + 10, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    // The error is kept and the limit restored before anything is checked, as the limit holds for
    // every file that the process writes.
    const auto error = Try([&] { ModelDocSave(doc, path); });
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_EQ(error, kErrDiskFull);
    EXPECT_EQ(ReadFile(path), before);

    // The failed save must have left the change pending and the document still in step with the
    // file that was cut back.
    ModelDocSave(doc, path);
    ExpectSound(path);
    EXPECT_THAT(ReadFile(path), testing::StartsWith(before));
    EXPECT_EQ(ObjGetString(At(Root(OwnedModelDoc{ModelDocOpen(path)}), "V")), "Ada");
}

TEST_F(PdfFiles, AnUpdateWaitsForAnotherThatHoldsTheFileAndThenSeesItChanged) {
    const std::string path = Write("form.pdf", Form().Text("name").Bytes());
    const OwnedModelDoc doc{ModelDocOpen(path)};
    ObjDictPut(Root(doc), Key("V"), ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Ada"));
    // Another viewer holds the file while it appends its own update.
    const int other = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    // A flock lock belongs to the open file description, so this second open of the file shuts out
    // the save in the same process just as another program would.
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    // The lambda is never run; it serves to name the type that Try returns. The thread writes the
    // variable, and it is read after the join.
    decltype(Try([] {})) error;
    std::thread saving{[&] { error = Try([&] { ModelDocSave(doc, path); }); }};
    // Until the save waits for the file, as the kernel's list of locks shows.
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // In /proc/locks a lock shows its file as device numbers and inode with colons between, and a
    // waiting request has "->" in its line. The colon and the space around the number keep a
    // longer inode number from matching.
    const std::string waiter = ":" + std::to_string(status.st_ino) + " ";
    bool waits = false;
    // Up to 500 looks, 10 milliseconds apart, bound the wait to about five seconds, so a save that
    // never asks for the lock fails the test and does not hang it.
    for (int tries = 0; tries < 500 && !waits; ++tries) {
        std::ifstream locks{"/proc/locks"};
        for (std::string line; std::getline(locks, line);)
            waits |= line.find("->") != line.npos && line.find(waiter) != line.npos;
        if (!waits) usleep(10000);
    }
    std::ofstream{path, std::ios::app} << "% the other viewer's update\n";
    const std::string changed = ReadFile(path);
    // The append comes before this close, so the save cannot get the lock until the file has
    // changed. Closing the descriptor releases the lock; joining first would wait forever.
    close(other);
    saving.join();
    EXPECT_TRUE(waits);
    EXPECT_EQ(error, kErrFileChanged);
    EXPECT_EQ(ReadFile(path), changed);
}

class Fdf : public HostTest {
protected:
    OwnedObjDoc Read(std::string_view bytes) { return OwnedObjDoc{ObjDocOpen(Write("in.fdf", bytes).native())}; }
    // Object 1 has to be the root, as the trailer names it. There is no startxref, so the objects
    // must be found without a table.
    OwnedObjDoc ReadObjects(const std::string& objects) {
        return Read("%FDF-1.2\n" + objects + "\ntrailer<</Root 1 0 R>>\n%%EOF\n");
    }

    std::string Written(ObjDoc fdf) {
        const std::string path = folder() / "out.fdf";
        // The temporary owner closes the file at the end of this statement, so all of it is
        // written before it is read back.
        ObjDocSave(fdf, OwnedFile{SupFileOpen(path, {FileMode::Write, FileMode::Create})});
        return ReadFile(path);
    }
};

TEST_F(Fdf, KeepsKeyOrderAndReplacesALongerFile) {
    // The old file is longer than the new one, so comparing all of the bytes also shows that no
    // old tail is left.
    Write("out.fdf", std::string(1000, 'x'));
    // Object 7 is renumbered to 2 and object 8, to which nothing refers, is dropped. The keys stay
    // in the order Z, A, B, and the null entry is kept.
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
    // In N the first A goes and the later one stands at its own place, after B. The A of the outer
    // dictionary keeps its 1, though the inner dictionary uses the same key.
    EXPECT_THAT(bytes, HasSubstr("1 0 obj\n<</A 1/N<</B[1 [2 3] 4]/A(y)>>/C 6>>\nendobj\n"));
}

TEST_F(Fdf, ReadsEveryFormOfStringNameAndStream) {
    // The 11 bytes of object 2 themselves contain "endstream", so a Length that fits must be
    // followrather than searching for the word; the 999 of object 3 does not fit, and there the
    // search decides. Object 4 refers to objects further on for both its length and its filter.
    const OwnedObjDoc first = ReadObjects(
        "1 0 obj<</L(a(b)\\)\\101\\0\\r\\\n%\\q)/H<FE ff 004>/N/A#20#2fB % comment\r/Self 1 0 R/Missing 9 0 R"
        "/Exact 2 0 R/Wrong 3 0 R/Hex 4 0 R/Numbers[+3 -.5 4.]/Lines(x\r\ny\rz\n\\\r\n)>>endobj\n"
        "2 0 obj<</Length 11>>stream\r\nendstream \n\nendstream endobj\n"
        "3 0 obj<</Length 999>>stream\nabc\nendstream endobj\n"
        "4 0 obj<</Length 5 0 R/Filter 6 0 R>>stream\n4142>\nendstream endobj 5 0 obj 5 endobj\n"
        "6 0 obj/ASCIIHexDecode endobj\nxref\n0 1\n0000000000 65535 f ");
    // Both documents must meet the same expectations, so whatever is escaped or rewritten on
    // saving has to read back as the same value.
    const OwnedObjDoc rewritten = Read(Written(first));
    for (const ObjHandle root : {ObjDocGetRoot(first), ObjDocGetRoot(rewritten)}) {
        // The s suffix keeps the zero byte and what follows; a plain literal would end there. In
        // the source, \101 is octal for A, a backslash before a line end vanishes with it, and the
        // unknown escape \q gives q.
        EXPECT_EQ(ObjGetString(At(root, "L")), "a(b))A\0\r%q"s);
        // An odd count of hex digits is filled up with a zero: FE ff 004 gives the bytes FE, FF,
        // 00 and 40.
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
    // Nesting 100,000 arrays deep must end in an error and not use up the stack.
    EXPECT_EQ(Try([&] { ReadObjects("1 0 obj<</A" + std::string(100'000, '[')); }), kErrDamagedFile);

    const std::string whole =
        "%FDF-1.2\n1 0 obj<</F[(a\\)) <41>]/S 2 0 R>>endobj 2 0 obj<</Length 1>>stream\nx\nendstream endobj "
        "trailer<</Root 1 0 R>>";
    // The whole text must be readable, or the failures below would say nothing about the cuts.
    EXPECT_TRUE(Read(whole));
    // Cuts start right after the header, so each piece still begins as FDF and is refused as
    // damaged, not as another kind of file. The last one lacks just the final ">" of the trailer.
    for (size_t size = kFdfHeader.size(); size < whole.size(); ++size) {
        EXPECT_EQ(Try([&] { Read(whole.substr(0, size)); }), kErrDamagedFile) << size;
    }
}

}  // namespace
}  // namespace folivo::test
