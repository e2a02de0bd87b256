#include "host/objects/pdf_file.h"

#include <algorithm>
#include <charconv>
#include <map>
// qpdf 11.3's JSON.hh does not compile under clang in C++20 (a member vector of the class being defined), and we
// use no JSON: its include guard keeps it out, and the class is declared for the few signatures that name it.
#define JSON_HH
class JSON;
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <unordered_map>

#include "host/support/support.h"

namespace folivo::host {
namespace {

using Foreign = QPDFObjectHandle;

/// How far from its ends a file may have its header and its end mark.
constexpr size_t kMarkReach = 1024;

template <class Work>
auto Translating(Work&& work) {
    try {
        return work();
    } catch (const QPDFExc& error) {
        Raise(error.getErrorCode() == qpdf_e_password ? kErrNeedsPassword : kErrDamagedFile);
    } catch (const std::bad_alloc&) {
        Raise(kErrNoMemory);
    } catch (const std::exception&) {
        Raise(kErrDamagedFile);
    }
}

Atom AtomOfName(std::string_view name) { return CoreAtomFromString(name.substr(1)); }
std::string NameOfAtom(Atom atom) { return '/' + std::string{CoreAtomToString(atom)}; }

std::string DataOf(Foreign stream, qpdf_stream_decode_level_e level) {
    std::string bytes;
    Pl_String sink{"data", nullptr, bytes};
    bool filtered = false;
    const bool read = stream.pipeStreamData(&sink, &filtered, 0, level, true);
    if (!read || (level != qpdf_dl_none && !filtered)) Raise(kErrDamagedFile);
    return bytes;
}

}  // namespace

class PdfFile::Impl {
public:
    Impl(Store& store, std::string bytes) : store_(store), bytes_(std::move(bytes)) {
        const std::string_view all = bytes_;
        if (all.substr(0, kMarkReach).find("%PDF-") == all.npos) Raise(kErrNotPdf);
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("", bytes_.data(), bytes_.size());

        // A wrong cross-reference table can be repaired. A file that was cut short has lost something.
        const bool hasEnd = all.substr(all.size() - std::min(all.size(), kMarkReach)).find("%%EOF") != all.npos;
        if (pdf.anyWarnings() && !hasEnd) Raise(kErrDamagedFile);
    }

    ObjId Import(Foreign object) {
        if (!object.isIndirect()) return object.isNull() ? 0 : store_.Add(ValueOf(object), Storage::Direct);
        ObjId& id = ids_[object.getObjGen()];
        if (id == 0) {
            id = store_.Add(Unread{}, Storage::Indirect);
            numbered_.emplace(id, Numbered{object});
        }
        return id;
    }

    Value Read(ObjId id) { return ValueOf(numbered_.at(id).object); }

    std::string StreamBytes(ObjId id, StreamMode mode) {
        const auto& stream = std::get<StreamValue>(store_[id]);
        if (!stream.bytes) {
            return DataOf(numbered_.at(id).object, mode == StreamMode::Stored ? qpdf_dl_none : qpdf_dl_specialized);
        }
        const Atom filter = CoreAtomFromString("Filter");
        if (mode == StreamMode::Stored ||
            std::ranges::count(std::get<Dict>(store_[stream.dict]), filter, &DictEntry::key) == 0) {
            return *stream.bytes;
        }
        // Only the library has the filters, and their parameters may be numbered objects.
        const Foreign copy = Export(id);
        queue_ = {id};
        WriteBackQueue();
        return DataOf(copy, qpdf_dl_specialized);
    }

    std::string Write() {
        // Whatever was read may have changed.
        queue_.clear();
        for (const auto& [id, numbered] : numbered_) {
            if (!store_.IsUnread(id)) queue_.push_back(id);
        }
        std::ranges::sort(queue_);
        WriteBackQueue();

        std::string bytes;
        Pl_String sink{"file", nullptr, bytes};
        QPDFWriter writer{pdf};
        writer.setOutputPipeline(&sink);
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
        return bytes;
    }

    QPDF pdf;

private:
    struct Numbered {
        Foreign object;
        bool hasStoreData = false;
    };

    Value ValueOf(Foreign object) {
        switch (object.getTypeCode()) {
            case ot_boolean: return object.getBoolValue();
            case ot_integer: return int64_t{object.getIntValue()};
            case ot_real: return RealOf(object.getRealValue());
            case ot_string: return object.getStringValue();
            case ot_name: return AtomOfName(object.getName());
            case ot_array: return ArrayOf(object);
            case ot_dictionary: return DictOf(object);
            case ot_stream: return StreamValue{Import(object.getDict())};
            default: return {};
        }
    }

    static double RealOf(std::string_view text) {
        double value = 0;
        std::from_chars(text.data() + text.starts_with('+'), text.data() + text.size(), value);
        return value;
    }

    Array ArrayOf(Foreign object) {
        Array array;
        for (const Foreign& element : object.getArrayAsVector()) array.push_back(Import(element));
        return array;
    }

    Dict DictOf(Foreign object) {
        Dict dict;
        for (const auto& [key, value] : object.getDictAsMap()) {
            if (const ObjId id = Import(value)) dict.push_back({AtomOfName(key), id});
        }
        return dict;
    }

    /// What a container holds for the object: a reference, or the value itself.
    Foreign Export(ObjId id, int depth = 0) {
        if (!store_.IsIndirect(id)) return ExportValue(store_[id], depth);
        const auto [place, isNew] = numbered_.try_emplace(id);
        if (isNew) {
            const bool isStream = std::holds_alternative<StreamValue>(store_[id]);
            place->second.object = isStream ? Foreign::newStream(&pdf) : pdf.makeIndirectObject(Foreign::newNull());
            queue_.push_back(id);
        }
        return place->second.object;
    }

    Foreign ExportValue(const Value& value, int depth) {
        if (depth > kMostNesting) Raise(kErrBadArgument);
        switch (static_cast<ObjType>(value.index())) {
            case ObjType::Integer: return Foreign::newInteger(std::get<int64_t>(value));
            case ObjType::Real: return Foreign::newReal(RealText(std::get<double>(value)));
            case ObjType::Boolean: return Foreign::newBool(std::get<bool>(value));
            case ObjType::Name: return Foreign::newName(NameOfAtom(std::get<Atom>(value)));
            case ObjType::String: return Foreign::newString(std::get<std::string>(value));
            case ObjType::Dict: {
                std::map<std::string, Foreign> entries;
                for (const auto& [key, id] : std::get<Dict>(value)) entries[NameOfAtom(key)] = Export(id, depth + 1);
                return Foreign::newDictionary(entries);
            }
            case ObjType::Array: {
                std::vector<Foreign> elements;
                for (const ObjId id : std::get<Array>(value)) elements.push_back(Export(id, depth + 1));
                return Foreign::newArray(elements);
            }
            default: return Foreign::newNull();
        }
    }

    /// Writing an object back queues the new ones that it refers to.
    void WriteBackQueue() {
        for (size_t next = 0; next < queue_.size(); ++next) WriteBack(queue_[next]);
    }

    void WriteBack(ObjId id) {
        Numbered& numbered = numbered_.at(id);
        const auto* stream = std::get_if<StreamValue>(&store_[id]);
        if (!stream) return pdf.replaceObject(numbered.object.getObjGen(), ExportValue(store_[id], 0));

        if (stream->bytes && !std::exchange(numbered.hasStoreData, true)) {
            numbered.object.replaceStreamData(*stream->bytes, Foreign::newNull(), Foreign::newNull());
        }
        numbered.object.replaceDict(ExportValue(store_[stream->dict], 0));
    }

    Store& store_;
    /// The library reads from these for as long as it lives.
    const std::string bytes_;
    std::map<QPDFObjGen, ObjId> ids_;
    std::unordered_map<ObjId, Numbered> numbered_;
    std::vector<ObjId> queue_;
};

PdfFile::PdfFile(Store& store, std::string bytes)
    : impl_(Translating([&] { return std::make_unique<Impl>(store, std::move(bytes)); })) {}

PdfFile::~PdfFile() = default;

ObjId PdfFile::Root() {
    return Translating([&] {
        Foreign root = impl_->pdf.getRoot();
        if (!root.isIndirect()) Raise(kErrDamagedFile);
        return impl_->Import(root);
    });
}

ObjId PdfFile::Info() {
    return Translating([&] {
        Foreign trailer = impl_->pdf.getTrailer();
        Foreign info = trailer.getKey("/Info");
        if (!info.isDictionary()) info = Foreign::newDictionary();
        if (!info.isIndirect()) trailer.replaceKey("/Info", impl_->pdf.makeIndirectObject(info));
        return impl_->Import(trailer.getKey("/Info"));
    });
}

std::optional<Encryption> PdfFile::encryption() {
    int revision = 0;
    int permissions = 0;
    if (!impl_->pdf.isEncrypted(revision, permissions)) return std::nullopt;
    return Encryption{static_cast<uint32_t>(permissions), impl_->pdf.ownerPasswordMatched()};
}

Value PdfFile::Read(ObjId id) {
    return Translating([&] { return impl_->Read(id); });
}

std::string PdfFile::StreamBytes(ObjId stream, StreamMode mode) {
    return Translating([&] { return impl_->StreamBytes(stream, mode); });
}

std::string PdfFile::Write() {
    return Translating([&] { return impl_->Write(); });
}

std::string FlateEncode(std::string_view bytes) {
    std::string encoded;
    Pl_String sink{"encoded", nullptr, encoded};
    Pl_Flate flate{"deflate", &sink, Pl_Flate::a_deflate, 4096};
    flate.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    flate.finish();
    return encoded;
}

}  // namespace folivo::host
