#include "host/objects/store.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "host/objects/objects.h"
#include "host/objects/pdf_file.h"

namespace folivo::host {
namespace {

/// By owner number. Nobody has number 0.
std::vector<Store*> gStores{nullptr};

constexpr std::string_view kEmptyPdf =
    "%PDF-1.3\n"
    "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
    "2 0 obj <</Type/Pages/Kids[]/Count 0>> endobj\n"
    "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000054 00000 n \n"
    "trailer <</Size 3/Root 1 0 R>>\nstartxref\n100\n%%EOF\n";

}  // namespace

std::string RealText(double value) {
    std::string text(std::numeric_limits<double>::max_exponent10 + 20, '\0');
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr;
    return {text.data(), end};
}

Store::Store(std::string fileBytes) : Store(OwnObjects{}) {
    file_ = std::make_unique<PdfFile>(*this, std::move(fileBytes));
    root_ = file_->Root();
}

Store::Store() : Store(std::string{kEmptyPdf}) {}

Store::Store(OwnObjects) {
    owner_ = static_cast<uint32_t>(gStores.size());
    gStores.push_back(this);
}

Store::~Store() { gStores[owner_] = nullptr; }

PdfFile& Store::file() {
    if (!file_) file_ = std::make_unique<PdfFile>(*this, std::string{kEmptyPdf});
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
    Value& value = objects_[id];
    if (std::holds_alternative<Unread>(value)) value = file_->Read(id);
    return value;
}

ObjHandle Store::HandleOf(ObjId id) {
    return std::holds_alternative<std::monostate>((*this)[id]) ? ObjHandle{} : ObjHandle{owner_, id};
}

ObjId Store::IdOf(ObjHandle object) const {
    if (object.id != 0 && (object.owner != owner_ || object.id >= objects_.size())) Raise(kErrBadArgument);
    return object.id;
}

}  // namespace folivo::host
