// The stores that are not a document's.
#include <unordered_map>

#include "host/objects/fdf.h"
#include "host/objects/objects.h"
#include "host/support/files.h"

namespace folivo::host {
namespace {

/// Never destroyed: a store that a plug-in left open would end after the PDF library has.
auto& gFdfStores = *new std::unordered_map<ObjDoc, std::unique_ptr<Store>>;

ObjDoc Keep(std::unique_ptr<Store> store, ObjId root) {
    store->SetRoot(root);
    const ObjDoc doc = store->handle();
    gFdfStores[doc] = std::move(store);
    return doc;
}

}  // namespace

ObjDoc ObjDocNew() {
    auto store = std::make_unique<Store>(Store::OwnObjects{});
    const ObjId root = store->Add(Dict{}, Storage::Indirect);
    return Keep(std::move(store), root);
}

ObjDoc ObjDocOpen(std::string_view path) {
    auto store = std::make_unique<Store>(Store::OwnObjects{});
    const ObjId root = FdfParse(*store, FileReadAll(path));
    return Keep(std::move(store), root);
}

void ObjDocSave(ObjDoc doc, File file) {
    if (!gFdfStores.contains(doc)) Raise(kErrBadArgument);
    SupFileWrite(file, FdfWrite(ObjDocGetRoot(doc)));
    // Opening does not truncate, and the rest of a longer file would be read as this one's.
    OpenFile::From(file).EndHere();
}

void ObjDocClose(ObjDoc doc) { gFdfStores.erase(doc); }

}  // namespace folivo::host
