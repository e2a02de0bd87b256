/*
 * Reads form data from front to back into a store and finds its root without the cross-reference
 * table. ReadFile sorts what comes next into numbered objects, trailers and cross-reference words
 * to skip. IdOf gives a number its store object at the first mention, so a reference may come
 * before the object, and ReadNumbered fills it in later. The root is looked up once everything has
 * been read.
 */
#include <unordered_map>

#include "host/objects/fdf.h"
#include "host/objects/objects.h"
#include "host/objects/reader.h"

namespace folivo::host {
namespace {

/// Reads the file from front to back, so a later object replaces an earlier one of its number.
class Parser {
public:
    Parser(Store& store, std::string_view bytes) : store_(store), lexer_(bytes) {}

    ObjId ReadFile() {
        std::vector<ObjId> trailers;
        while (!lexer_.AtEnd()) {
            // This must be tried before SkipCrossReference, which would take the 12 of "12 0 obj"
            // for a table entry.
            if (const auto number = AcceptNumbered("obj")) {
                ReadNumbered(*number);
            } else if (lexer_.Accept("trailer")) {
                trailers.push_back(reader_.ReadObject());
            } else {
                SkipCrossReference();
            }
        }
        ObjHandle root;
        for (const ObjId trailer : trailers) {
            // The last trailer that names a Root decides; one without it leaves the earlier
            // choice.
            if (const ObjHandle named = Lookup(store_.HandleOf(trailer), "Root"_name); named.id) root = named;
        }
        if (!IsA(root, ObjType::Dict)) Raise(kErrDamagedFile);
        return root.id;
    }

private:
    /// Takes "number generation keyword" if that comes next, and answers the object of that number.
    std::optional<ObjId> AcceptNumbered(std::string_view keyword) {
        const auto reference = reader_.AcceptNumbered(keyword);
        return reference ? std::optional{IdOf(*reference)} : std::nullopt;
    }

    void SkipCrossReference() {
        constexpr std::string_view kKeywords[] = {"xref", "startxref", "n", "f"};
        // One word or number is taken at each call, so a table line such as "0000000017 00000 n"
        // takes three.
        if (!lexer_.AcceptCount() && std::ranges::count(kKeywords, lexer_.Word()) == 0) Raise(kErrDamagedFile);
    }

    void ReadNumbered(ObjId id) {
        Value value = AcceptNumbered("R") ? Value{} : reader_.ReadValue();
        if (std::holds_alternative<Dict>(value) && lexer_.Accept("stream")) value = ReadStream(std::move(value));
        store_[id] = std::move(value);
        lexer_.Expect("endobj");
    }

    StreamValue ReadStream(Value attributes) {
        const ObjId dict = store_.Add(std::move(attributes), Storage::Direct);
        const ObjHandle length = Lookup(store_.HandleOf(dict), "Length"_name);
        // A Length that refers to an object further on is not an integer yet, and the data is then
        // read without a known size.
        const auto size = IsA(length, ObjType::Integer) ? std::optional<size_t>{ObjGetInteger(length)} : std::nullopt;
        return {dict, std::make_unique<std::string>(lexer_.StreamData(size))};
    }

    ObjId IdOf(ObjNumber reference) {
        // The generation is not looked at: "4 0 obj" and "4 1 R" mean the same object.
        ObjId& id = numbered_[reference.number];
        if (id == 0) id = store_.Add({}, Storage::Indirect);
        return id;
    }

    Store& store_;
    Lexer lexer_;
    ValueReader reader_{store_, lexer_, [this](ObjNumber reference) { return IdOf(reference); },
                        ValueReader::NullEntries::Kept};
    std::unordered_map<uint64_t, ObjId> numbered_;
};

}  // namespace

ObjId FdfParse(Store& store, std::string_view bytes) {
    if (!bytes.starts_with(kFdfHeader)) Raise(kErrNotPdf);
    // Whatever follows the end mark, such as a server's padding, is not the file's.
    return Parser{store, bytes.substr(0, bytes.rfind("%%EOF"))}.ReadFile();
}

}  // namespace folivo::host
