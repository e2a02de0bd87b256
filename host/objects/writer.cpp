#include "host/objects/writer.h"

#include "host/objects/lexer.h"
#include "host/objects/objects.h"

namespace folivo::host {
namespace {

/// How much the writer holds before it hands it on.
constexpr size_t kPart = size_t{1} << 20;

}  // namespace

size_t ObjectWriter::NumberOf(ObjId id) {
    const auto [known, isNew] = numbers_.try_emplace(id, queue_.size() + 1);
    if (isNew) queue_.push_back(id);
    return known->second;
}

std::vector<size_t> ObjectWriter::WriteQueued() {
    std::vector<size_t> offsets;
    // Writing an object queues those that it refers to.
    for (size_t done = 0; done < queue_.size(); ++done) {
        if (sink_ && out_.size() >= kPart) Finish();
        offsets.push_back(position());
        out_ += std::to_string(done + 1) + " 0 obj\n";
        const ObjId id = queue_[done];
        if (const auto* stream = std::get_if<StreamValue>(&store_[id])) {
            WriteStream(id, *stream);
        } else {
            WriteValue(store_[id], 0);
        }
        out_ += "\nendobj\n";
    }
    return offsets;
}

void ObjectWriter::Finish() {
    if (!sink_) return;
    sink_(out_);
    sent_ += out_.size();
    out_.clear();
}

void ObjectWriter::WriteObject(ObjId id, int depth) {
    if (store_.IsIndirect(id)) return WriteWord(std::to_string(NumberOf(id)) + " 0 R");
    WriteValue(store_[id], depth);
}

void ObjectWriter::WriteValue(const Value& value, int depth) {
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
    if (!out_.empty() && (IsRegularByte(out_.back()) || out_.back() == '/')) out_ += ' ';
    out_ += word;
}

void ObjectWriter::WriteName(Atom name) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out_ += '/';
    for (const char byte : CoreAtomToString(name)) {
        const auto code = static_cast<unsigned char>(byte);
        if (IsRegularByte(byte) && byte != '#' && code > ' ' && code <= '~') {
            out_ += byte;
        } else {
            out_ += {'#', kDigits[code >> 4], kDigits[code & 0xF]};
        }
    }
}

void ObjectWriter::WriteString(std::string_view bytes) {
    out_ += '(';
    for (const char byte : bytes) {
        switch (byte) {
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
void ObjectWriter::WriteDict(const Dict& dict, int depth, std::optional<size_t> length) {
    const Atom lengthKey = "Length"_name;
    out_ += "<<";
    for (const auto& [key, value] : dict) {
        WriteName(key);
        if (length && key == lengthKey) {
            WriteWord(std::to_string(*std::exchange(length, std::nullopt)));
        } else {
            WriteObject(value, depth + 1);
        }
    }
    if (length) {
        WriteName(lengthKey);
        WriteWord(std::to_string(*length));
    }
    out_ += ">>";
}

void ObjectWriter::WriteArray(const Array& array, int depth) {
    out_ += '[';
    for (const ObjId& element : array) {
        if (&element != array.data()) out_ += ' ';
        WriteObject(element, depth + 1);
    }
    out_ += ']';
}

void ObjectWriter::WriteStream(ObjId id, const StreamValue& stream) {
    const std::string_view data = stream.bytes ? std::string_view{*stream.bytes} : data_(id);
    const Value& dict = store_[stream.dict];
    WriteDict(std::holds_alternative<Dict>(dict) ? std::get<Dict>(dict) : Dict{}, 0, data.size());
    out_.append("\nstream\n").append(data).append("\nendstream");
}

}  // namespace folivo::host
