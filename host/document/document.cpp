#include "host/document/document.h"

#include "host/objects/pdf_file.h"
#include "host/support/files.h"
#include "host/support/notifier.h"

namespace folivo::host {
namespace {

std::unordered_map<ObjDoc, Document*> gDocuments;
/// Those that were opened through the table, which owns them.
std::unordered_map<ModelDoc, std::unique_ptr<Document>> gOpened;

}  // namespace

Document::Document(const std::filesystem::path& path) : store_(FileReadAll(path)), path_(absolute(path)) {
    ReadPageTree();
    if (pages_.empty()) Raise(kErrDamagedFile);
    gDocuments[store_.handle()] = this;
}

Document::~Document() {
    AnnounceClose();
    gDocuments.erase(store_.handle());
}

Document* Document::OfObjects(ObjDoc objects) {
    const auto found = gDocuments.find(objects);
    return found != gDocuments.end() ? found->second : nullptr;
}

void Document::AnnounceClose() {
    if (!std::exchange(closeAnnounced_, true)) Notify(notification::DocWillClose, handle());
}

void Document::Save(const std::filesystem::path& path) {
    const ModelDoc self = handle();
    SaveParams params;
    params.flags.set(SaveFlag::NewFile, absolute(path) != path_);
    Notify(notification::DocWillSave, self, &params);
    const auto error = Try([&] {
        FileReplace(path, From(self).store_.file().Write());
        path_ = absolute(path);
        store_.modified = false;
    });
    Notify(notification::DocDidSave, self, error.value_or(0));
    if (error) Raise(*error);
}

ModelDoc ModelDocOpen(std::string_view path) {
    auto document = std::make_unique<Document>(path);
    const ModelDoc doc = document->handle();
    gOpened[doc] = std::move(document);
    return doc;
}

void ModelDocClose(ModelDoc doc) {
    if (Document* document = Document::Find(doc)) document->AnnounceClose();
    gOpened.extract(doc);
}

bool ModelDocIsValid(ModelDoc doc) { return Document::Find(doc) != nullptr; }

ObjDoc ModelDocGetObjDoc(ModelDoc doc) { return Document::From(doc).store().handle(); }

ModelDoc ModelDocFromObjDoc(ObjDoc objects) {
    const Document* document = Document::OfObjects(objects);
    return document ? document->handle() : nullptr;
}

DocFlags ModelDocGetFlags(ModelDoc doc) {
    return DocFlags{}.with(DocFlag::Modified, Document::From(doc).store().modified);
}

void ModelDocClearFlags(ModelDoc doc, DocFlags flags) {
    if (flags.has(DocFlag::Modified)) Document::From(doc).store().modified = false;
}

Permissions ModelDocGetPermissions(ModelDoc doc) {
    constexpr Permissions kGrantable{Permission::Print, Permission::Edit, Permission::Copy, Permission::EditNotes};
    const auto encryption = Document::From(doc).store().file().encryption();
    if (!encryption || encryption->openedByOwner) return kGrantable | Permission::Owner;
    return Permissions::FromWord(encryption->permissions) & kGrantable;
}

}  // namespace folivo::host
