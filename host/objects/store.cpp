/*
 * Keeps objects by id and gives each store a slot in gStores, so that a handle, an owner number
 * with an object id, leads back to its store. An Unread value is filled from the file when
 * operator[] first meets it, HandleOf included. Stream data can come straight from memory only
 * while there is no PdfFile.
 */
#include "host/objects/store.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "host/objects/file_bytes.h"
#include "host/objects/objects.h"
#include "host/objects/pdf_file.h"

namespace folivo::host {
namespace {

/// By owner number. Nobody has number 0.
std::vector<Store*> gStores{nullptr};

}  // namespace

std::string RealText(double value) {
    // Room for the longest text: a sign, "0." and 324 decimals make 327 characters, and the size
    // is 308 + 20 = 328.
    std::string text(std::numeric_limits<double>::max_exponent10 + 20, '\0');
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr;
    return {text.data(), end};
}

// The delegated constructor finishes first, so PdfFile gets a store that already has its number
// and object 0. If reading then throws, the destructor runs and empties the slot.
Store::Store(std::unique_ptr<FileBytes> file) : Store(OwnObjects{}) {
    file_ = std::make_unique<PdfFile>(*this, std::move(file));
    root_ = file_->Root();
}

Store::Store(std::string fileBytes) : Store(std::make_unique<FileBytes>(std::move(fileBytes))) {}

Store::Store() : Store(OwnObjects{}) {
    // A new document holds what a blank file holds, a catalog and an empty page tree, with their keys in that file's
    // order.
    const auto name = [this](Atom atom) { return Add(atom, Storage::Direct); };
    // Made before the catalog, which needs its id: the three entries take 1 to 3, the page tree 4.
    const ObjId pages = Add(Dict{{"Type"_name, name("Pages"_name)},
                                 {"Kids"_name, Add(Array{}, Storage::Direct)},
                                 {"Count"_name, Add(int64_t{0}, Storage::Direct)}},
                            Storage::Indirect);
    root_ = Add(Dict{{"Type"_name, name("Catalog"_name)}, {"Pages"_name, pages}}, Storage::Indirect);
}

Store::Store(OwnObjects) {
    owner_ = static_cast<uint32_t>(gStores.size());
    gStores.push_back(this);
}

// Emptied, not erased: the numbers of later stores are their indexes.
Store::~Store() { gStores[owner_] = nullptr; }

void Store::SetModified(bool modified) {
    if (std::exchange(modified_, modified) != modified && onModifiedChange) onModifiedChange();
}

PdfFile& Store::file() {
    if (!file_) file_ = std::make_unique<PdfFile>(*this);
    return *file_;
}

bool Store::ReadsAsStored(ObjId stream, StreamMode mode) {
    if (mode == StreamMode::Stored) return true;
    const auto* dict = std::get_if<Dict>(&(*this)[std::get<StreamValue>((*this)[stream]).dict]);
    return dict && std::ranges::count(*dict, "Filter"_name, &DictEntry::key) == 0;
}

std::string Store::StreamBytes(ObjId id, StreamMode mode) {
    const auto* stream = file_ ? nullptr : std::get_if<StreamValue>(&(*this)[id]);
    if (stream && stream->bytes && ReadsAsStored(id, mode)) return *stream->bytes;
    return file().StreamBytes(id, mode);
}

Store* Store::Find(ObjDoc doc) { return doc.word() < gStores.size() ? gStores[doc.word()] : nullptr; }

Store& Store::From(ObjDoc doc) {
    Store* store = Find(doc);
    if (!store) Raise(kErrBadArgument);
    return *store;
}

ObjId Store::Add(Value value, Storage storage) {
    objects_.push_back(std::move(value));
    indirect_.push_back(storage == Storage::Indirect);
    return static_cast<ObjId>(objects_.size() - 1);
}

Value& Store::operator[](ObjId id) {
    // This reference stays good even if Read adds objects, because Values does not move what it
    // holds. If Read raises, the value is still Unread.
    Value& value = objects_[id];
    if (std::holds_alternative<Unread>(value)) value = file_->Read(id);
    return value;
}

ObjHandle Store::HandleOf(ObjId id) {
    return std::holds_alternative<std::monostate>((*this)[id]) ? ObjHandle{} : ObjHandle{owner_, id};
}

ObjId Store::IdOf(ObjHandle object) const {
    // Id 0 passes whatever its owner, as null belongs to no store.
    if (object.id != 0 && (object.owner != owner_ || object.id >= objects_.size())) Raise(kErrBadArgument);
    return object.id;
}

}  // namespace folivo::host
