// The tokens of PDF's syntax.
#pragma once

#include <optional>
#include <string>

namespace folivo::host {

/// Whether a byte can be part of a word: it is neither white space nor a delimiter.
bool IsRegularByte(char byte);

/// Reads from the front of a text, passing over white space and comments. A copy marks a place to come back to.
/// What is malformed or cut short raises kErrDamagedFile.
class Lexer {
public:
    explicit Lexer(std::string_view bytes) : rest_(bytes) {}

    bool AtEnd();
    /// Takes the delimiter or keyword if it comes next.
    bool Accept(std::string_view token);
    void Expect(std::string_view token);
    /// Takes a whole number without a sign if one comes next.
    std::optional<uint64_t> AcceptCount();
    /// A number or a keyword.
    std::string_view Word();

    // Each of these follows its opening delimiter or keyword.
    std::string Name();
    std::string LiteralString();
    std::string HexString();
    /// Takes "endstream" too, which alone tells the end when `length` is missing or wrong.
    std::string_view StreamData(std::optional<size_t> length);

private:
    void SkipSpace();
    std::string_view TakeRegularBytes();
    char Take();
    bool TakeIf(char byte);
    /// What follows a backslash; nothing for a line break.
    std::optional<char> Escape();

    std::string_view rest_;
};

}  // namespace folivo::host
