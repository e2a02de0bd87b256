/*
 * Opens, saves and closes documents, and answers the document-model calls by finding the Document
 * behind a handle and passing the work to its store. A Document lists itself in gDocuments for as
 * long as it lives, so that its objects lead back to it; those opened through the table are also
 * owned by gOpened. Listeners are told before a close and on both sides of a save. They may call
 * back into this code, so the order of steps in Save, AnnounceClose and ModelDocClose matters.
 */
#include "host/document/document.h"

#include "host/objects/file_bytes.h"
#include "host/objects/pdf_file.h"
#include "host/support/addresses.h"
#include "host/support/files.h"
#include "host/support/notifier.h"

namespace folivo::host {
namespace {

// Pointers without ownership: the constructors add them and the destructor takes them out.
std::unordered_map<ObjDoc, Document*> gDocuments;
/// Those that were opened through the table, which owns them.
std::unordered_map<ModelDoc, std::unique_ptr<Document>> gOpened;

ModelDoc Keep(std::unique_ptr<Document> document) {
    // Read before the move, which leaves `document` null.
    const ModelDoc doc = document->handle();
    gOpened[doc] = std::move(document);
    return doc;
}

/// What plug-ins may know of a document's file.
class DocumentFile final : public OpenFile {
public:
    // The path that is shown and the file that is measured may differ, as for a document with an
    // address. The size is taken once, here, and stays 0 if it cannot be read.
    DocumentFile(std::string path, const std::filesystem::path& onDisk) : OpenFile(std::move(path)) {
        std::error_code gone;
        const uintmax_t size = file_size(onDisk, gone);
        if (!gone) size_ = static_cast<int64_t>(size);
    }

    void Close() override {}
    int64_t Size() override { return size_; }

private:
    int64_t size_ = 0;
};

std::filesystem::path FullPath(const std::filesystem::path& path) {
    std::error_code empty;
    // With an error code a failure gives an empty path instead of an exception.
    return absolute(path, empty);
}

ObjHandle InfoOf(ModelDoc doc) {
    Store& store = Document::From(doc).store();
    return store.HandleOf(store.file().Info());
}

}  // namespace

Document::Document(const std::filesystem::path& path)
    : store_(FileBytes::Map(path)), path_(FullPath(path)), file_(std::make_unique<DocumentFile>(path_, path_)) {
    ReadPageTree();
    // Must come before the document is listed: a constructor that raises gets no destructor call,
    // so the entry would be left pointing at a dead object.
    if (pages_.empty()) Raise(kErrDamagedFile);
    gDocuments[store_.handle()] = this;
}

Document::Document() { gDocuments[store_.handle()] = this; }

// The close is announced while the document can still be found by its objects. Failure to remove
// the file is ignored, as a destructor has nobody to report it to.
Document::~Document() {
    AnnounceClose();
    gDocuments.erase(store_.handle());
    std::error_code gone;
    if (!removesFile_.empty()) std::filesystem::remove(removesFile_, gone);
}

Document* Document::OfObjects(ObjDoc objects) {
    const auto found = gDocuments.find(objects);
    return found != gDocuments.end() ? found->second : nullptr;
}

void Document::AnnounceClose() {
    // The flag is set before the listeners run, so a listener that closes the document again
    // causes no second notification, and neither does the destructor after ModelDocClose.
    if (!std::exchange(closeAnnounced_, true)) Notify(notification::DocWillClose, handle());
}

bool Document::CameFromNetwork() const {
    return file_ && IsAddress(file_->path()) && SchemeOf(file_->path()) != "file";
}

void Document::SetAddress(std::string address) { file_ = std::make_unique<DocumentFile>(std::move(address), path_); }

void Document::Save(const std::filesystem::path& path, Flags<SaveFlag> flags) {
    const ModelDoc self = handle();
    const std::filesystem::path target = FullPath(path);
    const bool isCopy = flags.has(SaveFlag::Copy);
    // Compares full paths: with /a/x.pdf open and /a as the working folder, saving to "x.pdf" is
    // not a new file. A copy never counts as one.
    const SaveParams params{.flags = flags.with(SaveFlag::NewFile, !isCopy && target != path_),
                            .path = target.native()};
    Notify(notification::DocWillSave, self, &params);
    const auto error = Try([&] {
        // The document is looked up again by its handle, within Try, because a listener to
        // DocWillSave may have closed it.
        From(self).store_.file().Save(target, !isCopy);
        // A copy leaves the document's own path, file and modified mark as they were.
        if (isCopy) return;
        path_ = target;
        // Measures the saved file and drops any address. The old file object is destroyed, so a
        // File handle taken earlier no longer stands for this document's file.
        file_ = std::make_unique<DocumentFile>(path_, path_);
        store_.SetModified(false);
    });
    // Sent for a failure too, with its code, so each DocWillSave that returns is followed by its
    // counterpart before the error goes on to the caller.
    Notify(notification::DocDidSave, self, error.value_or(0));
    if (error) Raise(*error);
}

ModelDoc ModelDocOpen(std::string_view path) { return Keep(std::make_unique<Document>(path)); }

ModelDoc ModelDocCreate() { return Keep(std::make_unique<Document>()); }

void ModelDocSave(ModelDoc doc, std::string_view path) { Document::From(doc).Save(path); }

void ModelDocSaveWithParams(ModelDoc doc, const SaveParams& params) {
    Document::From(doc).Save(params.path, params.flags);
}

// Starts from the beginning each time, since a listener may open or close other documents and so
// invalidate an iterator.
void DocumentsCloseAll() {
    while (!gOpened.empty()) ModelDocClose(gOpened.begin()->first);
}

void ModelDocClose(ModelDoc doc) {
    if (Document* document = Document::Find(doc)) document->AnnounceClose();
    // Takes the entry out of the map first and destroys the document after that, so the destructor
    // runs when the map no longer holds it. A document that the table does not own is only
    // announced.
    gOpened.extract(doc);
}

bool ModelDocIsValid(ModelDoc doc) { return Document::Find(doc) != nullptr; }

ObjDoc ModelDocGetObjDoc(ModelDoc doc) { return Document::From(doc).store().handle(); }

ModelDoc ModelDocFromObjDoc(ObjDoc objects) {
    const Document* document = Document::OfObjects(objects);
    return document ? document->handle() : nullptr;
}

DocFlags ModelDocGetFlags(ModelDoc doc) {
    return DocFlags{}.with(DocFlag::Modified, Document::From(doc).store().modified());
}

void ModelDocSetFlags(ModelDoc doc, DocFlags flags) {
    // Modified is the one flag handled, and a word without it changes nothing; clearing it takes
    // ModelDocClearFlags.
    if (flags.has(DocFlag::Modified)) Document::From(doc).store().SetModified(true);
}

void ModelDocClearFlags(ModelDoc doc, DocFlags flags) {
    if (flags.has(DocFlag::Modified)) Document::From(doc).store().SetModified(false);
}

Permissions ModelDocGetPermissions(ModelDoc doc) {
    constexpr Permissions kGrantable{Permission::Print, Permission::Edit, Permission::Copy, Permission::EditNotes,
                                     Permission::FillForms};
    const auto encryption = Document::From(doc).store().file().encryption();
    if (!encryption || encryption->openedByOwner) return kGrantable | Permission::Owner;
    const Permissions granted = Permissions::FromWord(encryption->permissions) & kGrantable;
    // Before revision 3 form filling has no permission bit of its own, so that bit is ignored: a
    // word with Print and FillForms gives Print alone at revision 2.
    return encryption->revision >= 3 ? granted : granted.without(Permission::FillForms);
}

File ModelDocGetFile(ModelDoc doc) { return Document::From(doc).file(); }

std::optional<HostText> ModelDocGetInfo(ModelDoc doc, std::string_view key) {
    const ObjHandle value = ObjDictGet(InfoOf(doc), CoreAtomFromString(key));
    // No value is distinct from an empty string that is present.
    if (!IsA(value, ObjType::String)) return std::nullopt;
    return HostText{ObjGetString(value)};
}

void ModelDocSetInfo(ModelDoc doc, std::string_view key, std::string_view bytes) {
    ObjDictPut(InfoOf(doc), CoreAtomFromString(key), ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, bytes));
}

}  // namespace folivo::host
