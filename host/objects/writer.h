// Objects of a store, written in PDF's syntax.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/objects/store.h"

namespace folivo::host {

/// Tells programs that carry the file that it is not text.
inline constexpr std::string_view kBinaryComment = "\n%\xE2\xE3\xCF\xD3\n";

/// Numbers the objects that it writes from 1, in the order in which it first meets them.
class ObjectWriter {
public:
    /// The data of a stream, as stored.
    using StreamData = std::function<std::string_view(ObjId stream)>;
    /// Takes the file a part at a time, so that it need not be held whole.
    using Sink = std::function<void(std::string_view part)>;

    ObjectWriter(Store& store, std::string header, StreamData data, Sink sink = nullptr)
        : store_(store), out_(std::move(header)), data_(std::move(data)), sink_(std::move(sink)) {}

    /// The object's number, queuing it to be written when it is new.
    size_t NumberOf(ObjId id);
    /// Writes each queued object as "n 0 obj ... endobj", and those that they refer to. Answers where each begins.
    std::vector<size_t> WriteQueued();
    /// A reference to a numbered object, or the value of a direct one.
    void WriteObject(ObjId id, int depth = 0);
    void WriteValue(const Value& value, int depth = 0);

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
    void WriteDict(const Dict& dict, int depth, std::optional<size_t> length = std::nullopt);
    void WriteArray(const Array& array, int depth);
    void WriteStream(ObjId id, const StreamValue& stream);

    Store& store_;
    std::string out_;
    StreamData data_;
    Sink sink_;
    size_t sent_ = 0;
    std::vector<ObjId> queue_;
    std::unordered_map<ObjId, size_t> numbers_;
};

}  // namespace folivo::host
