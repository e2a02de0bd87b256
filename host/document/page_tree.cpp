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
        if (!ObjDictHasKey(target, key)) ObjDictPut(target, key, convert(PageInherited(page, key)));
    }
}

/// The annotations of the pages, and the fields above those that are widgets.
std::vector<ObjHandle> AnnotsWithAncestors(const std::vector<ObjHandle>& pages, ObjectSet& members) {
    std::vector<ObjHandle> found;
    for (const ObjHandle page : pages) {
        for (ObjHandle next : ElementsOf(Lookup(page, "Annots"_name))) {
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
    return type == "Page"_name || type == "Pages"_name || type == "Catalog"_name ||
           NameOf(Lookup(object, "Subtype"_name)) == "Widget"_name ||
           IsA(Lookup(object, "Kids"_name), ObjType::Array) || IsA(Lookup(object, "FT"_name), ObjType::Name);
}

void DropNullKids(ObjHandle field) {
    std::vector<ObjHandle> kids = ElementsOf(Lookup(field, "Kids"_name));
    if (std::erase_if(kids, [](ObjHandle kid) { return IsA(kid, ObjType::Null); }) > 0) {
        ObjDictPut(field, "Kids"_name, NewArray(ObjGetDoc(field), kids));
    }
}

}  // namespace

ObjHandle PageInherited(ObjHandle page, Atom key) {
    for (ObjectSet seen; IsA(page, ObjType::Dict) && seen.insert(ObjIdentity(page)).second;) {
        if (ObjDictHasKey(page, key)) return ObjDictGet(page, key);
        page = ObjDictGet(page, "Parent"_name);
    }
    return {};
}

void Document::ReadPageTree() {
    ObjectSet seen;
    std::vector<ObjHandle> unvisited{Lookup(store_.Root(), "Pages"_name)};
    while (!unvisited.empty()) {
        const ObjHandle node = unvisited.back();
        unvisited.pop_back();
        if (!IsA(node, ObjType::Dict) || !seen.insert(ObjIdentity(node)).second) continue;
        const std::vector<ObjHandle> kids = ElementsOf(ObjDictGet(node, "Kids"_name));
        unvisited.insert(unvisited.end(), kids.rbegin(), kids.rend());
        if (!ObjDictHasKey(node, "Kids"_name)) pages_.push_back(node);
    }
    NumberPages();
}

void Document::NumberPages() {
    pageIndexes_.clear();
    for (int32_t i = 0; i < pageCount(); ++i) pageIndexes_[ObjIdentity(pages_[i])] = i;
}

void Document::SetPages(std::vector<ObjHandle> pages) {
    const ObjDoc doc = store_.handle();
    const ObjHandle root =
        NewDict(doc, Storage::Indirect,
                {{"Type"_name, NewName(doc, "Pages"_name)},
                 {"Kids"_name, NewArray(doc, pages)},
                 {"Count"_name, ObjNewInteger(doc, Storage::Direct, static_cast<int32_t>(pages.size()))}});
    for (const ObjHandle page : pages) {
        PutInherited(page, page, std::identity{});
        ObjDictPut(page, "Parent"_name, root);
    }
    ObjDictPut(store_.Root(), "Pages"_name, root);
    pages_ = std::move(pages);
    NumberPages();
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

    for (const ObjHandle page : originals) wanted.insert(ObjIdentity(page));
    std::vector<ObjHandle> copies;
    for (const ObjHandle page : originals) {
        copies.push_back(copier.Copy(page));
        PutInherited(copies.back(), page, [&](ObjHandle value) { return copier.Copy(value); });
    }
    for (const ObjHandle field : annotsAndFields) {
        if (ObjIsIndirect(field)) DropNullKids(copier.Copy(field));
    }
    return copies;
}

void Document::InsertPages(int32_t after, Document& source, int32_t first, int32_t last) {
    if (after < -1 || after >= pageCount() || first < 0 || last < first || last >= source.pageCount()) {
        Raise(kErrBadArgument);
    }
    Notify(notification::PagesWillInsert, handle(), after, source.handle());
    const auto error = Try([&] {
        const std::vector<ObjHandle> copies = CopyPages(source, first, last);
        std::vector<ObjHandle> pages = pages_;
        pages.insert(pages.begin() + std::min(after + 1, pageCount()), copies.begin(), copies.end());
        SetPages(std::move(pages));
    });
    Notify(notification::PagesDidInsert, handle(), after, source.handle(), first, last, error.value_or(0));
    if (error) Raise(*error);
}

void Document::DeletePages(int32_t first, int32_t last) {
    if (first < 0 || last < first || last >= pageCount() || last - first + 1 == pageCount()) Raise(kErrBadArgument);
    const std::vector<ObjHandle> doomed{pages_.begin() + first, pages_.begin() + last + 1};
    Notify(notification::PagesWillDelete, handle(), first, last);
    for (const ObjHandle page : doomed) {
        for (const ObjHandle annot : ElementsOf(Lookup(page, "Annots"_name))) removedAnnots.insert(annot.id);
        ObjDestroy(page);
    }
    std::vector<ObjHandle> pages = pages_;
    std::erase_if(pages, [](ObjHandle page) { return IsA(page, ObjType::Null); });
    SetPages(std::move(pages));
    Notify(notification::PagesDidDelete, handle(), first, last, ErrorCode{0});
}

}  // namespace folivo::host
