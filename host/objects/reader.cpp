/*
 * Turns PDF syntax into store values by recursive descent. ReadObject tries a reference first,
 * then turns to ReadValue, which tells the kind by its opening characters and comes back through
 * ReadDict and ReadArray for what is nested. The lexer is shared with its owner, so where it
 * stands on return matters. Direct children enter the store before the container that lists them.
 */
#include "host/objects/reader.h"

#include <algorithm>
#include <charconv>

#include "host/objects/objects.h"

namespace folivo::host {
namespace {

/// The entries of the containers being read, those of a nested one after those of the one that holds it, so that each
/// container is made once, at its size, when it closes. Gone back to where the container began on every way out.
template <class Entry>
class Gathering {
public:
    Gathering() : first_(all_.size()) {}
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;
    ~Gathering() { all_.resize(first_); }

    void push_back(const Entry& entry) { all_.push_back(entry); }
    template <class Predicate>
    void erase_if(Predicate predicate) {
        all_.erase(std::remove_if(all_.begin() + first_, all_.end(), predicate), all_.end());
    }
    std::vector<Entry> Made() const { return {all_.begin() + first_, all_.end()}; }

private:
    static thread_local std::vector<Entry> all_;
    // An index, because the shared vector may move its entries as nested containers add theirs.
    const size_t first_;
};

template <class Entry>
thread_local std::vector<Entry> Gathering<Entry>::all_;

}  // namespace

std::optional<ObjNumber> ValueReader::AcceptNumbered(std::string_view keyword) {
    // Looks ahead on a copy: in [12 0 5] the third word is no R, so lexer_ stays before 12, which
    // is then read as a plain number.
    Lexer ahead = lexer_;
    const auto number = ahead.AcceptCount();
    if (!number) return std::nullopt;
    const auto generation = ahead.AcceptCount();
    if (!generation || !ahead.Accept(keyword)) return std::nullopt;
    lexer_ = ahead;
    return ObjNumber{*number, *generation};
}

ObjId ValueReader::ReadObject(int depth) {
    if (const auto reference = AcceptNumbered("R")) return refer_(*reference);
    Value value = ReadValue(depth);
    return std::holds_alternative<std::monostate>(value) ? 0 : store_.Add(std::move(value), Storage::Direct);
}

Value ValueReader::ReadValue(int depth) {
    if (depth > kMostNesting) Raise(kErrDamagedFile);
    if (lexer_.Accept("/")) return CoreAtomFromString(lexer_.Name());
    if (lexer_.Accept("(")) return Unsealed(lexer_.LiteralString());
    // Must come before the test for a single <, which would take a dictionary for a hex string.
    if (lexer_.Accept("<<")) return ReadDict(depth);
    if (lexer_.Accept("<")) return Unsealed(lexer_.HexString());
    if (lexer_.Accept("[")) return ReadArray(depth);
    return ValueOfWord(lexer_.Word());
}

std::string ValueReader::Unsealed(std::string bytes) const { return unseal_ ? unseal_(std::move(bytes)) : bytes; }

Dict ValueReader::ReadDict(int depth) {
    Gathering<DictEntry> dict;
    while (!lexer_.Accept(">>")) {
        lexer_.Expect("/");
        const Atom key = CoreAtomFromString(lexer_.Name());
        // The last of equal keys wins, even when null: with Dropped, /A 1 /B 2 /A null leaves only
        // B.
        dict.erase_if([&](const DictEntry& entry) { return entry.key == key; });
        const ObjId value = ReadObject(depth + 1);
        if (value != 0 || nulls_ == NullEntries::Kept) dict.push_back({key, value});
    }
    return dict.Made();
}

Array ValueReader::ReadArray(int depth) {
    Gathering<ObjId> array;
    while (!lexer_.Accept("]")) array.push_back(ReadObject(depth + 1));
    return array.Made();
}

Value ValueOfWord(std::string_view word) {
    if (word == "null") return {};
    if (word == "true" || word == "false") return word == "true";
    // Keeps out what from_chars would take but PDF does not, such as inf, nan or 1e5.
    if (word.find_first_not_of("+-.0123456789") != word.npos) Raise(kErrDamagedFile);
    const char* first = word.data() + word.starts_with('+');
    const char* last = word.data() + word.size();
    int64_t whole = 0;
    // Both the end and the error must match: 12.5 stops at the point and 9223372036854775808
    // overflows, so both go on to be read as reals.
    if (std::from_chars(first, last, whole) == std::from_chars_result{last, {}}) return whole;
    double real = 0;
    if (std::from_chars(first, last, real) != std::from_chars_result{last, {}}) Raise(kErrDamagedFile);
    return real;
}

}  // namespace folivo::host
