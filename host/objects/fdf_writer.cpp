#include <unordered_map>

#include "host/objects/fdf.h"
#include "host/objects/lexer.h"
#include "host/objects/objects.h"

namespace folivo::host {
namespace {

/// Tells programs that carry the file that it is not text.
constexpr std::string_view kBinaryComment = "\n%\xE2\xE3\xCF\xD3\n";

class Writer {
public:
    explicit Writer(Store& store) : store_(store) {}

    std::string WriteFile(ObjId root) && {
        out_.append(kFdfHeader).append(kBinaryComment);
        NumberOf(root);
        // Writing an object queues those that it refers to.
        for (size_t done = 0; done < queue_.size(); ++done) {
            out_ += std::to_string(done + 1) + " 0 obj\n";
            WriteValue(store_[queue_[done]], 0);
            out_ += "\nendobj\n";
        }
        return std::move(out_ += "trailer\n<</Root 1 0 R>>\n%%EOF\n");
    }

private:
    size_t NumberOf(ObjId id) {
        const auto [known, isNew] = numbers_.try_emplace(id, queue_.size() + 1);
        if (isNew) queue_.push_back(id);
        return known->second;
    }

    void WriteObject(ObjId id, int depth) {
        if (store_.IsIndirect(id)) return WriteWord(std::to_string(NumberOf(id)) + " 0 R");
        WriteValue(store_[id], depth);
    }

    void WriteValue(const Value& value, int depth) {
        if (depth > kMostNesting) Raise(kErrBadArgument);
        switch (static_cast<ObjType>(value.index())) {
            case ObjType::Null: return WriteWord("null");
            case ObjType::Integer: return WriteWord(std::to_string(std::get<int64_t>(value)));
            case ObjType::Real: return WriteWord(RealText(std::get<double>(value)));
            case ObjType::Boolean: return WriteWord(std::get<bool>(value) ? "true" : "false");
            case ObjType::Name: return WriteName(std::get<Atom>(value));
            case ObjType::String: return WriteString(std::get<std::string>(value));
            case ObjType::Dict: return WriteDict(std::get<Dict>(value), depth);
            case ObjType::Array: return WriteArray(std::get<Array>(value), depth);
            case ObjType::Stream: return WriteStream(std::get<StreamValue>(value));
        }
    }

    void WriteWord(std::string_view word) {
        if (IsRegularByte(out_.back()) || out_.back() == '/') out_ += ' ';
        out_ += word;
    }

    void WriteName(Atom name) {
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

    void WriteString(std::string_view bytes) {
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

    void WriteDict(const Dict& dict, int depth) {
        out_ += "<<";
        for (const auto& [key, value] : dict) {
            WriteName(key);
            WriteObject(value, depth + 1);
        }
        out_ += ">>";
    }

    void WriteArray(const Array& array, int depth) {
        out_ += '[';
        for (const ObjId& element : array) {
            if (&element != array.data()) out_ += ' ';
            WriteObject(element, depth + 1);
        }
        out_ += ']';
    }

    void WriteStream(const StreamValue& stream) {
        const ObjHandle dict = store_.HandleOf(stream.dict);
        const auto length = static_cast<int32_t>(stream.bytes->size());
        ObjDictPut(dict, "Length"_name, ObjNewInteger(store_.handle(), Storage::Direct, length));
        WriteDict(std::get<Dict>(store_[stream.dict]), 0);
        out_.append("\nstream\n").append(*stream.bytes).append("\nendstream");
    }

    Store& store_;
    std::string out_;
    std::vector<ObjId> queue_;
    std::unordered_map<ObjId, size_t> numbers_;
};

}  // namespace

std::string FdfWrite(ObjHandle root) { return Writer{Store::Owner(root)}.WriteFile(root.id); }

}  // namespace folivo::host
