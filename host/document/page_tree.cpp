// The order of a document's pages, and inserting and deleting them.
#include <algorithm>

#include "host/document/document.h"
#include "host/objects/copier.h"
#include "host/support/notifier.h"

namespace folivo::host {
namespace {

using ObjectSet = std::unordered_set<uint64_t>;

/// Gives `target` the entries that `page` has or inherits, each as `convert` makes it.
void PutInherited(ObjHandle target, ObjHandle page, const std::function<ObjHandle(ObjHandle)>& convert) {
    for (const Atom key : {"Resources"_name, "MediaBox"_name, "CropBox"_name, "Rotate"_name}) {
        // An entry that the target has itself is kept. When target and page are the same, this
        // writes into the page what it had only from its parents.
        if (!ObjDictHasKey(target, key)) ObjDictPut(target, key, convert(PageInherited(page, key)));
    }
}

/// The annotations of the pages, and the fields above those that are widgets.
std::vector<ObjHandle> AnnotsWithAncestors(const std::vector<ObjHandle>& pages, ObjectSet& members) {
    std::vector<ObjHandle> found;
    for (const ObjHandle page : pages) {
        for (ObjHandle next : ElementsOf(Lookup(page, "Annots"_name))) {
            // The insert both records an object and ends the climb at one seen before, so a field
            // shared by several widgets is listed once and a loop of parents stops. Widgets A and
            // B under a field F give A, F, B.
            for (; IsA(next, ObjType::Dict) && members.insert(ObjIdentity(next)).second;
                 next = Lookup(next, "Parent"_name)) {
                found.push_back(next);
            }
        }
    }
    return found;
}

bool IsPartOfPageOrFieldTree(ObjHandle object) {
    const Atom type = NameOf(Lookup(object, "Type"_name));
    return type == "Page"_name || type == "Pages"_name || type == "Catalog"_name || IsWidgetDict(object) ||
           IsA(Lookup(object, "Kids"_name), ObjType::Array) || IsA(Lookup(object, "FT"_name), ObjType::Name);
}

void DropNullKids(ObjHandle field) {
    std::vector<ObjHandle> kids = ElementsOf(Lookup(field, "Kids"_name));
    // The array is replaced only if a null was found, so an annotation without Kids is not given
    // an empty one.
    if (std::erase_if(kids, [](ObjHandle kid) { return IsA(kid, ObjType::Null); }) > 0) {
        ObjDictPut(field, "Kids"_name, NewArray(ObjGetDoc(field), kids));
    }
}

}  // namespace

ObjHandle PageInherited(ObjHandle page, Atom key) {
    // A parent that leads back below itself ends the search. A second walker that climbs at half the speed meets the
    // first within any such loop, so nothing is kept of the way: this is asked at each drawing and each hit.
    ObjHandle behind = page;
    for (bool climbs = false; IsA(page, ObjType::Dict); climbs = !climbs) {
        if (ObjDictHasKey(page, key)) return ObjDictGet(page, key);
        page = ObjDictGet(page, "Parent"_name);
        // With parents that run P, A, B and back to A, page stands at A, B, A after three steps
        // and behind at P, A, A, so the third step ends the search.
        if (climbs) behind = ObjDictGet(behind, "Parent"_name);
        if (ObjIdentity(page) == ObjIdentity(behind)) return {};
    }
    return {};
}

void Document::ReadPageTree() {
    for (const ObjHandle node : TreeNodes(Lookup(store_.Root(), "Pages"_name))) {
        // A node without Kids counts as a page, whatever its Type says.
        if (!ObjDictHasKey(node, "Kids"_name)) pages_.push_back(node);
    }
    NumberPages(0);
}

void Document::NumberPages(int32_t from) {
    // Entries are added or overwritten here but not removed, so code that takes a page out of
    // pages_ must also erase its entry.
    for (int32_t i = from; i < pageCount(); ++i) pageIndexes_[ObjIdentity(pages_[i])] = i;
}

void Document::FlattenPageTree() {
    if (!IsA(flatRoot_, ObjType::Null)) return;
    const ObjDoc doc = store_.handle();
    flatRoot_ = NewDict(doc, Storage::Indirect,
                        {{"Type"_name, NewName(doc, "Pages"_name)}, {"Kids"_name, NewArray(doc, pages_)}});
    for (const ObjHandle page : pages_) {
        // This has to come before the new Parent is put: the inherited entries are found through
        // the old parents, and the flat root holds none of them.
        PutInherited(page, page, std::identity{});
        ObjDictPut(page, "Parent"_name, flatRoot_);
    }
    ObjDictPut(store_.Root(), "Pages"_name, flatRoot_);
    StorePageCount();
}

void Document::StorePageCount() {
    // The count is taken from pages_, so this has to run after pages_ has changed.
    ObjDictPut(flatRoot_, "Count"_name, ObjNewInteger(store_.handle(), Storage::Direct, pageCount()));
}

ObjHandle Document::PageDict(int32_t index) const {
    if (index < 0 || index >= pageCount()) Raise(kErrBadArgument);
    return pages_[index];
}

int32_t Document::PageIndex(ObjHandle dict) const {
    const auto found = pageIndexes_.find(ObjIdentity(dict));
    return found != pageIndexes_.end() ? found->second : -1;
}

std::vector<ObjHandle> Document::CopyPages(Document& source, int32_t first, int32_t last) {
    const std::vector<ObjHandle> originals{source.pages_.begin() + first, source.pages_.begin() + last + 1};
    ObjectSet wanted;
    const std::vector<ObjHandle> annotsAndFields = AnnotsWithAncestors(originals, wanted);
    Copier copier{store_.handle(), [&](ObjHandle object) {
                      return !wanted.contains(ObjIdentity(object)) && IsPartOfPageOrFieldTree(object);
                  }};

    // The filter reads this set by reference, so the pages must be in it before the first copy.
    // When pages 2 to 3 are copied, a link from 2 to 3 then leads to the copy of 3, while a link
    // to a page 7 whose Type is Page reads as null.
    for (const ObjHandle page : originals) wanted.insert(ObjIdentity(page));
    std::vector<ObjHandle> copies;
    for (const ObjHandle page : originals) {
        copies.push_back(copier.Copy(page));
        // The nodes above the page are left out of the copy, so inherited values are taken from
        // the original. They go through the same copier, which keeps Resources shared between
        // pages shared between their copies.
        PutInherited(copies.back(), page, [&](ObjHandle value) { return copier.Copy(value); });
    }
    for (const ObjHandle field : annotsAndFields) {
        // Widgets on pages that were not copied have become nulls among the kids of their field.
        // For an indirect object Copy answers the copy it already made; for a direct one it would
        // make another, so those are passed over.
        if (ObjIsIndirect(field)) DropNullKids(copier.Copy(field));
    }
    return copies;
}

void Document::Insert(int32_t after, ModelDoc source, int32_t first, int32_t last,
                      const std::function<std::vector<ObjHandle>()>& make) {
    if (after < -1 || after >= pageCount()) Raise(kErrBadArgument);
    const ModelDoc self = handle();
    Notify(notification::PagesWillInsert, self, after, source);
    // An error is held back until PagesDidInsert has been sent, so listeners that were told of the
    // start also hear of the end, with its code.
    const auto error = Try([&] {
        // A listener may have closed either document.
        if (!Find(self) || (source && !Find(source))) Raise(kErrBadArgument);
        // The new pages are made first, so if that raises, pages_ and the page tree are still as
        // they were.
        const std::vector<ObjHandle> added = make();
        FlattenPageTree();
        // Listeners may have deleted pages since the check. After 4 in a document of five pages
        // means 5, but if only three are left the new pages go in at 3.
        const int32_t start = std::min(after + 1, pageCount());
        for (int32_t index = start; const ObjHandle page : added) {
            ObjDictPut(page, "Parent"_name, flatRoot_);
            // Kids and pages_ take the pages at the same positions, which keeps the order of both
            // equal.
            ObjArrayInsert(ObjDictGet(flatRoot_, "Kids"_name), index++, page);
        }
        pages_.insert(pages_.begin() + start, added.begin(), added.end());
        NumberPages(start);
        StorePageCount();
    });
    Notify(notification::PagesDidInsert, self, after, source, first, last, error.value_or(0));
    if (error) Raise(*error);
}

void Document::InsertPages(int32_t after, Document& source, int32_t first, int32_t last) {
    if (first < 0 || last < first || last >= source.pageCount()) Raise(kErrBadArgument);
    Insert(after, source.handle(), first, last, [&] { return CopyPages(source, first, last); });
}

void Document::CreatePage(int32_t after, const FixedRect& mediaBox) {
    const ObjDoc doc = store_.handle();
    Insert(after, nullptr, 0, 0, [&] {
        return std::vector{NewDict(doc, Storage::Indirect,
                                   {{"Type"_name, NewName(doc, "Page"_name)},
                                    {"MediaBox"_name, NewRect(doc, mediaBox)},
                                    {"Resources"_name, ObjNewDict(doc, Storage::Direct)}})};
    });
}

void Document::DeletePages(int32_t first, int32_t last) {
    // The last condition keeps at least one page: 0 to 4 of five pages makes 5 equal 5 and is
    // refused.
    if (first < 0 || last < first || last >= pageCount() || last - first + 1 == pageCount()) Raise(kErrBadArgument);
    // The handles are taken before the listeners run, so a page that a listener inserts does not
    // change which pages are deleted.
    const std::vector<ObjHandle> doomed{pages_.begin() + first, pages_.begin() + last + 1};
    const ModelDoc self = handle();
    Notify(notification::PagesWillDelete, self, first, last);
    if (!Find(self)) Raise(kErrBadArgument);  // a listener has closed it
    FlattenPageTree();
    for (const ObjHandle page : doomed) {
        // The annotations and the identity of a page are read while it still exists, before
        // ObjDestroy.
        for (const ObjHandle annot : ElementsOf(Lookup(page, "Annots"_name))) removedAnnots.insert(annot.id);
        ObjArrayRemove(ObjDictGet(flatRoot_, "Kids"_name), page);
        pageIndexes_.erase(ObjIdentity(page));
        ObjDestroy(page);
    }
    // The handles of destroyed pages read as null, and that is how they are found here.
    std::erase_if(pages_, [](ObjHandle page) { return IsA(page, ObjType::Null); });
    // Pages behind the gap move down: with 1 to 2 of five deleted, page 3 becomes page 1.
    NumberPages(0);
    StorePageCount();
    Notify(notification::PagesDidDelete, self, first, last, ErrorCode{0});
}

ModelPage ModelDocCreatePage(ModelDoc doc, int32_t after, const FixedRect& mediaBox) {
    Document::From(doc).CreatePage(after, mediaBox);
    return ModelDocAcquirePage(doc, after + 1);
}

void ModelDocDeletePages(ModelDoc doc, int32_t first, int32_t last) { Document::From(doc).DeletePages(first, last); }

}  // namespace folivo::host
