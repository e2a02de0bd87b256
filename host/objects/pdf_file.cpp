#include "host/objects/pdf_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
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

#include "host/objects/objects.h"
#include "host/objects/reader.h"
#include "host/objects/writer.h"
#include "host/support/support.h"

namespace folivo::host {
namespace {

using Foreign = QPDFObjectHandle;

/// The file behind a store of its own objects. The library reads it only for what only it does: a filter, the
/// information dictionary.
constexpr std::string_view kBlankPdf =
    "%PDF-1.3\n"
    "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
    "2 0 obj <</Type/Pages/Kids[]/Count 0>> endobj\n"
    "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000054 00000 n \n"
    "trailer <</Size 3/Root 1 0 R>>\nstartxref\n100\n%%EOF\n";
/// The version that the blank file's header gives, after "%PDF-".
constexpr std::string_view kBlankVersion = kBlankPdf.substr(5, kBlankPdf.find('\n') - 5);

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

/// What a stream's filters may give: a file this large holds no more, for no stream takes a small file's data to
/// gigabytes but one that was made to.
constexpr size_t kLeastDecodedBound = size_t{64} << 20;
constexpr size_t kDecodedPerFileByte = 64;
/// And the time they may take for it.
constexpr std::chrono::seconds kDecodingTime{3};

struct PastBound : std::exception {};

/// Takes what the filters give, within the bounds.
class BoundedSink final : public Pipeline {
public:
    BoundedSink(std::string& bytes, size_t most)
        : Pipeline("bounded", nullptr),
          bytes_(bytes),
          most_(most),
          deadline_(std::chrono::steady_clock::now() + kDecodingTime) {}

    void write(const unsigned char* data, size_t size) override {
        if (size > most_ - bytes_.size() || std::chrono::steady_clock::now() > deadline_) throw PastBound{};
        bytes_.append(reinterpret_cast<const char*>(data), size);
    }
    void finish() override {}

private:
    std::string& bytes_;
    size_t most_;
    std::chrono::steady_clock::time_point deadline_;
};

/// Raises kErrDamagedFile for data that the filters cannot read, or that goes past the bounds for a file of
/// `fileSize` bytes.
std::string DataOf(Foreign stream, qpdf_stream_decode_level_e level, size_t fileSize) {
    std::string bytes;
    const size_t most =
        kLeastDecodedBound + std::min(fileSize, SIZE_MAX / 2 / kDecodedPerFileByte) * kDecodedPerFileByte;
    BoundedSink sink{bytes, most};
    bool filtered = false;
    bool read = false;
    try {
        read = stream.pipeStreamData(&sink, &filtered, 0, level, true);
    } catch (const PastBound&) {
        Raise(kErrDamagedFile);
    }
    if (!read || (level != qpdf_dl_none && !filtered) || bytes.size() >= most) Raise(kErrDamagedFile);
    return bytes;
}

}  // namespace

class PdfFile::Impl {
public:
    Impl(Store& store, std::string bytes) : store_(store), bytes_(std::move(bytes)) {
        const std::string_view all = bytes_;
        if (all.substr(0, kMarkReach).find("%PDF-") == all.npos) Raise(kErrNotPdf);
        QPDF& pdf = Pdf();

        // A wrong cross-reference table can be repaired. A file that was cut short has lost something.
        const bool hasEnd = all.substr(all.size() - std::min(all.size(), kMarkReach)).find("%%EOF") != all.npos;
        if (pdf.anyWarnings() && !hasEnd) Raise(kErrDamagedFile);
        // The library keeps every object that it reads, and its objects are large: those of a plain file are read
        // here, one at a time, and only an encrypted one is left to it.
        if (!pdf.isEncrypted()) places_ = pdf.getXRefTable();
    }

    /// A blank file, which the library reads only when something asks for it: most such files are only written.
    explicit Impl(Store& store) : store_(store), bytes_(kBlankPdf) {}

    QPDF& Pdf() {
        if (!std::exchange(read_, true)) {
            pdf_.setSuppressWarnings(true);
            pdf_.processMemoryFile("", bytes_.data(), bytes_.size());
        }
        return pdf_;
    }
    bool IsEncrypted() { return read_ && pdf_.isEncrypted(); }

    ObjId Import(Foreign object) {
        if (!object.isIndirect()) return object.isNull() ? 0 : store_.Add(ValueOf(object), Storage::Direct);
        return IdOf(object.getObjGen());
    }

    Value Read(ObjId id) {
        const QPDFObjGen number = numbered_.at(id).number;
        if (auto value = ReadHere(id, number)) return std::move(*value);
        // The library reads what it cannot make out as null; a save would write that over what the file holds.
        QPDF& pdf = Pdf();
        const size_t warned = pdf.numWarnings();
        std::optional<Value> value;
        if (InSoundObjectStream(number)) {
            Try([&] { value = ValueOf(pdf.getObject(number)); });
        }
        if (value && !(std::holds_alternative<std::monostate>(*value) && pdf.numWarnings() > warned)) {
            return std::move(*value);
        }
        unreadable_ = true;
        return {};
    }

    std::string StreamBytes(ObjId id, StreamMode mode) {
        const auto& stream = std::get<StreamValue>(store_[id]);
        if (!stream.bytes) {
            const Numbered& numbered = numbered_.at(id);
            if (numbered.data && store_.ReadsAsStored(id, mode)) return std::string{*numbered.data};
            return DataOf(Pdf().getObject(numbered.number),
                          mode == StreamMode::Stored ? qpdf_dl_none : qpdf_dl_specialized, bytes_.size());
        }
        if (store_.ReadsAsStored(id, mode)) return *stream.bytes;
        // Only the library has the filters, and their parameters may be numbered objects.
        const Foreign copy = Export(id);
        queue_ = {id};
        WriteBackQueue();
        return DataOf(copy, qpdf_dl_specialized, bytes_.size());
    }

    void Write(const ObjectWriter::Sink& sink) {
        // What could not be read would be written as null.
        if (unreadable_) Raise(kErrDamagedFile);
        if (!IsEncrypted()) return WriteHere(sink);
        // Whatever was read may have changed.
        queue_.clear();
        for (const auto& [id, numbered] : numbered_) {
            if (!store_.IsUnread(id)) queue_.push_back(id);
        }
        std::ranges::sort(queue_);
        WriteBackQueue();

        std::string bytes;
        Pl_String whole{"file", nullptr, bytes};
        QPDFWriter writer{pdf_};
        writer.setOutputPipeline(&whole);
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
        sink(bytes);
    }

private:
    struct Numbered {
        QPDFObjGen number;
        /// Of a stream read here: its data, as the file stores it.
        std::optional<std::string_view> data;
        bool hasStoreData = false;
    };

    ObjId IdOf(QPDFObjGen number) {
        ObjId& id = ids_[number];
        if (id == 0) {
            id = store_.Add(Unread{}, Storage::Indirect);
            numbered_.emplace(id, Numbered{number});
        }
        return id;
    }

    /// Whether the object is not in an object stream, or in one whose data is within the bounds. The library would
    /// decode the stream whole, without any.
    bool InSoundObjectStream(QPDFObjGen number) {
        const auto place = places_.find(number);
        if (place == places_.end() || place->second.getType() != 2) return true;
        const int stream = place->second.getObjStreamNumber();
        const auto [known, isNew] = soundObjectStreams_.try_emplace(stream, false);
        if (isNew) {
            known->second =
                !Try([&] { DataOf(Pdf().getObject(stream, 0), qpdf_dl_specialized, bytes_.size()); }).has_value();
        }
        return known->second;
    }

    /// Nothing where the object is not plainly where the file says, which the library then reads as it can.
    std::optional<Value> ReadHere(ObjId id, QPDFObjGen number) {
        const auto place = places_.find(number);
        if (place == places_.end() || place->second.getType() != 1) return std::nullopt;
        const auto offset = static_cast<size_t>(place->second.getOffset());
        if (offset >= bytes_.size()) return std::nullopt;
        try {
            Lexer lexer{std::string_view{bytes_}.substr(offset)};
            ValueReader reader{
                store_, lexer,
                [this](ObjNumber reference) {
                    return IdOf(QPDFObjGen{static_cast<int>(reference.number), static_cast<int>(reference.generation)});
                },
                ValueReader::NullEntries::Dropped};
            const auto header = reader.AcceptNumbered("obj");
            if (!header || header->number != static_cast<uint64_t>(number.getObj()) ||
                header->generation != static_cast<uint64_t>(number.getGen())) {
                return std::nullopt;
            }
            Value value = reader.ReadValue();
            if (!std::holds_alternative<Dict>(value) || !lexer.Accept("stream")) return value;
            const ObjId dict = store_.Add(std::move(value), Storage::Direct);
            const ObjHandle length = Lookup(store_.HandleOf(dict), "Length"_name);
            const auto size =
                IsA(length, ObjType::Integer) ? std::optional<size_t>{ObjGetInteger(length)} : std::nullopt;
            numbered_.at(id).data = lexer.StreamData(size);
            return StreamValue{dict};
        } catch (const Raised&) {
            return std::nullopt;
        }
    }

    /// The file as the store has it: the objects that the catalog and the information dictionary reach, numbered
    /// afresh, each stream with the data that the file or the store has for it.
    void WriteHere(const ObjectWriter::Sink& sink) {
        // As a blank file has them, where it is not read.
        const std::string version = read_ ? pdf_.getPDFVersion() : std::string{kBlankVersion};
        Foreign trailer = read_ ? pdf_.getTrailer() : Foreign::newDictionary();
        ObjectWriter writer{store_,
                            "%PDF-" + (version.empty() ? std::string{"1.4"} : version) + std::string{kBinaryComment},
                            [this](ObjId stream) -> std::string_view { return StoredData(stream); }, sink};
        Foreign info = trailer.getKey("/Info");
        writer.NumberOf(store_.Root().id);
        if (info.isIndirect()) writer.NumberOf(IdOf(info.getObjGen()));
        const std::vector<size_t> offsets = writer.WriteQueued();

        std::string& out = writer.out();
        const size_t table = writer.position();
        out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (const size_t offset : offsets) {
            // At least ten digits, with leading zeros.
            std::array<char, 32> digits{};
            const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), offset).ptr;
            const auto length = static_cast<size_t>(end - digits.data());
            if (length < 10) out.append(10 - length, '0');
            out.append(digits.data(), length).append(" 00000 n \n");
        }
        out += "trailer\n<</Size " + std::to_string(offsets.size() + 1) + "/Root 1 0 R";
        if (info.isIndirect()) out += "/Info 2 0 R";
        if (Foreign id = trailer.getKey("/ID"); id.isArray() && id.getArrayNItems() == 2) {
            out += "/ID[";
            for (Foreign part : id.getArrayAsVector())
                writer.WriteValue(part.isString() ? Value{part.getStringValue()} : Value{std::string{}});
            out += ']';
        }
        out += ">>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
        writer.Finish();
    }

    std::string_view StoredData(ObjId stream) {
        if (const auto numbered = numbered_.find(stream); numbered != numbered_.end() && numbered->second.data) {
            return *numbered->second.data;
        }
        return held_ = StreamBytes(stream, StreamMode::Stored);
    }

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
        const std::vector<Foreign> elements = object.getArrayAsVector();
        Array array;
        array.reserve(elements.size());
        for (const Foreign& element : elements) array.push_back(Import(element));
        return array;
    }

    Dict DictOf(Foreign object) {
        const std::map<std::string, Foreign> entries = object.getDictAsMap();
        Dict dict;
        dict.reserve(entries.size());
        for (const auto& [key, value] : entries) {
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
            QPDF& pdf = Pdf();
            const Foreign made = isStream ? Foreign::newStream(&pdf) : pdf.makeIndirectObject(Foreign::newNull());
            place->second.number = made.getObjGen();
            queue_.push_back(id);
        }
        return Pdf().getObject(place->second.number);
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
        if (!stream) return Pdf().replaceObject(numbered.number, ExportValue(store_[id], 0));

        Foreign object = Pdf().getObject(numbered.number);
        if (stream->bytes && !std::exchange(numbered.hasStoreData, true)) {
            object.replaceStreamData(*stream->bytes, Foreign::newNull(), Foreign::newNull());
        }
        object.replaceDict(ExportValue(store_[stream->dict], 0));
    }

    Store& store_;
    /// The library reads from these for as long as it lives.
    const std::string bytes_;
    /// Where each numbered object of a plain file is.
    std::map<QPDFObjGen, QPDFXRefEntry> places_;
    std::map<QPDFObjGen, ObjId> ids_;
    std::unordered_map<ObjId, Numbered> numbered_;
    std::vector<ObjId> queue_;
    /// The data of the stream being written, where the file does not hold it as it is.
    std::string held_;
    QPDF pdf_;
    /// Whether the library has read bytes_.
    bool read_ = false;
    /// Whether an object has been read as null because it could not be read.
    bool unreadable_ = false;
    /// By number: whether an object stream's data is within the bounds.
    std::unordered_map<int, bool> soundObjectStreams_;
};

PdfFile::PdfFile(Store& store, std::string bytes)
    : impl_(Translating([&] { return std::make_unique<Impl>(store, std::move(bytes)); })) {}

PdfFile::PdfFile(Store& store) : impl_(std::make_unique<Impl>(store)) {}

PdfFile::~PdfFile() = default;

ObjId PdfFile::Root() {
    return Translating([&] {
        Foreign root = impl_->Pdf().getRoot();
        if (!root.isIndirect()) Raise(kErrDamagedFile);
        return impl_->Import(root);
    });
}

ObjId PdfFile::Info() {
    return Translating([&] {
        Foreign trailer = impl_->Pdf().getTrailer();
        Foreign info = trailer.getKey("/Info");
        if (!info.isDictionary()) info = Foreign::newDictionary();
        if (!info.isIndirect()) trailer.replaceKey("/Info", impl_->Pdf().makeIndirectObject(info));
        return impl_->Import(trailer.getKey("/Info"));
    });
}

std::optional<Encryption> PdfFile::encryption() {
    int revision = 0;
    int permissions = 0;
    if (!impl_->IsEncrypted()) return std::nullopt;
    QPDF& pdf = impl_->Pdf();
    pdf.isEncrypted(revision, permissions);
    return Encryption{static_cast<uint32_t>(permissions), revision, pdf.ownerPasswordMatched()};
}

Value PdfFile::Read(ObjId id) {
    return Translating([&] { return impl_->Read(id); });
}

std::string PdfFile::StreamBytes(ObjId stream, StreamMode mode) {
    return Translating([&] { return impl_->StreamBytes(stream, mode); });
}

void PdfFile::Write(const std::function<void(std::string_view part)>& sink) {
    Translating([&] { impl_->Write(sink); });
}

std::string PdfFile::Write() {
    std::string bytes;
    Write([&](std::string_view part) { bytes += part; });
    return bytes;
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
