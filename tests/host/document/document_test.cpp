/*
 * Takes documents through opening, changing and saving, and checks both what the calls report and
 * what ends up on disk. Tests mostly build a small PDF with Form, change its objects through the
 * Model and Obj functions and, where saving matters, open the result a second time, so that the
 * file is judged and not the document in memory. The qpdf program makes the encrypted files and,
 * with pdfinfo, serves as an outside judge of saved ones, so both must be installed. Documents
 * close with their OwnedModelDoc.
 */
#include "host/document/document.h"

#include <sys/resource.h>

#include <csignal>

#include "host/support/notifier.h"
#include "tests/support/host_fixture.h"

namespace folivo::test {
namespace {

namespace fs = std::filesystem;

class Documents : public HostTest {
protected:
    // Demands status 0, so a file that qpdf accepts only with warnings, for which it exits with 3,
    // does not count as sound.
    static bool IsSound(const fs::path& path) { return RunProgram({"qpdf", "--check", path}).status == 0; }
    // Gives the raw dictionary, by an index from 0, so a test can read or change entries without
    // acquiring a page that it must release.
    static ObjHandle Page(ModelDoc doc, int32_t index) { return host::Document::From(doc).PageDict(index); }

    std::string Encrypted(const Form& form, const std::string& userPassword) {
        // The user password is part of the name: an empty one gives encrypted.pdf, "secret" gives
        // encryptedsecret.pdf. With an empty one the file opens without asking, but only with the
        // rights set below.
        const std::string path = folder() / ("encrypted" + userPassword + ".pdf");
        RunProgram({"qpdf", "--encrypt", userPassword, "owner", "256", "--modify=annotate", "--extract=n", "--",
                    Write("plain.pdf", form.Bytes()), path});
        return path;
    }

    /// Saves, checks the file and opens it anew.
    OwnedModelDoc Reloaded(ModelDoc doc) {
        // The name is fixed, so a test can read the raw bytes of saved.pdf afterwards, and a
        // second call in the same test replaces the first file.
        const std::string path = folder() / "saved.pdf";
        ModelDocSave(doc, path);
        EXPECT_TRUE(IsSound(path));
        return OwnedModelDoc{ModelDocOpen(path)};
    }
};

TEST_F(Documents, OpeningSaysWhatIsWrongWithAFile) {
    // Half of these bytes still begin as a PDF but lack the end, where a reader looks for the
    // cross-reference data. That makes the file damaged, while the plain text is no PDF at all.
    const std::string bytes = Form().Text("a").Bytes();
    const std::pair<std::string, ErrorCode> cases[] = {
        {folder() / "missing.pdf", kErrFileNotFound},
        {Write("text.pdf", "Dear Sir"), kErrNotPdf},
        {Write("cut.pdf", bytes.substr(0, bytes.size() / 2)), kErrDamagedFile},
        {Encrypted(Form(), "secret"), kErrNeedsPassword},
    };
    for (const auto& bad : cases) EXPECT_EQ(Try([&] { ModelDocOpen(bad.first); }), bad.second) << bad.first;
}

TEST_F(Documents, SavingKeepsEncryptionAndModeAndDropsUnusedObjects) {
    const std::string path = Encrypted(Form().Text("a", {.value = "hidden"}).Pages(2), "");
    // A mode unlike the usual 0644 or 0600 of a new file, so a save that did not carry the old
    // mode over would show.
    fs::permissions(path, fs::perms{0640});
    const OwnedModelDoc doc{ModelDocOpen(path)};
    ModelDocSetInfo(doc, "Title", "Confidential");
    // Saves over the file that the document was opened from, after which it no longer counts as
    // modified.
    ModelDocSave(doc, path);
    EXPECT_TRUE(ModelDocGetFlags(doc).empty());
    EXPECT_TRUE(IsSound(path));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms{0640});
    // The title was added after opening, so it would stand here in clear if new strings were
    // written unencrypted.
    EXPECT_THAT(ReadFile(path), Not(HasSubstr("Confidential")));

    const OwnedModelDoc again{ModelDocOpen(path)};
    // The rights that the file was made with: annotating covers notes and forms, and Copy is
    // missing because extraction was refused.
    EXPECT_EQ(ModelDocGetPermissions(again),
              Permissions({Permission::Print, Permission::EditNotes, Permission::FillForms}));
    EXPECT_EQ(ModelDocGetInfo(again, "Title").value().view(), "Confidential");
    EXPECT_FALSE(ModelDocGetInfo(again, "Author"));
    EXPECT_EQ(Syntax(Page(again, 0), "Annots/0/V"), "(hidden)");

    const OwnedModelDoc plain = Load(Form().Object(1, "(orphan)"));
    EXPECT_TRUE(ModelDocGetPermissions(plain).has(Permission::Owner));
}

TEST_F(Documents, AnEncryptedFileTakesAnUpdateEncryptedWithItsOwnKey) {
    // AES with 256 bits, then AES and RC4 with 128. The 256-bit kind uses the file's key as it is,
    // while the others mix in the number of the object, so a new string must be encrypted for the
    // object that it lands in.
    const std::vector<std::string> encryptions[] = {{"256"}, {"128", "--use-aes=y"}, {"128", "--use-aes=n"}};
    for (const auto& encryption : encryptions) {
        SCOPED_TRACE(encryption.back());
        // Without the first option qpdf refuses to write RC4. The empty user password lets the
        // file open without a prompt.
        std::vector<std::string> command{"qpdf", "--allow-weak-crypto", "--encrypt", "", "owner"};
        command.insert(command.end(), encryption.begin(), encryption.end());
        const std::string path = folder() / "encrypted.pdf";
        const Form form = Form()
                              .Text("a", {.value = "old"})
                              .Signature("signed", {.entries = "/V 90 0 R"})
                              .Object(90, "<</Type/Sig/ByteRange[0 1 2 3]/Contents<0A0B0C0D>>>");
        command.insert(command.end(), {"--modify=annotate", "--", Write("plain.pdf", form.Bytes()), path});
        ASSERT_EQ(RunProgram(command).status, 0);
        // Kept to show later that saving only appended to the file.
        const std::string original = ReadFile(path);
        const OwnedModelDoc doc{ModelDocOpen(path)};
        const Permissions permissions = ModelDocGetPermissions(doc);
        // Read here, as the library wrote it.
        EXPECT_EQ(ObjGetString(At(Page(doc, 0), "Annots/0/V")), "old");
        ObjDictPut(Page(doc, 0), Key("Marked"), ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Whispered"));
        // Long enough for many AES blocks of 16 bytes: 300 is 18 blocks and 12 bytes, padded with
        // 4 to 304. A mistake in chaining or padding would show here and not in a short string.
        ObjDictPut(At(Page(doc, 0), "Annots/0"), Key("V"),
                   ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, std::string(300, 'S')));
        ModelDocSetInfo(doc, "Title", "Confidential");
        // A signature's Contents are not encrypted, in the file or in the update.
        const ObjHandle signature = At(Root(doc), "FoliForm/Fields/1/V");
        EXPECT_EQ(ObjGetString(ObjDictGet(signature, Key("Contents"))), "\x0A\x0B\x0C\x0D");
        // Changing the signature's dictionary forces it into the update, where Reason must be
        // encrypted and Contents beside it must not.
        ObjDictPut(signature, Key("Reason"), ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, "Mended"));
        ModelDocSave(doc, path);

        const std::string saved = ReadFile(path);
        // Every old byte stays in its place, as the byte ranges of existing signatures require.
        EXPECT_THAT(saved, testing::StartsWith(original));
        for (const std::string_view secret : {"Whispered", "SSSS", "Confidential"}) {
            EXPECT_THAT(saved, Not(HasSubstr(secret)));
        }
        EXPECT_TRUE(IsSound(path));
        EXPECT_EQ(RunProgram({"pdfinfo", path}).status, 0);
        // The library reads what was written here.
        const std::string decrypted = folder() / "decrypted.pdf";
        ASSERT_EQ(RunProgram({"qpdf", "--decrypt", path, decrypted}).status, 0);
        EXPECT_THAT(ReadFile(decrypted), HasSubstr("(Whispered)"));
        EXPECT_THAT(ReadFile(decrypted), HasSubstr("(Confidential)"));
        // Had the update encrypted Contents, qpdf would have left them so and other digits would
        // stand here.
        EXPECT_THAT(ReadFile(decrypted), HasSubstr("/Contents <0a0b0c0d>"));
        EXPECT_THAT(ReadFile(decrypted), HasSubstr("(Mended)"));
        // Last, the file is read back here, so the strings encrypted on saving are also decrypted
        // by the same code.
        const OwnedModelDoc again{ModelDocOpen(path)};
        EXPECT_EQ(ModelDocGetPermissions(again), permissions);
        EXPECT_EQ(Syntax(Page(again, 0), "Marked"), "(Whispered)");
        EXPECT_EQ(ObjGetString(At(Page(again, 0), "Annots/0/V")), std::string(300, 'S'));
        EXPECT_EQ(ModelDocGetInfo(again, "Title").value().view(), "Confidential");
        EXPECT_EQ(ObjGetString(At(Root(again), "FoliForm/Fields/1/V/Contents")), "\x0A\x0B\x0C\x0D");
    }
}

TEST_F(Documents, OnlyNewerEncryptionLetsFieldsBeFilledInAlone) {
    const std::string plain = Write("plain.pdf", Form().Text("a").Bytes());
    // The older encryption has no such bit: its P has all the bits above the ones that it knows.
    const std::pair<std::vector<std::string>, Permissions> cases[] = {
        {{"256", "--modify=form"}, {Permission::Print, Permission::Copy, Permission::FillForms}},
        {{"40", "--modify=n", "--annotate=n"}, {Permission::Print, Permission::Copy}},
    };
    for (const auto& [options, granted] : cases) {
        std::vector<std::string> command{"qpdf", "--allow-weak-crypto", "--encrypt", "", "owner"};
        command.insert(command.end(), options.begin(), options.end());
        const std::string path = folder() / ("encrypted" + options[0] + ".pdf");
        command.insert(command.end(), {"--", plain, path});
        RunProgram(command);
        // Compares whole sets, so a right too many fails as well. With 40 bits the bit for filling
        // in forms is set like its neighbours, yet FillForms must not be reported.
        EXPECT_EQ(ModelDocGetPermissions(OwnedModelDoc{ModelDocOpen(path)}), granted) << options[0];
    }
}

TEST_F(Documents, FailedSaveIsAnnouncedAndLeavesTheOldFileWhole) {
    // The file gets a folder of its own, so that the entries left in it can be counted after the
    // failure.
    const OwnedModelDoc doc = Load(Form().Text("a"), "alone/form.pdf");
    const std::string path = folder() / "alone/form.pdf";
    const std::string before = ReadFile(path);
    static ErrorCode announced = 0;
    // The plus turns the lambda into a plain function pointer, which the cast to Proc needs; for
    // that it may capture nothing, hence the static variable.
    const auto listener = +[](ModelDoc, ErrorCode error, void*) { announced = error; };
    host::ListenerAdd(notification::DocDidSave.type, reinterpret_cast<Proc>(listener), nullptr);
    ModelDocSetInfo(doc, "Title", "T");

    // Writing past the size limit raises this signal, which ends the process by default. Ignored,
    // it lets the write fail with an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowers only the soft limit to 100 bytes. The hard limit stays, because a process without
    // privileges could not raise it again.
    const rlimit tight{100, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const auto error = Try([&] { ModelDocSave(doc, path); });
    // Restored before anything is checked, since the test's own output would fall under the limit
    // too if it goes to a file.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(error, kErrDiskFull);
    EXPECT_EQ(announced, kErrDiskFull);
    EXPECT_EQ(ReadFile(path), before);
    // The form alone remains, so no half-written file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator{folder() / "alone"}, {}), 1);
    // The change is still unsaved, so the document must go on saying so.
    EXPECT_EQ(ModelDocGetFlags(doc), DocFlag::Modified);
}

TEST_F(Documents, SavingACopyLeavesTheDocumentAsItIs) {
    const OwnedModelDoc doc = Load(Form());
    ModelDocSetInfo(doc, "Title", "New");
    const std::string copy = folder() / "copy.pdf";
    ModelDocSaveWithParams(doc, {.flags = SaveFlag::Copy, .path = copy});
    EXPECT_TRUE(ModelDocGetInfo(OwnedModelDoc{ModelDocOpen(copy)}, "Title"));
    // Only the copy has the new title on disk, so the document itself still counts as modified.
    EXPECT_EQ(ModelDocGetFlags(doc), DocFlag::Modified);

    // After the close the file must still answer for its path and size, and as the original: it
    // has not moved to copy.pdf. The size check relies on Form giving the same bytes each time.
    SupFileClose(ModelDocGetFile(doc));
    EXPECT_EQ(SupFileGetPath(ModelDocGetFile(doc)).view(), folder() / "form.pdf");
    EXPECT_EQ(SupFileGetSize(ModelDocGetFile(doc)), std::ssize(Form().Bytes()));
}

TEST_F(Documents, ANewDocumentSavesAsABlankFileWithWhatWasAdded) {
    // The library reads the blank file only for what only it can do: here the filter, or the information dictionary.
    const std::string content(300, 'q');
    const struct {
        const char* added;
        std::function<void(ModelDoc)> add;
    } cases[] = {
        {"a page", [](ModelDoc) {}},
        {"a title", [](ModelDoc doc) { ModelDocSetInfo(doc, "Title", "T"); }},
        {"a compressed stream",
         [&](ModelDoc doc) {
             const ObjDoc objects = ModelDocGetObjDoc(doc);
             const ObjHandle attributes = ObjNewDict(objects, Storage::Direct);
             // The data is handed over as plain bytes under a FlateDecode filter; read back from
             // the saved file, it must give the same 300 bytes.
             ObjDictPut(attributes, Key("Filter"), ObjNewName(objects, Storage::Direct, Key("FlateDecode")));
             const Owned<Stream, SupStreamClose> data{SupStreamFromMemory(content)};
             ObjDictPut(Root(doc), Key("S"), ObjNewStream(objects, data, attributes, true));
         }},
    };
    for (const auto& [added, add] : cases) {
        SCOPED_TRACE(added);
        const OwnedModelDoc doc{ModelDocCreate()};
        ModelDocCreatePage(doc, -1, {.top = 300_fx, .right = 100_fx});
        add(doc);
        const std::string path = folder() / "new.pdf";
        ModelDocSave(doc, path);
        // Compact: its objects in an object stream, which came with 1.5.
        EXPECT_THAT(ReadFile(path), testing::StartsWith("%PDF-1.5\n"));
        EXPECT_THAT(ReadFile(path), HasSubstr("/Type/ObjStm"));
        EXPECT_EQ(RunProgram({"qpdf", "--check", path}).status, 0);
        const OwnedModelDoc saved{ModelDocOpen(path)};
        EXPECT_EQ(ModelDocGetPageCount(saved), 1);
        // The name of the case also decides what to expect: only "a title" may leave a Title
        // behind.
        EXPECT_EQ(ModelDocGetInfo(saved, "Title").has_value(), std::string_view{added} == "a title");
        const bool streamed = std::string_view{added} == "a compressed stream";
        ASSERT_EQ(ObjDictHasKey(Root(saved), Key("S")), streamed);
        if (streamed) {
            EXPECT_EQ(Data(ObjDictGet(Root(saved), Key("S"))), content);
        }
    }
}

TEST_F(Documents, PagesAreCreatedAndDeletedInANewDocument) {
    const OwnedModelDoc doc{ModelDocCreate()};
    EXPECT_FALSE(ModelDocGetFile(doc));
    const ModelPage last = ModelDocCreatePage(doc, -1, {.top = 300_fx, .right = 100_fx});
    const ModelPage first = ModelDocCreatePage(doc, -1, {.top = 10_fx, .right = 10_fx});
    // The number is that of the page to insert after, and -1 means in front of all. The order
    // grows from last, to first and last, to first, middle and last, so the oldest page ends up as
    // number 2.
    const ModelPage middle = ModelDocCreatePage(doc, 0, {.top = 20_fx, .right = 20_fx});
    const ModelAnnot note = ModelPageCreateAnnot(middle, kAfterLastAnnot, Key("Text"), {});
    // A reference from outside the page tree, which must go with the page and not keep its object
    // in the file.
    ObjDictPut(Root(doc), Key("Target"), ModelPageGetObj(middle));
    ModelPageSetRotate(last, -90);
    EXPECT_EQ(ModelPageGetNumber(last), 2);

    // First and last page to delete, both included, so 1 and 1 removes just the middle one.
    ModelDocDeletePages(doc, 1, 1);
    EXPECT_EQ(ModelPageGetNumber(first), 0);
    EXPECT_EQ(ModelPageGetNumber(last), 1);
    // Handles to the deleted page and its note outlive them: using the page reports an error, and
    // the note says that it is no longer valid.
    EXPECT_EQ(Try([&] { ModelPageGetObj(middle); }), kErrBadArgument);
    EXPECT_FALSE(ModelAnnotIsValid(note));
    EXPECT_FALSE(ObjDictHasKey(Root(doc), Key("Target")));
    // Pages 0 and 1 are all that is left, and a document may not lose its last page.
    EXPECT_EQ(Try([&] { ModelDocDeletePages(doc, 0, 1); }), kErrBadArgument);

    const OwnedModelDoc again = Reloaded(doc);
    EXPECT_EQ(ModelDocGetPageCount(again), 2);
    const ModelPage turned = ModelDocAcquirePage(again, 1);
    // The page is 100 wide and 300 high. Turned by -90 it is shown 300 wide, and its lower left
    // corner comes to the lower right, at (300, 0).
    EXPECT_EQ(SupMatrixTransformPoint(ModelPageGetDefaultMatrix(turned), {}), (FixedPoint{300_fx, 0_fx}));
}

TEST_F(Documents, APageBoxTakesTheFirstFourNumbersOfItsArray) {
    constexpr FixedRect kWide{.top = 100_fx, .right = 200_fx};
    const std::pair<std::string, FixedRect> cases[] = {
        {"/MediaBox[0 0 200 100]", kWide},
        {"/MediaBox[200 100 0 0]", kWide},
        {"/MediaBox[0/x 0(y)200 null 100]", kWide},
        {"/MediaBox[0 0 200 100 7 8]", kWide},
        {"/MediaBox[0 0 200]", {.top = 792_fx, .right = 612_fx}},
        {"/MediaBox[0 0 200 100]/CropBox[10 10 50 60 70]", {10_fx, 60_fx, 50_fx, 10_fx}},
        {"/MediaBox[0 0 200 100]/CropBox[10 true 20 50[1]250]", {10_fx, 100_fx, 50_fx, 20_fx}},
    };
    // The last case skips true and the inner array, leaving 10, 20, 50 and 250 as left, bottom,
    // right and top; the media box then cuts the top to 100. With only three numbers the media box
    // is ignored and Letter size, 612 by 792, takes its place.
    for (const auto& [entries, box] : cases) {
        const OwnedModelDoc doc = Load(Form().PageEntries(0, entries));
        const ModelPage page = ModelDocAcquirePage(doc, 0);
        EXPECT_EQ(ModelPageGetCropBox(page), box) << entries;
        ModelPageRelease(page);
    }
}

TEST_F(Documents, InheritedPageEntriesEndWhereParentsLeadBack) {
    struct Case {
        std::vector<std::string> parents;  // objects 1, 2, ..., and the page's parent is 1
        // Whether the last parent gets the page itself as its parent, which closes the loop
        // through the page.
        bool lastLeadsToPage;
        FixedRect mediaBox;
        int32_t rotate;
    };
    constexpr FixedRect kLetter{.top = 792_fx, .right = 612_fx};
    const Case cases[] = {
        {{"<</Parent 1 0 R>>"}, false, kLetter, 0},
        {{"<</Parent 2 0 R>>", "<</Parent 1 0 R/MediaBox[0 0 100 200]/Rotate 90>>"},
         false,
         {.top = 200_fx, .right = 100_fx},
         90},
        {{"<</Parent 2 0 R>>", "<</Parent 3 0 R>>", "<</Parent 2 0 R>>"}, false, kLetter, 0},
        {{"<</Parent 2 0 R>>", "<</Parent 3 0 R>>", "<</Parent 4 0 R>>", "<</Parent 2 0 R/Rotate 180>>"},
         false,
         kLetter,
         180},
        {{"<</Parent 2 0 R>>", "<</Parent 3 0 R>>", "<</Parent 4 0 R>>", "<</MediaBox[0 0 50 60]/Rotate 270>>"},
         false,
         {.top = 60_fx, .right = 50_fx},
         270},
        {{"<</Parent 2 0 R>>", "<</Rotate 90>>"}, true, kLetter, 90},
        {{"<</Parent 2 0 R>>", "<<>>"}, true, kLetter, 0},
    };
    // Each lookup must end, and must visit every parent before it gives up. In the fourth case the
    // way is 1, 2, 3, 4 and back to 2: Rotate 180 stands on 4 and must be found, while no parent
    // has a MediaBox and the default applies.
    for (const Case& c : cases) {
        // First and Last give the test a way from the catalog to both ends of the chain.
        Form form = Form().CatalogEntries("/First 1 0 R/Last " + std::to_string(c.parents.size()) + " 0 R");
        for (size_t i = 0; i < c.parents.size(); ++i) form.Object(static_cast<int>(i + 1), c.parents[i]);
        const OwnedModelDoc doc = Load(form);
        const ObjHandle page = Page(doc, 0);
        // Bent only after loading, so the file itself opens with an ordinary page tree.
        ObjDictPut(page, Key("Parent"), At(Root(doc), "First"));
        if (c.lastLeadsToPage) ObjDictPut(At(Root(doc), "Last"), Key("Parent"), page);
        const ModelPage shown = ModelDocAcquirePage(doc, 0);
        EXPECT_EQ(ModelPageGetMediaBox(shown), c.mediaBox) << c.parents.back();
        EXPECT_EQ(ModelPageGetRotate(shown), c.rotate) << c.parents.back();
        ModelPageRelease(shown);
    }
}

TEST_F(Documents, InsertedPageBringsItsWidgetsParentsButNoOtherPage) {
    // The dotted names make one parent field, a, with the kids x and y on different pages.
    const OwnedModelDoc source = Load(Form().Text("a.x", {.page = 0}).Text("a.y", {.page = 1}), "source.pdf");
    const OwnedModelDoc target = Load(Form().Pages(2));
    // Puts page 1 of the source, the one with y, after page 0 of the target, so it becomes page 1
    // of three.
    host::Document::From(target).InsertPages(0, host::Document::From(source), 1, 1);

    const OwnedModelDoc again = Reloaded(target);
    ASSERT_EQ(ModelDocGetPageCount(again), 3);
    const ObjHandle widget = At(Page(again, 1), "Annots/0");
    EXPECT_EQ(Syntax(widget, "T") + Syntax(widget, "Parent/T"), "(y)(a)");
    // In the source the parent had two kids. The one on the page left behind is dropped, as it
    // would bring its own page along.
    EXPECT_EQ(ObjArrayLength(At(widget, "Parent/Kids")), 1);
    EXPECT_TRUE(ObjEqual(At(widget, "Parent/Kids/0"), widget));
    EXPECT_THAT(ReadFile(folder() / "saved.pdf"), Not(HasSubstr("(x)")));
}

TEST_F(Documents, CyclicNameTreeIsReadAndRewrittenInOrder) {
    const OwnedModelDoc doc = Load(Form()
                                       .CatalogEntries("/Names<</Templates 1 0 R>>")
                                       .Object(1, "<</Kids[2 0 R 1 0 R]>>")
                                       .Object(2, "<</Names[(b) 1 (d) 2 (e) 3]/Kids[1 0 R]>>"));
    // Object 1 lists itself as a kid and object 2 leads back to 1, so reading must not follow a
    // node twice.
    const NameTree tree = ModelDocGetNameTree(doc, Key("Templates"));
    // Fetched before d is removed, since a and b are both given its value, 2.
    const ObjHandle value = ModelNameTreeGet(tree, "d");
    for (const auto key : {"a", "b"})
        ModelNameTreePut(tree, ObjNewString(ObjGetDoc(value), Storage::Direct, key), value);
    ModelNameTreeRemove(tree, "d");
    // The tree is now a single sorted list in its root: a is new, b has changed from 1 to 2, d is
    // gone and e is untouched.
    EXPECT_EQ(Syntax(tree.object), "<</Names [(a) 2 (b) 2 (e) 3]>>");
    // A name tree that the file does not have gives an invalid handle and no error.
    EXPECT_FALSE(ModelNameTreeIsValid(ModelDocGetNameTree(doc, Key("Pages"))));
}

TEST_F(Documents, PagesAreFoundByLabelOrElseByNumber) {
    const OwnedModelDoc doc = Load(Form().Pages(6).CatalogEntries(
        "/PageLabels<</Nums[1<</S/r/St 4>> 2<</S/A/St 26/P(X-)>> 4<</S/D>> 5<</P(End)>>]>>"));
    // Page 0 comes before the first range and shows its plain number. The range from page 2 starts
    // at 26, so it gives Z and then AA; the last range has a prefix and no style, so its label is
    // the prefix alone.
    const std::string_view labels[] = {"1", "iv", "X-Z", "X-AA", "1", "End"};
    for (int32_t page = 0; page < 6; ++page) EXPECT_EQ(ModelDocGetPageLabel(doc, page).view(), labels[page]);
    const std::pair<std::string_view, int32_t> cases[] = {{"X-AA", 3}, {"1", 0},   {"6", 5},
                                                          {"7", -1},   {"2x", -1}, {"", -1}};
    // Pages 0 and 4 are both labelled "1", and the first wins. No label is "6", so it is taken as
    // a page number, giving index 5. "7" lies past the end, and "2x" is not wholly a number.
    for (const auto& [label, page] : cases) EXPECT_EQ(ModelDocFindPageLabel(doc, label), page) << label;
}

TEST_F(Documents, FileSpecOfAnAddressNeverMeansAFileOnDisk) {
    const OwnedModelDoc doc = Load(Form().CatalogEntries("/Local<</DOS(form.pdf)>>/Web<</FS/URL/F(form.pdf)>>/Bad 1"));
    const auto path = [&](std::string_view key, std::string_view base) {
        return ModelFileSpecAcquirePath(ModelFileSpecFromObj(At(Root(doc), key)), base).str();
    };
    // Only the folder of this path counts; no such file is made.
    const std::string base = folder() / "other.pdf";
    EXPECT_EQ(path("Local", base), folder() / "form.pdf");
    // Joined to the folder, the name would point at a file on disk, so an address with no address
    // as its base gives nothing.
    EXPECT_EQ(path("Web", base), "");
    EXPECT_EQ(path("Web", "http://h/d/other.pdf"), "http://h/d/form.pdf");
    // A number is no file specification; the result is an empty path and not an error.
    EXPECT_EQ(path("Bad", base), "");
}

}  // namespace
}  // namespace folivo::test
