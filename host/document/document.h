// A PDF document over its objects, and the host's side of the document-model table.
#pragma once

#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/objects/objects.h"
#include "host/objects/store.h"
#include "host/support/open_file.h"
#include "sdk/document.h"
#include "sdk/tracked.h"

namespace folivo::host {

#define TABLE_OPS "sdk/ops/document.def"
#define TABLE_VISIT VisitDocModelTable
#include "sdk/serve_table.inc"

class Document : public Tracked<Document, ModelDoc> {
public:
    /// Raises when the file cannot be read or is no sound PDF.
    explicit Document(const std::filesystem::path& path);
    /// Without pages and without a file.
    Document();
    ~Document();

    static Document* OfObjects(ObjDoc objects);
    /// Raises kErrBadArgument for a page that is deleted or whose document is closed.
    static Document& OfPage(ModelPage page);

    Store& store() { return store_; }
    /// Empty without a file.
    const std::filesystem::path& path() const { return path_; }
    /// Null without one.
    File file() const { return file_ ? file_->handle() : nullptr; }
    /// For a document that came from an address: plug-ins are told that as its file's path, until it is saved.
    void SetAddress(std::string address);
    /// For a file of the viewer's own that only this document reads, such as a download: it goes as the document
    /// closes.
    void RemoveFileAtClose() { removesFile_ = path_; }
    /// Whether its file is at an address other than a "file:" one: a server wrote what it holds.
    bool CameFromNetwork() const;

    /// Tells the listeners, once, that the document is about to close.
    void AnnounceClose();
    /// Saves to `path`, which is the document's file from then on. A failure raises and leaves the old file whole.
    void Save(const std::filesystem::path& path, Flags<SaveFlag> flags = {});

    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
    /// The page's dictionary. Raises kErrBadArgument for an index out of range.
    ObjHandle PageDict(int32_t index) const;
    /// A page handle for the host's own use, which needs no release.
    ModelPage Page(int32_t index) const { return ModelPage{ObjIdentity(PageDict(index))}; }
    /// -1 for an object that is not one of the pages.
    int32_t PageIndex(ObjHandle dict) const;

    /// Puts copies of another document's pages after page `after` (-1 for the front). Their widgets bring their
    /// parent fields along, without the kids that are on other pages.
    void InsertPages(int32_t after, Document& source, int32_t first, int32_t last);
    /// Puts an empty page after page `after`.
    void CreatePage(int32_t after, const FixedRect& mediaBox);
    /// Raises kErrBadArgument rather than delete every page.
    void DeletePages(int32_t first, int32_t last);

    /// The annotations that were taken off a page and not put back.
    std::unordered_set<ObjId> removedAnnots;
    /// Acquisitions that have not been released yet.
    int32_t acquiredPages = 0;

private:
    void ReadPageTree();
    /// Makes the pages the only kids of a new root, once, each with the entries that it used to inherit.
    void FlattenPageTree();
    /// Inserts the pages that `make` answers, between the two notifications.
    void Insert(int32_t after, ModelDoc source, int32_t first, int32_t last,
                const std::function<std::vector<ObjHandle>()>& make);
    void StorePageCount();
    void NumberPages(int32_t from);
    std::vector<ObjHandle> CopyPages(Document& source, int32_t first, int32_t last);

    Store store_;
    std::filesystem::path path_;
    std::filesystem::path removesFile_;
    std::unique_ptr<OpenFile> file_;
    std::vector<ObjHandle> pages_;
    /// Null until the tree is flattened.
    ObjHandle flatRoot_;
    std::unordered_map<uint64_t, int32_t> pageIndexes_;
    bool closeAnnounced_ = false;
};

/// Closes the documents that plug-ins opened and left open, each announced, while the plug-ins still listen.
void DocumentsCloseAll();

/// Whether an annotation, or any dictionary taken as one, is a Widget annotation.
bool IsWidget(ModelAnnot annot);
inline bool IsWidgetDict(ObjHandle dict) { return IsWidget(ModelAnnot{dict}); }

/// The entry of a page or of its nearest ancestor that has one.
ObjHandle PageInherited(ObjHandle page, Atom key);

/// The keys and values of a name or number tree, in its order. Its leaves hold them under `leafKey`.
std::vector<std::pair<ObjHandle, ObjHandle>> TreeEntries(ObjHandle root, Atom leafKey);

}  // namespace folivo::host
