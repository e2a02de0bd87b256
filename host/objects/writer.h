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

    ObjectWriter(Store& store, std::string header, StreamData data)
        : store_(store), out_(std::move(header)), data_(std::move(data)) {}

    /// The object's number, queuing it to be written when it is new.
    size_t NumberOf(ObjId id);
    /// Writes each queued object as "n 0 obj ... endobj", and those that they refer to. Answers where each begins.
    std::vector<size_t> WriteQueued();
    /// A reference to a numbered object, or the value of a direct one.
    void WriteObject(ObjId id, int depth = 0);
    void WriteValue(const Value& value, int depth = 0);

    std::string& out() { return out_; }
    size_t count() const { return queue_.size(); }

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
    std::vector<ObjId> queue_;
    std::unordered_map<ObjId, size_t> numbers_;
};

}  // namespace folivo::host
