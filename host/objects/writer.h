// Objects of a store, written in PDF's syntax.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/objects/reader.h"
#include "host/objects/store.h"

namespace folivo::host {

/// Tells programs that carry the file that it is not text.
inline constexpr std::string_view kBinaryComment = "\n%\xE2\xE3\xCF\xD3\n";

/// Numbers the objects that it writes from 1, in the order in which it first meets them, unless it is told how to
/// refer to them.
class ObjectWriter {
public:
    /// The data of a stream, as stored.
    using StreamData = std::function<std::string_view(ObjId stream)>;
    /// Takes the file a part at a time, so that it need not be held whole.
    using Sink = std::function<void(std::string_view part)>;
    /// The number that a reference to a numbered object gives.
    using Refer = std::function<ObjNumber(ObjId id)>;
    /// What the bytes of a string or of a stream's data become in the file, such as encrypted.
    using Seal = std::function<std::string(std::string_view bytes)>;

    ObjectWriter(Store& store, std::string header, StreamData data, Sink sink = nullptr)
        : store_(store), out_(std::move(header)), data_(std::move(data)), sink_(std::move(sink)) {}

    /// `refer` gives the number by which each object is referred to, in place of numbering them from 1 as they are
    /// queued.
    void ReferBy(Refer refer) { refer_ = std::move(refer); }
    /// Seals the strings and stream data of the objects written from now on; null for none.
    void SealWith(Seal strings, Seal streams) {
        sealStrings_ = std::move(strings);
        sealStreams_ = std::move(streams);
    }
    /// Stores the data of streams that name no filter with FlateDecode, where that makes it smaller.
    void Compress() { compress_ = true; }

    /// The object's number, queuing it to be written when it is new.
    size_t NumberOf(ObjId id);
    /// Writes each queued object as "n 0 obj ... endobj", and those that they refer to. Answers where each begins.
    std::vector<size_t> WriteQueued();
    /// Writes the object as "n g obj ... endobj" and answers where it begins.
    size_t WriteNumbered(ObjId id, ObjNumber number);
    /// A reference to a numbered object, or the value of a direct one.
    void WriteObject(ObjId id, int depth = 0);
    void WriteValue(const Value& value, int depth = 0);
    /// A stream of these attributes, as "<<...>> stream ... endstream"; its Length is the data's.
    void WriteStreamOf(std::string_view attributes, std::string_view data);

    /// What has not yet gone to the sink; with none, the whole file.
    std::string& out() { return out_; }
    /// Where the next byte goes in the file.
    size_t position() const { return sent_ + out_.size(); }
    /// Hands the sink what is left.
    void Finish();

private:
    void WriteWord(std::string_view word);
    void WriteName(Atom name);
    void WriteString(std::string_view bytes);
    /// With `length`, a stream's dictionary, and with `flate` one whose data is now stored with FlateDecode.
    void WriteDict(const Dict& dict, int depth, std::optional<size_t> length = std::nullopt, bool flate = false);
    void WriteArray(const Array& array, int depth);
    void WriteStream(ObjId id, const StreamValue& stream);
    void WriteData(std::string_view data);

    Store& store_;
    std::string out_;
    StreamData data_;
    Sink sink_;
    Refer refer_;
    Seal sealStrings_, sealStreams_;
    bool compress_ = false;
    size_t sent_ = 0;
    std::vector<ObjId> queue_;
    std::unordered_map<ObjId, size_t> numbers_;
};

}  // namespace folivo::host
