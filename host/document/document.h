// A PDF document over its objects, and the host's side of the document-model table.
#pragma once

#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/objects/objects.h"
#include "host/objects/store.h"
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
    ~Document();

    static Document* OfObjects(ObjDoc objects);
    /// Raises kErrBadArgument for a page that is deleted or whose document is closed.
    static Document& OfPage(ModelPage page);

    Store& store() { return store_; }
    const std::filesystem::path& path() const { return path_; }

    /// Tells the listeners, once, that the document is about to close.
    void AnnounceClose();
    /// Saves to `path`, which is the document's file from then on. A failure raises and leaves the old file whole.
    void Save(const std::filesystem::path& path);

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
    /// Raises kErrBadArgument rather than delete every page.
    void DeletePages(int32_t first, int32_t last);

    /// The annotations that were taken off a page and not put back.
    std::unordered_set<ObjId> removedAnnots;
    /// Acquisitions that have not been released yet.
    int32_t acquiredPages = 0;

private:
    void ReadPageTree();
    /// Makes the pages the root's only kids, each with the entries that it used to inherit.
    void SetPages(std::vector<ObjHandle> pages);
    void NumberPages();
    std::vector<ObjHandle> CopyPages(Document& source, int32_t first, int32_t last);

    Store store_;
    std::filesystem::path path_;
    std::vector<ObjHandle> pages_;
    std::unordered_map<uint64_t, int32_t> pageIndexes_;
    bool closeAnnounced_ = false;
};

/// The entry of a page or of its nearest ancestor that has one.
ObjHandle PageInherited(ObjHandle page, Atom key);

}  // namespace folivo::host
