/*
 * Cuts tokens off the front of a view of PDF text, which shrinks as they are taken. A table sorts
 * the 256 byte values into three classes, and a word or name ends at the first byte that is not
 * regular. Names, strings and stream data are read from just after their opening delimiter or
 * keyword, so their methods skip no white space first. The views answered point into the text
 * given, and must not outlive it.
 */
#include "host/objects/lexer.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "sdk/errors.h"

namespace folivo::host {
namespace {

using namespace std::string_view_literals;

enum class ByteClass : uint8_t { Regular, Space, Delimiter };

constexpr auto kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    // The sv suffix keeps the leading zero byte, at which a plain C string would end.
    for (const unsigned char byte : "\0\t\n\f\r "sv) classes[byte] = ByteClass::Space;
    for (const unsigned char byte : "()<>[]{}/%"sv) classes[byte] = ByteClass::Delimiter;
    return classes;
}();

bool IsSpace(char byte) { return kByteClasses[static_cast<unsigned char>(byte)] == ByteClass::Space; }

// Needs exactly two hex digits: "4G" stops after one and gives nothing, as does a text cut short.
std::optional<char> HexByte(std::string_view digits) {
    uint8_t byte = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
    return end - digits.data() == 2 ? std::optional{static_cast<char>(byte)} : std::nullopt;
}

}  // namespace

bool IsRegularByte(char byte) { return kByteClasses[static_cast<unsigned char>(byte)] == ByteClass::Regular; }

void Lexer::SkipSpace() {
    while (!rest_.empty() && (IsSpace(rest_.front()) || rest_.front() == '%')) {
        // A comment goes up to its line end, which the next round takes as space, or to the end of
        // the text if there is none.
        rest_.remove_prefix(rest_.front() == '%' ? std::min(rest_.find_first_of("\r\n"), rest_.size()) : 1);
    }
}

std::string_view Lexer::TakeRegularBytes() {
    const std::string_view bytes{rest_.begin(), std::ranges::find_if_not(rest_, IsRegularByte)};
    rest_.remove_prefix(bytes.size());
    return bytes;
}

char Lexer::Take() {
    if (rest_.empty()) Raise(kErrDamagedFile);
    const char byte = rest_.front();
    rest_.remove_prefix(1);
    return byte;
}

bool Lexer::TakeIf(char byte) {
    if (!rest_.starts_with(byte)) return false;
    rest_.remove_prefix(1);
    return true;
}

bool Lexer::AtEnd() {
    SkipSpace();
    return rest_.empty();
}

bool Lexer::Accept(std::string_view token) {
    SkipSpace();
    if (!rest_.starts_with(token)) return false;
    // A keyword must not be the start of a longer word: "obj" is refused before "object". A
    // delimiter such as "<<" may have anything after it.
    const bool goesOn =
        IsRegularByte(token.back()) && rest_.size() > token.size() && IsRegularByte(rest_[token.size()]);
    if (!goesOn) rest_.remove_prefix(token.size());
    return !goesOn;
}

void Lexer::Expect(std::string_view token) {
    if (!Accept(token)) Raise(kErrDamagedFile);
}

std::optional<uint64_t> Lexer::AcceptCount() {
    SkipSpace();
    // Read on a copy, so that a refused word stays in place; only the space before it is gone.
    const std::string_view word = Lexer{*this}.TakeRegularBytes();
    uint64_t count = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    // The whole word must be digits and fit 64 bits: "12.5", "+3" and an empty word give nothing.
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    rest_.remove_prefix(word.size());
    return count;
}

std::string_view Lexer::Word() {
    SkipSpace();
    const std::string_view word = TakeRegularBytes();
    if (word.empty()) Raise(kErrDamagedFile);
    return word;
}

std::string Lexer::Name() {
    const std::string_view written = TakeRegularBytes();
    std::string name;
    for (size_t at = 0; at < written.size(); ++at) {
        // "A#20B" becomes "A B". A '#' without two hex digits after it stands for itself.
        const auto escaped = written[at] == '#' ? HexByte(written.substr(at + 1, 2)) : std::nullopt;
        name += escaped.value_or(written[at]);
        if (escaped) at += 2;
    }
    return name;
}

std::optional<char> Lexer::Escape() {
    int code = 0;
    // At most three octal digits count, so "0533" gives '+' (octal 053) and leaves the 3. The
    // minus sign is ruled out first because from_chars would take it as part of a number.
    const char* end =
        rest_.starts_with('-')
            ? rest_.data()
            : std::from_chars(rest_.data(), rest_.data() + std::min<size_t>(rest_.size(), 3), code, 8).ptr;
    if (end != rest_.data()) {
        rest_.remove_prefix(end - rest_.data());
        // Three digits can reach 511, of which the low byte is kept: octal 400 gives 0.
        return static_cast<char>(code);
    }
    switch (const char byte = Take()) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'b': return '\b';
        case 'f': return '\f';
        case '\r': TakeIf('\n'); return std::nullopt;
        case '\n': return std::nullopt;
        default: return byte;
    }
}

std::string Lexer::LiteralString() {
    std::string bytes;
    // `open` counts the parentheses not yet closed, so "a(b)c)" gives "a(b)c". Escaped ones go
    // through Escape and are not counted.
    for (size_t open = 1;;) {
        const char byte = Take();
        if (byte == '(') ++open;
        if (byte == ')' && --open == 0) return bytes;
        if (byte == '\r') {
            // An end of line of any kind stands for one line feed.
            TakeIf('\n');
            bytes += '\n';
        } else if (byte != '\\') {
            bytes += byte;
        } else if (const auto escaped = Escape()) {
            bytes += *escaped;
        }
    }
}

std::string Lexer::HexString() {
    std::string digits;
    for (char byte = Take(); byte != '>'; byte = Take()) {
        if (!IsSpace(byte)) digits += byte;
    }
    digits += '0';  // completes an odd last digit
    std::string bytes;
    // "901FA" has become "901FA0" and gives 90 1F A0. After an even count the added zero is left
    // without a partner, and the loop stops before it.
    for (size_t at = 0; at + 1 < digits.size(); at += 2) {
        const auto byte = HexByte(std::string_view{digits}.substr(at, 2));
        if (!byte) Raise(kErrDamagedFile);
        bytes += *byte;
    }
    return bytes;
}

std::string_view Lexer::StreamData(std::optional<size_t> length) {
    constexpr std::string_view kEnd = "endstream";
    TakeIf('\r');
    TakeIf('\n');
    // The length counts only if it lies within the text and "endstream" follows it, perhaps after
    // space. Otherwise the data runs to the first "endstream"; if there is none, Expect raises.
    const bool trusted = length && *length <= rest_.size() && Lexer{rest_.substr(*length)}.Accept(kEnd);
    std::string_view data = rest_.substr(0, trusted ? *length : rest_.find(kEnd));
    rest_.remove_prefix(data.size());
    Expect(kEnd);
    // A searched end takes in the line break before the keyword, so one is dropped, line feed
    // first since it comes last in a CR LF pair.
    if (!trusted && data.ends_with('\n')) data.remove_suffix(1);
    if (!trusted && data.ends_with('\r')) data.remove_suffix(1);
    return data;
}

}  // namespace folivo::host
