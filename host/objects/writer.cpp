/*
 * Turns a store's objects into PDF text, gathered in `out_` and passed to the sink, if there is
 * one, in parts. Writing starts from a numbered object and descends through its direct values; a
 * reference to an indirect object ends the descent and, unless `refer_` supplies the number,
 * queues that object for `WriteQueued`. Streams take a path of their own, where the data is
 * compressed, then sealed, then measured before the dictionary is written. `sent_` and `out_`
 * together give the file offset, so whatever bypasses `out_` must be added to `sent_`.
 */
#include "host/objects/writer.h"

#include <algorithm>

#include "host/objects/lexer.h"
#include "host/objects/objects.h"
#include "host/objects/pdf_file.h"

namespace folivo::host {
namespace {

/// How much the writer holds before it hands it on.
constexpr size_t kPart = size_t{1} << 20;

}  // namespace

// The number is the place in `queue_` plus one, taken before the push: with two objects queued, a
// new one gets 3 and lands at index 2. `WriteQueued` relies on this match.
size_t ObjectWriter::NumberOf(ObjId id) {
    const auto [known, isNew] = numbers_.try_emplace(id, queue_.size() + 1);
    if (isNew) queue_.push_back(id);
    return known->second;
}

// The offset at index i is that of object i + 1. The loop goes by index and asks for the size each
// time, because `queue_` grows, and may move, while an object is being written.
std::vector<size_t> ObjectWriter::WriteQueued() {
    std::vector<size_t> offsets;
    // Writing an object queues those that it refers to.
    for (size_t done = 0; done < queue_.size(); ++done) offsets.push_back(WriteNumbered(queue_[done], {done + 1, 0}));
    return offsets;
}

size_t ObjectWriter::WriteNumbered(ObjId id, ObjNumber number) {
    // Parts are cut between objects, before the offset is taken. The cut leaves `position()`
    // unchanged, since `sent_` grows by what `out_` loses.
    if (sink_ && out_.size() >= kPart) Finish();
    const size_t at = position();
    out_ += std::to_string(number.number) + ' ' + std::to_string(number.generation) + " obj\n";
    if (const auto* stream = std::get_if<StreamValue>(&store_[id])) {
        WriteStream(id, *stream);
    } else {
        WriteValue(store_[id], 0);
    }
    out_ += "\nendobj\n";
    return at;
}

void ObjectWriter::Finish() {
    if (!sink_) return;
    sink_(out_);
    sent_ += out_.size();
    out_.clear();
}

void ObjectWriter::WriteObject(ObjId id, int depth) {
    if (store_.IsIndirect(id)) {
        // Nothing is queued when `refer_` is set, so the caller must then write the objects
        // referred to by itself.
        if (!refer_) return WriteWord(std::to_string(NumberOf(id)) + " 0 R");
        const ObjNumber number = refer_(id);
        return WriteWord(std::to_string(number.number) + ' ' + std::to_string(number.generation) + " R");
    }
    WriteValue(store_[id], depth);
}

void ObjectWriter::WriteValue(const Value& value, int depth) {
    // Depth counts direct nesting alone, as a reference does not descend. A direct container that
    // holds itself ends here instead of recursing without end.
    if (depth > kMostNesting) Raise(kErrBadArgument);
    switch (static_cast<ObjType>(value.index())) {
        case ObjType::Integer: return WriteWord(std::to_string(std::get<int64_t>(value)));
        case ObjType::Real: return WriteWord(RealText(std::get<double>(value)));
        case ObjType::Boolean: return WriteWord(std::get<bool>(value) ? "true" : "false");
        case ObjType::Name: return WriteName(std::get<Atom>(value));
        case ObjType::String: return WriteString(std::get<std::string>(value));
        case ObjType::Dict: return WriteDict(std::get<Dict>(value), depth);
        case ObjType::Array: return WriteArray(std::get<Array>(value), depth);
        // A stream is always numbered, so only a container that holds one directly gets here.
        default: return WriteWord("null");
    }
}

void ObjectWriter::WriteWord(std::string_view word) {
    // Two words would run together without a space: `/Count` and `3` need one, `[` and `3` do not.
    // After a lone slash, the empty name, `3` would otherwise become the name itself.
    if (!out_.empty() && (IsRegularByte(out_.back()) || out_.back() == '/')) out_ += ' ';
    out_ += word;
}

void ObjectWriter::WriteName(Atom name) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out_ += '/';
    for (const char byte : CoreAtomToString(name)) {
        // Unsigned, so that a byte such as 0xE9 indexes the digits with 14 and 9, giving `#E9`,
        // and not with a negative number.
        const auto code = static_cast<unsigned char>(byte);
        if (IsRegularByte(byte) && byte != '#' && code > ' ' && code <= '~') {
            out_ += byte;
        } else {
            out_ += {'#', kDigits[code >> 4], kDigits[code & 0xF]};
        }
    }
}

void ObjectWriter::WriteString(std::string_view bytes) {
    if (sealStrings_) {
        const std::string sealed = sealStrings_(bytes);
        // The seal is set aside while the sealed bytes are written, or the inner call would seal
        // them again without end. Escaping thus applies to the sealed bytes.
        const Seal keep = std::exchange(sealStrings_, nullptr);
        WriteString(sealed);
        sealStrings_ = keep;
        return;
    }
    out_ += '(';
    for (const char byte : bytes) {
        switch (byte) {
            // A reader takes a bare carriage return within a string for a line feed, so it has to
            // be escaped to survive.
            case '\r': out_ += "\\r"; break;
            case '\n': out_ += "\\n"; break;
            case '(':
            case ')':
            case '\\': out_ += {'\\', byte}; break;
            default: out_ += byte;
        }
    }
    out_ += ')';
}

/// A stream's Length is that of the data written, where the dictionary had it, or else at its end.
void ObjectWriter::WriteDict(const Dict& dict, int depth, std::optional<size_t> length, bool flate) {
    const Atom lengthKey = "Length"_name;
    // The bytes that a signature covers are encrypted; its Contents, which hold the signature, are not.
    const bool signature = sealStrings_ && std::ranges::count(dict, "ByteRange"_name, &DictEntry::key) != 0;
    out_ += "<<";
    for (const auto& [key, value] : dict) {
        WriteName(key);
        if (length && key == lengthKey) {
            // Emptying `length` keeps the step after the loop from adding a second Length. The old
            // value is not visited, so an object that it refers to is not queued from here.
            WriteWord(std::to_string(*std::exchange(length, std::nullopt)));
        } else if (signature && key == "Contents"_name) {
            const Seal seal = std::exchange(sealStrings_, nullptr);
            WriteObject(value, depth + 1);
            sealStrings_ = seal;
        } else {
            WriteObject(value, depth + 1);
        }
    }
    if (length) {
        WriteName(lengthKey);
        WriteWord(std::to_string(*length));
    }
    if (flate) out_ += "/Filter/FlateDecode";
    out_ += ">>";
}

void ObjectWriter::WriteArray(const Array& array, int depth) {
    out_ += '[';
    for (const ObjId& element : array) {
        // Compares addresses, not ids, since the same id may occur more than once in an array.
        if (&element != array.data()) out_ += ' ';
        WriteObject(element, depth + 1);
    }
    out_ += ']';
}

void ObjectWriter::WriteStream(ObjId id, const StreamValue& stream) {
    std::string_view data = stream.bytes ? std::string_view{*stream.bytes} : data_(id);
    const Value& value = store_[stream.dict];
    const Dict& dict = std::holds_alternative<Dict>(value) ? std::get<Dict>(value) : Dict{};
    std::string encoded;
    // What has a filter already, decode parameters or a file of its own is left as it is.
    const bool flate =
        compress_ &&
        std::ranges::none_of(dict,
                             [](const DictEntry& entry) {
                                 return entry.key == "Filter"_name || entry.key == "DecodeParms"_name ||
                                        entry.key == "F"_name;
                             }) &&
        (encoded = FlateEncode(data)).size() + std::string_view{"/Filter/FlateDecode"}.size() < data.size();
    // The filter entry takes 19 bytes, so 100 bytes of data must shrink to 80 or fewer to be
    // replaced. `encoded` has to outlive `data`, which now views it.
    if (flate) data = encoded;
    std::string sealed;
    // Sealing comes after compression, as a reader undoes them in the reverse order, and before
    // the dictionary, whose Length counts the sealed bytes.
    if (sealStreams_) data = sealed = sealStreams_(data);
    WriteDict(dict, 0, data.size(), flate);
    WriteData(data);
}

void ObjectWriter::WriteStreamOf(std::string_view attributes, std::string_view data) {
    // The attributes are copied as they are, so they must already be PDF syntax and hold no
    // Length. Neither compression nor seals apply here.
    out_.append("<<").append(attributes).append("/Length ").append(std::to_string(data.size())).append(">>");
    WriteData(data);
}

void ObjectWriter::WriteData(std::string_view data) {
    out_ += "\nstream\n";
    // A large stream goes to the sink as it lies, not through the part being gathered.
    if (sink_ && data.size() >= kPart) {
        // What is gathered, the stream's dictionary included, must reach the sink before the data
        // does.
        Finish();
        sink_(data);
        sent_ += data.size();
    } else {
        out_ += data;
    }
    out_ += "\nendstream";
}

}  // namespace folivo::host
