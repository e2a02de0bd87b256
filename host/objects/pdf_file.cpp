#include "host/objects/pdf_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <limits>
#include <map>
#include <stdexcept>
// qpdf 11.3's JSON.hh does not compile under clang in C++20 (a member vector of the class being defined), and we
// use no JSON: its include guard keeps it out, and the class is declared for the few signatures that name it.
#define JSON_HH
class JSON;
#include <zlib.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFCryptoProvider.hh>
#include <unordered_map>

#include "host/objects/file_bytes.h"
#include "host/objects/objects.h"
#include "host/objects/reader.h"
#include "host/objects/writer.h"
#include "host/support/files.h"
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
DecodingClock gDecodingClock = &std::chrono::steady_clock::now;

struct PastBound : std::exception {};

/// Takes what the filters give, within the bounds.
class BoundedSink final : public Pipeline {
public:
    BoundedSink(std::string& bytes, size_t most)
        : Pipeline("bounded", nullptr), bytes_(bytes), most_(most), deadline_(gDecodingClock() + kDecodingTime) {}

    void write(const unsigned char* data, size_t size) override {
        if (size > most_ - bytes_.size() || gDecodingClock() > deadline_) throw PastBound{};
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

/// Where an object of a section lies: at an offset in the file, or as the `index`th object of object stream `at`.
struct Entry {
    ObjNumber number;
    bool packed;
    uint64_t at;
    uint32_t index = 0;
};

/// How a section is written: a whole file, or an update after the file's bytes.
struct Layout {
    /// Where the section's first byte lies in the file.
    size_t start = 0;
    bool xrefStream = false;
    /// Objects that are not streams go into object streams, which need a cross-reference stream.
    bool objectStreams = false;
    /// Data that names no filter is stored with FlateDecode.
    bool compress = false;
};

/// Objects to an object stream: as many as the library puts in one, which keeps each small to read.
constexpr size_t kPerObjectStream = 100;

/// The fewest bytes that hold `value` in a cross-reference stream, at least one.
int BytesFor(uint64_t value) {
    int bytes = 1;
    while (bytes < 8 && (value >> (8 * bytes)) != 0) ++bytes;
    return bytes;
}

void PutBigEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool IsLineEnd(char byte) { return byte == '\n' || byte == '\r'; }

/// Where the file's last cross-reference section begins and whether it is a stream, when its end says so plainly: a
/// "startxref" near the end, and nothing but white space after the "%%EOF" that follows it.
std::optional<std::pair<size_t, bool>> LastSection(std::string_view bytes) {
    const size_t reach = std::min(bytes.size(), kMarkReach);
    const std::string_view tail = bytes.substr(bytes.size() - reach);
    const size_t mark = tail.rfind("startxref");
    if (mark == tail.npos) return std::nullopt;
    Lexer lexer{tail.substr(mark + std::string_view{"startxref"}.size())};
    const auto at = lexer.AcceptCount();
    const size_t end = tail.find("%%EOF", mark);
    if (!at || *at >= bytes.size() || end == tail.npos) return std::nullopt;
    if (tail.substr(end + 5).find_first_not_of(std::string_view{"\0\t\n\f\r ", 6}) != tail.npos) return std::nullopt;
    Lexer section{bytes.substr(*at)};
    if (section.Accept("xref")) return std::pair{static_cast<size_t>(*at), false};
    if (section.AcceptCount() && section.AcceptCount() && section.Accept("obj")) {
        return std::pair{static_cast<size_t>(*at), true};
    }
    return std::nullopt;
}

}  // namespace

class PdfFile::Impl {
public:
    Impl(Store& store, std::unique_ptr<FileBytes> source)
        : store_(store), source_(std::move(source)), bytes_(source_->view()) {
        const std::string_view all = bytes_;
        if (all.substr(0, kMarkReach).find("%PDF-") == all.npos) Raise(kErrNotPdf);
        QPDF& pdf = Pdf();

        // A wrong cross-reference table can be repaired. A file that was cut short has lost something.
        const bool hasEnd = all.substr(all.size() - std::min(all.size(), kMarkReach)).find("%%EOF") != all.npos;
        const bool repaired = pdf.anyWarnings();
        if (repaired && !hasEnd) Raise(kErrDamagedFile);
        warnedAtOpen_ = pdf.numWarnings();
        // The library keeps every object that it reads, and its objects are large: they are read here, one at a time.
        places_ = pdf.getXRefTable();

        Foreign trailer = pdf.getTrailer();
        if (Foreign info = trailer.getKey("/Info"); info.isIndirect()) info_ = Import(info);
        if (Foreign id = trailer.getKey("/ID"); id.isArray()) id_ = Import(id);
        if (pdf.isEncrypted()) ReadEncryption(trailer);

        base_.version = pdf.getPDFVersion();
        base_.path = source_->path();
        base_.stamp = source_->stamp();
        base_.length = all.size();
        base_.endsWithLine = !all.empty() && IsLineEnd(all.back());
        uint64_t next = trailer.getKey("/Size").isInteger() ? trailer.getKey("/Size").getUIntValue() : 0;
        if (!places_.empty()) next = std::max<uint64_t>(next, places_.rbegin()->first.getObj() + 1);
        base_.next = std::max<uint64_t>(next, 1);
        // An update needs a sound file whose last section it can follow. A hybrid one has two, which the update would
        // have to follow alike.
        const auto last = LastSection(all);
        if (!repaired && last && trailer.hasKey("/Root") && trailer.hasKey("/Size") &&
            !(!last->second && trailer.hasKey("/XRefStm"))) {
            base_.appendable = true;
            base_.lastSection = last->first;
            base_.xrefStream = last->second;
        }
    }

    /// A blank file, which the library reads only when something asks for it: most such files are only written.
    explicit Impl(Store& store) : store_(store), bytes_(kBlankPdf) { base_.version = kBlankVersion; }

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

    ObjId Info() {
        if (info_ == 0) {
            // Made here, not in the library, so that it is written as any new object is.
            Foreign info = read_ ? pdf_.getTrailer().getKey("/Info") : Foreign::newNull();
            info_ = store_.Add(info.isDictionary() ? DictOf(info) : Dict{}, Storage::Indirect);
        }
        return info_;
    }

    Value Read(ObjId id) {
        const QPDFObjGen number = numbered_.at(id).number;
        if (auto value = ReadHere(id, number)) return std::move(*value);
        // The library reads what it cannot make out as null; a save would write that over what the file holds.
        QPDF& pdf = Pdf();
        const size_t warned = pdf.numWarnings();
        std::optional<Value> value;
        if (InSoundObjectStream(number)) {
            BestEffort([&] { value = ValueOf(pdf.getObject(number)); });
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
        RefuseUnreadable();
        Rewrite(sink, Layout{});
    }

    void Save(const std::filesystem::path& target, bool becomesFile) {
        // What was read of a file that has changed since may be anything; what was not read is not there.
        if (!base_.path.empty() && !(TryOr(DiskStamp{}, [&] { return StampOf(base_.path); }) == base_.stamp)) {
            Raise(kErrFileChanged);
        }
        RefuseUnreadable();
        // The library rebuilds a wrong table when it first reads an object that is not where the table says, which
        // may be long after the file was opened: an update would follow the table that was wrong.
        if (base_.appendable && baseIsRead_ && TableRebuilt()) base_.appendable = false;
        if (!base_.appendable) {
            // Written beside the target and renamed: the old file stays whole until the new one is.
            Written written;
            FileReplace(target, [&](const auto& write) { written = Rewrite(write, CompactLayout(0)); });
            if (becomesFile) Commit(written, target, StampOf(target), true);
            return;
        }
        Written update;
        const std::string bytes = Update(update);
        std::error_code unknown;
        DiskStamp stamp;
        if (!base_.path.empty() && std::filesystem::equivalent(target, base_.path, unknown)) {
            stamp = FileAppend(base_.path, base_.stamp, bytes);
        } else if (!base_.path.empty()) {
            stamp = FileCopyAndAppend(base_.path, base_.stamp, target, bytes);
        } else {
            FileReplace(target, [&](const auto& write) {
                write(bytes_);
                write(bytes);
            });
            stamp = StampOf(target);
        }
        if (becomesFile) Commit(update, target, stamp, false);
    }

private:
    struct Numbered {
        QPDFObjGen number;
        /// Of a stream read here: its data, as the file stores it.
        std::optional<std::string_view> data;
        bool hasStoreData = false;
        /// Whether the number is the file's, rather than one that the library gave a copy made for a filter.
        bool inFile = false;
    };

    /// The document's file as it was read or last written: what an update follows.
    struct Base {
        /// Empty where the bytes were given rather than read from a file.
        std::filesystem::path path;
        DiskStamp stamp;
        size_t length = 0;
        bool endsWithLine = false;
        bool appendable = false;
        size_t lastSection = 0;
        bool xrefStream = false;
        /// The first number that no object of the file has.
        uint64_t next = 1;
        std::string version;
    };

    /// What a section wrote: the numbers that it gave, and how the file now ends.
    struct Written {
        std::unordered_map<ObjId, ObjNumber> numbers;
        uint64_t next = 1;
        size_t end = 0;
        size_t section = 0;
        bool xrefStream = false;
    };

    /// The key and methods of an encrypted file, for strings and streams written anew.
    struct Encryption {
        std::string key;
        int version = 0, revision = 0;
        QPDF::encryption_method_e streams = QPDF::e_none, strings = QPDF::e_none;
        bool metadata = true;
    };

    ObjId IdOf(QPDFObjGen number) {
        ObjId& id = ids_[number];
        if (id == 0) {
            id = store_.Add(Unread{}, Storage::Indirect);
            numbered_.emplace(id, Numbered{.number = number, .inFile = true});
        }
        return id;
    }

    void ReadEncryption(Foreign trailer) {
        int revision = 0, permissions = 0, version = 0;
        QPDF::encryption_method_e file = QPDF::e_none;
        Encryption& crypt = encryption_.emplace(Encryption{});
        pdf_.isEncrypted(revision, permissions, version, crypt.streams, crypt.strings, file);
        crypt.key = pdf_.getEncryptionKey();
        crypt.version = version;
        crypt.revision = revision;
        // Before crypt filters there was one method for all.
        if (version < 4) crypt.streams = crypt.strings = QPDF::e_rc4;
        Foreign dict = trailer.getKey("/Encrypt");
        if (Foreign metadata = dict.getKey("/EncryptMetadata"); metadata.isBool())
            crypt.metadata = metadata.getBoolValue();
        encrypt_ = Import(dict);
    }

    /// `bytes` encrypted, or with `decrypt` decrypted, for the object of this number, as the file's method for them
    /// says.
    std::string Crypted(std::string_view bytes, ObjNumber number, QPDF::encryption_method_e method,
                        bool decrypt = false) const {
        if (method == QPDF::e_none) return std::string{bytes};
        if (method == QPDF::e_unknown) Raise(decrypt ? kErrDamagedFile : kErrFileWrite);
        const bool aes = method == QPDF::e_aes || method == QPDF::e_aesv3;
        const std::string& key = ObjectKey(number, aes);
        const auto crypto = QPDFCryptoProvider::getImpl();
        auto* const keyBytes = reinterpret_cast<const unsigned char*>(key.data());
        if (!aes) {
            std::string out(bytes.size(), '\0');
            crypto->RC4_init(keyBytes, static_cast<int>(key.size()));
            crypto->RC4_process(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                reinterpret_cast<unsigned char*>(out.data()));
            crypto->RC4_finalize();
            return out;
        }
        // A random first block that starts the chain, then the bytes padded to whole blocks with the count of bytes
        // added.
        constexpr size_t kBlock = QPDFCryptoImpl::rijndael_buf_size;
        std::array<unsigned char, kBlock> chain{};
        std::string in;
        std::string out;
        if (decrypt) {
            if (bytes.size() < 2 * kBlock || bytes.size() % kBlock != 0) Raise(kErrDamagedFile);
            std::copy_n(bytes.data(), kBlock, chain.data());
            in = bytes.substr(kBlock);
        } else {
            crypto->provideRandomData(chain.data(), kBlock);
            out.assign(reinterpret_cast<const char*>(chain.data()), kBlock);
            in = bytes;
            in.append(kBlock - bytes.size() % kBlock, static_cast<char>(kBlock - bytes.size() % kBlock));
        }
        crypto->rijndael_init(!decrypt, keyBytes, key.size(), true, chain.data());
        std::array<unsigned char, kBlock> block{};
        for (size_t at = 0; at < in.size(); at += kBlock) {
            crypto->rijndael_process(reinterpret_cast<unsigned char*>(in.data() + at), block.data());
            out.append(reinterpret_cast<const char*>(block.data()), kBlock);
        }
        crypto->rijndael_finalize();
        if (decrypt) {
            const auto padding = static_cast<unsigned char>(out.back());
            if (padding == 0 || padding > kBlock) Raise(kErrDamagedFile);
            out.resize(out.size() - padding);
        }
        return out;
    }

    /// The key for the object of this number, which each of its strings and its stream take. An object's strings are
    /// read and written one after another, so the last key made serves them all.
    const std::string& ObjectKey(ObjNumber number, bool aes) const {
        ObjectKeyMade& made = lastKey_;
        if (made.key.empty() || made.number.number != number.number || made.number.generation != number.generation ||
            made.aes != aes) {
            made = {number, aes,
                    QPDF::compute_data_key(encryption_->key, static_cast<int>(number.number),
                                           static_cast<int>(number.generation), aes, encryption_->version,
                                           encryption_->revision)};
        }
        return made.key;
    }

    /// Has the writer encrypt what it writes of the object of this number, or not, for an object written plainly.
    void SealFor(ObjectWriter& writer, ObjId id, std::optional<ObjNumber> number) {
        if (!encryption_ || !number) return writer.SealWith(nullptr, nullptr);
        const auto* stream = std::get_if<StreamValue>(&store_[id]);
        const bool plainMetadata = stream && !encryption_->metadata &&
                                   NameOf(Lookup(store_.HandleOf(stream->dict), "Type"_name)) == "Metadata"_name;
        writer.SealWith(
            [this, n = *number](std::string_view bytes) { return Crypted(bytes, n, encryption_->strings); },
            plainMetadata
                ? ObjectWriter::Seal{}
                : [this, n = *number](std::string_view bytes) { return Crypted(bytes, n, encryption_->streams); });
    }

    /// Nothing where the object is not plainly where the file says, which the library then reads as it can.
    std::optional<Value> ReadHere(ObjId id, QPDFObjGen number) {
        const auto place = places_.find(number);
        if (place == places_.end() || place->second.getType() != 1) return std::nullopt;
        const auto offset = static_cast<size_t>(place->second.getOffset());
        if (offset >= bytes_.size()) return std::nullopt;
        try {
            Lexer lexer{bytes_.substr(offset)};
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
            if (encryption_) {
                // The encryption dictionary's strings stand as they are, and so do a signature's Contents, which the
                // library knows to leave.
                const std::string_view text = bytes_.substr(offset, bytes_.find("endobj", offset) - offset);
                if (id == encrypt_ || text.find("/ByteRange") != text.npos) return std::nullopt;
                reader.UnsealWith(
                    [this, n = *header](std::string bytes) { return Crypted(bytes, n, encryption_->strings, true); });
            }
            Value value = reader.ReadValue();
            if (!std::holds_alternative<Dict>(value) || !lexer.Accept("stream")) return value;
            // The library decrypts the data of an encrypted file's streams, as they are asked for.
            if (encryption_) return StreamValue{store_.Add(std::move(value), Storage::Direct)};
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

    /// Whether the library's table of the file is no longer the one that the file was opened with.
    bool TableRebuilt() {
        if (!read_ || pdf_.numWarnings() == warnedAtOpen_) return false;
        const auto same = [](const auto& a, const auto& b) {
            const QPDFXRefEntry &x = a.second, &y = b.second;
            if (a.first != b.first || x.getType() != y.getType()) return false;
            if (x.getType() == 1) return x.getOffset() == y.getOffset();
            return x.getType() != 2 ||
                   (x.getObjStreamNumber() == y.getObjStreamNumber() && x.getObjStreamIndex() == y.getObjStreamIndex());
        };
        return !std::ranges::equal(pdf_.getXRefTable(), places_, same);
    }

    /// What could not be read would be written as null, or read so again from an update.
    void RefuseUnreadable() const {
        if (unreadable_) Raise(kErrDamagedFile);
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

    /// The number that the document's file gives the object, if it has it.
    std::optional<ObjNumber> FileNumber(ObjId id) const {
        if (const auto given = numbers_.find(id); given != numbers_.end()) return given->second;
        if (!fileNumbers_) return std::nullopt;
        const auto numbered = numbered_.find(id);
        if (numbered == numbered_.end() || !numbered->second.inFile) return std::nullopt;
        return ObjNumber{static_cast<uint64_t>(numbered->second.number.getObj()),
                         static_cast<uint64_t>(numbered->second.number.getGen())};
    }

    /// Whether the object, or a direct one that it holds, has changed since the file was read or written.
    bool Changed(ObjId id) const {
        std::vector<ObjId> pending{id};
        while (!pending.empty()) {
            const ObjId next = pending.back();
            pending.pop_back();
            if (store_.IsTouched(next)) return true;
            const auto more = [&](ObjId held) {
                if (held != 0 && !store_.IsIndirect(held)) pending.push_back(held);
            };
            const Value& value = store_.Peek(next);
            if (const auto* dict = std::get_if<Dict>(&value)) {
                for (const DictEntry& entry : *dict) more(entry.value);
            } else if (const auto* array = std::get_if<Array>(&value)) {
                for (const ObjId element : *array) more(element);
            } else if (const auto* stream = std::get_if<StreamValue>(&value)) {
                more(stream->dict);
            }
        }
        return false;
    }

    Layout CompactLayout(size_t start) const {
        return {.start = start, .xrefStream = true, .objectStreams = true, .compress = true};
    }

    /// The objects of an update: those of the file that changed, in the order of their numbers, and the new ones that
    /// they reach. Empty when nothing changed.
    std::string Update(Written& written) {
        std::vector<std::pair<ObjNumber, ObjId>> changed;
        const auto consider = [&](ObjId id) {
            if (store_.IsUnread(id) || !Changed(id)) return;
            if (const auto number = FileNumber(id)) changed.emplace_back(*number, id);
        };
        if (fileNumbers_) {
            for (const auto& [id, numbered] : numbered_) {
                if (numbered.inFile && !numbers_.contains(id)) consider(id);
            }
        }
        for (const auto& [id, number] : numbers_) consider(id);
        std::ranges::sort(changed, {}, [](const auto& entry) { return entry.first.number; });
        const bool newInfo = info_ != 0 && !FileNumber(info_);
        if (changed.empty() && !newInfo) return {};

        const Layout layout =
            base_.xrefStream ? CompactLayout(base_.length) : Layout{.start = base_.length, .compress = true};
        std::string bytes = base_.endsWithLine ? "" : "\n";
        ObjectWriter writer{store_, std::move(bytes), [this](ObjId stream) { return StoredData(stream); }};
        Section section{writer, layout, base_.next};
        section.known = [this](ObjId id) { return FileNumber(id); };
        for (const auto& [number, id] : changed) section.Queue(id, number);
        WriteSection(section, true);
        written = std::move(section.written);
        return std::move(writer.out());
    }

    /// The whole file, written from its catalog and information dictionary.
    Written Rewrite(const ObjectWriter::Sink& sink, const Layout& layout) {
        std::string version = base_.version.empty() ? std::string{"1.4"} : base_.version;
        // Object streams came with 1.5.
        if (layout.objectStreams && version < "1.5") version = "1.5";
        ObjectWriter writer{store_, "%PDF-" + version + std::string{kBinaryComment},
                            [this](ObjId stream) { return StoredData(stream); }, sink};
        Section section{writer, layout, 1};
        section.known = [](ObjId) -> std::optional<ObjNumber> { return std::nullopt; };
        WriteSection(section, false);
        writer.Finish();
        return std::move(section.written);
    }

    /// A section being written: the objects queued, the numbers given and where each object went.
    struct Section {
        Section(ObjectWriter& writer, const Layout& layout, uint64_t next) : writer(writer), layout(layout) {
            written.next = next;
        }

        ObjNumber Refer(ObjId id) {
            if (const auto given = written.numbers.find(id); given != written.numbers.end()) return given->second;
            if (const auto number = known(id)) return *number;
            return Queue(id, {written.next++, 0});
        }
        ObjNumber Queue(ObjId id, ObjNumber number) {
            written.numbers.emplace(id, number);
            queue.push_back(id);
            return number;
        }

        ObjectWriter& writer;
        Layout layout;
        std::function<std::optional<ObjNumber>(ObjId)> known;
        std::vector<ObjId> queue;
        std::vector<Entry> entries;
        Written written;
    };

    /// Writes the queued objects, those that they reach and are not in the file, the cross-reference section and the
    /// trailer.
    void WriteSection(Section& section, bool isUpdate) {
        ObjectWriter& writer = section.writer;
        const Layout& layout = section.layout;
        const auto refer = [&section](ObjId id) { return section.Refer(id); };
        writer.ReferBy(refer);
        if (layout.compress) writer.Compress();
        const auto at = [&] { return layout.start + writer.position(); };
        // What the trailer refers to, first: a new file begins with its catalog.
        section.Refer(store_.Root().id);
        if (info_) section.Refer(info_);

        // The objects of an object stream, gathered until it is full.
        ObjectWriter packer{store_, "", nullptr};
        packer.ReferBy(refer);
        std::string offsets;
        std::vector<size_t> packed;
        const auto flush = [&] {
            if (packed.empty()) return;
            const ObjNumber number{section.written.next++, 0};
            const std::string data = FlateEncode(offsets + packer.out());
            const std::string attributes = "/Type/ObjStm/N " + std::to_string(packed.size()) + "/First " +
                                           std::to_string(offsets.size()) + "/Filter/FlateDecode";
            section.entries.push_back({number, false, at()});
            writer.out() += std::to_string(number.number) + " 0 obj\n";
            writer.WriteStreamOf(attributes, encryption_ ? Crypted(data, number, encryption_->streams) : data);
            writer.out() += "\nendobj\n";
            for (const size_t entry : packed) section.entries[entry].at = number.number;
            packed.clear();
            offsets.clear();
            packer.out().clear();
        };

        for (size_t next = 0; next < section.queue.size(); ++next) {
            const ObjId id = section.queue[next];
            const ObjNumber number = section.written.numbers.at(id);
            const bool isStream = std::holds_alternative<StreamValue>(store_[id]);
            if (layout.objectStreams && !isStream && number.generation == 0) {
                offsets += std::to_string(number.number) + ' ' + std::to_string(packer.out().size()) + ' ';
                packer.WriteValue(store_[id]);
                packer.out() += '\n';
                section.entries.push_back({number, true, 0, static_cast<uint32_t>(packed.size())});
                packed.push_back(section.entries.size() - 1);
                if (packed.size() == kPerObjectStream) flush();
                continue;
            }
            SealFor(writer, id, number);
            const size_t offset = layout.start + writer.WriteNumbered(id, number);
            section.entries.push_back({number, false, offset});
        }
        flush();
        writer.SealWith(nullptr, nullptr);
        WriteCrossReference(section, isUpdate);
    }

    /// The entries of the trailer, or of the cross-reference stream's dictionary, but Size.
    std::string TrailerEntries(Section& section, bool isUpdate) {
        ObjectWriter entries{store_, "", nullptr};
        entries.ReferBy([&section](ObjId id) { return section.Refer(id); });
        entries.out() += "/Root";
        entries.WriteObject(store_.Root().id);
        if (info_) {
            entries.out() += "/Info";
            entries.WriteObject(info_);
        }
        if (id_) {
            entries.out() += "/ID";
            entries.WriteValue(store_[id_]);
        }
        if (encrypt_) {
            entries.out() += "/Encrypt";
            // In a new file the dictionary is written here, where nothing is encrypted.
            if (isUpdate && store_.IsIndirect(encrypt_)) {
                entries.WriteObject(encrypt_);
            } else {
                entries.WriteValue(store_[encrypt_]);
            }
        }
        if (isUpdate) entries.out() += "/Prev " + std::to_string(base_.lastSection);
        return std::move(entries.out());
    }

    void WriteCrossReference(Section& section, bool isUpdate) {
        ObjectWriter& writer = section.writer;
        const Layout& layout = section.layout;
        const size_t written = section.queue.size();
        std::string trailer = TrailerEntries(section, isUpdate);
        // The objects that the trailer names were queued, and written, before it: naming one that the section has not
        // written would leave the trailer pointing at nothing, which only a damaged store can ask for.
        if (section.queue.size() != written) Raise(kErrDamagedFile);
        std::vector<Entry>& entries = section.entries;
        const size_t sectionAt = layout.start + writer.position();
        std::optional<ObjNumber> own;
        if (layout.xrefStream) {
            own = ObjNumber{section.written.next++, 0};
            entries.push_back({*own, false, sectionAt});
        }
        std::ranges::sort(entries, {}, [](const Entry& entry) { return entry.number.number; });
        // A whole file lists object 0, the head of the free ones.
        if (!isUpdate) entries.insert(entries.begin(), Entry{{0, 65535}, false, 0});
        std::vector<std::pair<uint64_t, uint64_t>> runs;
        for (const Entry& entry : entries) {
            if (runs.empty() || runs.back().first + runs.back().second != entry.number.number) {
                runs.emplace_back(entry.number.number, 0);
            }
            ++runs.back().second;
        }
        const std::string size = "/Size " + std::to_string(section.written.next);
        std::string& out = writer.out();
        if (!layout.xrefStream) {
            out += "xref\n";
            size_t entry = 0;
            for (const auto& [first, count] : runs) {
                out += std::to_string(first) + ' ' + std::to_string(count) + '\n';
                for (uint64_t i = 0; i < count; ++i, ++entry) {
                    char line[32];
                    const Entry& e = entries[entry];
                    std::snprintf(line, sizeof line, "%010llu %05llu %c \n", static_cast<unsigned long long>(e.at),
                                  static_cast<unsigned long long>(e.number.generation),
                                  e.number.number == 0 ? 'f' : 'n');
                    out += line;
                }
            }
            out += "trailer\n<<" + size + trailer + ">>\n";
        } else {
            uint64_t most = 0, third = 0;
            for (const Entry& e : entries) {
                most = std::max(most, e.at);
                third = std::max<uint64_t>(third, e.packed ? e.index : e.number.generation);
            }
            const int w2 = BytesFor(most), w3 = BytesFor(third);
            std::string rows;
            for (const Entry& e : entries) {
                rows += static_cast<char>(e.number.number == 0 && !isUpdate ? 0 : e.packed ? 2 : 1);
                PutBigEndian(rows, e.at, w2);
                PutBigEndian(rows, e.packed ? e.index : e.number.generation, w3);
            }
            std::string index;
            for (const auto& [first, count] : runs) index += std::to_string(first) + ' ' + std::to_string(count) + ' ';
            index.pop_back();
            out += std::to_string(own->number) + " 0 obj\n";
            writer.WriteStreamOf("/Type/XRef" + size + "/W[1 " + std::to_string(w2) + ' ' + std::to_string(w3) +
                                     "]/Index[" + index + "]/Filter/FlateDecode" + trailer,
                                 FlateEncode(rows));
            out += "\nendobj\n";
        }
        out += "startxref\n" + std::to_string(sectionAt) + "\n%%EOF\n";
        section.written.end = layout.start + writer.position();
        section.written.section = sectionAt;
        section.written.xrefStream = layout.xrefStream;
    }

    /// What was written is what the file at `target` holds now, and no change.
    void Commit(Written& written, const std::filesystem::path& target, const DiskStamp& stamp, bool whole) {
        if (written.end != 0) {
            if (whole) {
                numbers_ = std::move(written.numbers);
                fileNumbers_ = false;
            } else {
                numbers_.merge(written.numbers);
            }
            base_.length = written.end;
            base_.lastSection = written.section;
            base_.xrefStream = written.xrefStream;
            base_.next = written.next;
            base_.endsWithLine = true;
            base_.appendable = true;
            if (whole && base_.version < "1.5") base_.version = "1.5";
            if (whole) baseIsRead_ = false;
        }
        base_.path = std::filesystem::absolute(target);
        base_.stamp = stamp;
        store_.ForgetTouches();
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
    const std::unique_ptr<FileBytes> source_;
    const std::string_view bytes_;
    /// Where each numbered object of a plain file is.
    std::map<QPDFObjGen, QPDFXRefEntry> places_;
    /// The library's warnings once the file was read, and whether an update still follows that file's table.
    size_t warnedAtOpen_ = 0;
    bool baseIsRead_ = true;
    std::map<QPDFObjGen, ObjId> ids_;
    std::unordered_map<ObjId, Numbered> numbered_;
    std::vector<ObjId> queue_;
    /// The data of the stream being written, where the file does not hold it as it is.
    std::string held_;
    /// The trailer's entries, 0 where it has none.
    ObjId info_ = 0, id_ = 0, encrypt_ = 0;
    std::optional<Encryption> encryption_;
    struct ObjectKeyMade {
        ObjNumber number{};
        bool aes = false;
        std::string key;
    };
    mutable ObjectKeyMade lastKey_;
    Base base_;
    /// The numbers that saves gave objects; before a whole file is written, the file's own numbers hold too.
    std::unordered_map<ObjId, ObjNumber> numbers_;
    bool fileNumbers_ = true;
    QPDF pdf_;
    /// Whether the library has read bytes_.
    bool read_ = false;
    /// Whether an object has been read as null because it could not be read.
    bool unreadable_ = false;
    /// By number: whether an object stream's data is within the bounds.
    std::unordered_map<int, bool> soundObjectStreams_;
};

PdfFile::PdfFile(Store& store, std::unique_ptr<FileBytes> bytes)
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
    return Translating([&] { return impl_->Info(); });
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

void PdfFile::Save(const std::filesystem::path& target, bool becomesFile) {
    Translating([&] { impl_->Save(target, becomesFile); });
}

void PdfFile::Write(const std::function<void(std::string_view part)>& sink) {
    Translating([&] { impl_->Write(sink); });
}

std::string PdfFile::Write() {
    std::string bytes;
    Write([&](std::string_view part) { bytes += part; });
    return bytes;
}

void SetDecodingClock(DecodingClock clock) { gDecodingClock = clock ? clock : &std::chrono::steady_clock::now; }

namespace {

/// One stream for each thread, reset for each use: its tables take a quarter of a megabyte, and making and freeing
/// them cost as much as compressing the small streams of a face.
struct Deflater {
    z_stream stream{};
    Deflater() {
        if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::bad_alloc{};
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater() { deflateEnd(&stream); }
};

}  // namespace

std::string FlateEncode(std::string_view bytes) {
    // Nothing to compress writes nothing, not an empty compressed stream.
    if (bytes.empty()) return {};
    static thread_local Deflater deflater;
    z_stream& stream = deflater.stream;
    deflateReset(&stream);
    // Room for all of it, so that the whole is compressed at once at the default level: the same bytes as a stream
    // made afresh for them. The engine takes at most 4 GiB a call.
    constexpr size_t kMostAtOnce = std::numeric_limits<uInt>::max();
    std::string encoded(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.next_out = reinterpret_cast<Bytef*>(encoded.data());
    size_t unread = bytes.size(), room = encoded.size();
    int status = Z_OK;
    while (status == Z_OK) {
        stream.avail_in = static_cast<uInt>(std::min(unread, kMostAtOnce));
        stream.avail_out = static_cast<uInt>(std::min(room, kMostAtOnce));
        const size_t given = stream.avail_in, offered = stream.avail_out;
        status = deflate(&stream, given == unread ? Z_FINISH : Z_NO_FLUSH);
        unread -= given - stream.avail_in;
        room -= offered - stream.avail_out;
    }
    if (status != Z_STREAM_END) throw std::runtime_error{"deflate failed"};
    encoded.resize(encoded.size() - room);
    return encoded;
}

}  // namespace folivo::host
