#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "host/objects/fdf.h"
#include "host/objects/lexer.h"
#include "host/objects/objects.h"

namespace folivo::host {
namespace {

/// Reads the file from front to back, so a later object replaces an earlier one of its number.
class Parser {
public:
    Parser(Store& store, std::string_view bytes) : store_(store), lexer_(bytes) {}

    ObjId ReadFile() {
        std::vector<ObjId> trailers;
        while (!lexer_.AtEnd()) {
            if (const auto number = AcceptNumbered("obj")) {
                ReadNumbered(*number);
            } else if (lexer_.Accept("trailer")) {
                trailers.push_back(ReadObject(0));
            } else {
                SkipCrossReference();
            }
        }
        ObjHandle root;
        for (const ObjId trailer : trailers) {
            if (const ObjHandle named = Lookup(store_.HandleOf(trailer), "Root"_name); named.id) root = named;
        }
        if (!IsA(root, ObjType::Dict)) Raise(kErrDamagedFile);
        return root.id;
    }

private:
    /// Takes "number generation keyword" if that comes next, and answers the object of that number.
    std::optional<ObjId> AcceptNumbered(std::string_view keyword) {
        Lexer ahead = lexer_;
        const auto number = ahead.AcceptCount();
        if (!number || !ahead.AcceptCount() || !ahead.Accept(keyword)) return std::nullopt;
        lexer_ = ahead;
        ObjId& id = numbered_[*number];
        if (id == 0) id = store_.Add({}, Storage::Indirect);
        return id;
    }

    void SkipCrossReference() {
        constexpr std::string_view kKeywords[] = {"xref", "startxref", "n", "f"};
        if (!lexer_.AcceptCount() && std::ranges::count(kKeywords, lexer_.Word()) == 0) Raise(kErrDamagedFile);
    }

    void ReadNumbered(ObjId id) {
        Value value = AcceptNumbered("R") ? Value{} : ReadValue(0);
        if (std::holds_alternative<Dict>(value) && lexer_.Accept("stream")) value = ReadStream(std::move(value));
        store_[id] = std::move(value);
        lexer_.Expect("endobj");
    }

    StreamValue ReadStream(Value attributes) {
        const ObjId dict = store_.Add(std::move(attributes), Storage::Direct);
        const ObjHandle length = Lookup(store_.HandleOf(dict), "Length"_name);
        const auto size = IsA(length, ObjType::Integer) ? std::optional<size_t>{ObjGetInteger(length)} : std::nullopt;
        return {dict, std::make_unique<std::string>(lexer_.StreamData(size))};
    }

    ObjId ReadObject(int depth) {
        if (const auto reference = AcceptNumbered("R")) return *reference;
        return store_.Add(ReadValue(depth), Storage::Direct);
    }

    Value ReadValue(int depth) {
        if (depth > kMostNesting) Raise(kErrDamagedFile);
        if (lexer_.Accept("/")) return CoreAtomFromString(lexer_.Name());
        if (lexer_.Accept("(")) return lexer_.LiteralString();
        if (lexer_.Accept("<<")) return ReadDict(depth);
        if (lexer_.Accept("<")) return lexer_.HexString();
        if (lexer_.Accept("[")) return ReadArray(depth);
        return ValueOfWord(lexer_.Word());
    }

    Dict ReadDict(int depth) {
        Dict dict;
        while (!lexer_.Accept(">>")) {
            lexer_.Expect("/");
            const Atom key = CoreAtomFromString(lexer_.Name());
            std::erase_if(dict, [&](const DictEntry& entry) { return entry.key == key; });
            dict.push_back({key, ReadObject(depth + 1)});
        }
        return dict;
    }

    Array ReadArray(int depth) {
        Array array;
        while (!lexer_.Accept("]")) array.push_back(ReadObject(depth + 1));
        return array;
    }

    static Value ValueOfWord(std::string_view word) {
        if (word == "null") return {};
        if (word == "true" || word == "false") return word == "true";
        if (word.find_first_not_of("+-.0123456789") != word.npos) Raise(kErrDamagedFile);
        const char* first = word.data() + word.starts_with('+');
        const char* last = word.data() + word.size();
        int64_t whole = 0;
        if (std::from_chars(first, last, whole) == std::from_chars_result{last, {}}) return whole;
        double real = 0;
        if (std::from_chars(first, last, real) != std::from_chars_result{last, {}}) Raise(kErrDamagedFile);
        return real;
    }

    Store& store_;
    Lexer lexer_;
    std::unordered_map<uint64_t, ObjId> numbered_;
};

}  // namespace

ObjId FdfParse(Store& store, std::string_view bytes) {
    if (!bytes.starts_with(kFdfHeader)) Raise(kErrNotPdf);
    // Whatever follows the end mark, such as a server's padding, is not the file's.
    return Parser{store, bytes.substr(0, bytes.rfind("%%EOF"))}.ReadFile();
}

}  // namespace folivo::host
