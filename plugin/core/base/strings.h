// Byte strings. One that begins with kUtf16Mark is "marked": big-endian code units follow. Searching,
// copying and joining are the standard library's.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sdk/text_str.h"

namespace folivo::forms {

inline bool StrIsMarked(std::string_view text) { return text.starts_with(kUtf16Mark); }

/// The number of bytes before the first NUL, or of a marked text before its first NUL unit.
size_t StrLength(std::string_view text);
/// The first StrLength bytes.
inline std::string_view StrTerminated(std::string_view text) { return text.substr(0, StrLength(text)); }

/// Negative, 0 or positive. Two marked texts go by code unit. Others go by one fixed collation: punctuation,
/// digits, then letters, with accents and then case (small first) breaking ties. Only equal bytes give 0.
int StrCompare(std::string_view a, std::string_view b);
/// The same order, in which capitals equal their small letters.
int StrCompareNoCase(std::string_view a, std::string_view b);
/// Whether they differ at most in case.
inline bool StrEqualNoCase(std::string_view a, std::string_view b) { return StrCompareNoCase(a, b) == 0; }
/// Whether `text` begins with `prefix`, in capitals or small letters.
inline bool StrStartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && StrEqualNoCase(text.substr(0, prefix.size()), prefix);
}

/// Blank, tab, CR, LF, vertical tab or form feed.
constexpr bool CharIsSpace(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
/// The characters below the blank, and DEL.
constexpr bool CharIsControl(char32_t c) { return c < ' ' || c == 0x7F; }
/// The character beyond the first plane that a high and a low surrogate of UTF-16 stand for; nothing for any other two
/// units.
constexpr std::optional<char32_t> CharOfSurrogates(char32_t high, char32_t low) {
    if (high < 0xD800 || high >= 0xDC00 || low < 0xDC00 || low >= 0xE000) return std::nullopt;
    return 0x10000 + ((high - 0xD800) << 10 | (low - 0xDC00));
}
/// Whether the byte carries on a character of UTF-8 that an earlier byte began.
constexpr bool Utf8IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
/// Whether two bytes are one Shift-JIS character.
bool IsShiftJisPair(unsigned char lead, unsigned char trail);

/// Without the white space at both ends. A marked text keeps its mark.
std::string StrTrim(std::string_view text);
/// With `replacement` for each occurrence of `find`. In a marked text only whole code units match, and neither
/// of the two has a mark. An empty `find` changes nothing.
std::string StrReplace(std::string_view text, std::string_view find, std::string_view replacement);
/// The decimal number at the start, after any white space; 0 when there is none. Saturates.
int32_t StrToInt(std::string_view text);

/// Takes the next comma-separated field off `line`. Double quotes protect commas and are dropped. A backslash
/// protects the next character (n and r giving LF and CR); with `keepEscapes` it stays, unless before a comma.
std::string StrNextToken(std::string_view& line, bool keepEscapes);

/// The text after the first `start` and before the next `end` (or the text's end), moving `text` past that `end`.
/// Nothing, and `text` unchanged, without a `start`. An empty `start` is the beginning, an empty `end` the end.
std::optional<std::string_view> StrBetween(std::string_view& text, std::string_view start, std::string_view end);

using FormatArgument = std::variant<std::string_view, int64_t>;

/// Fills the places of a message: "%s", "%d", "%i", "%u", "%x" and "%c", with a flag "-" or "0", a width, "l" and for a
/// text a precision. Each place takes the next argument; a surplus place, or one that its argument does not suit,
/// stays empty.
std::string StrFormat(std::string_view format, std::initializer_list<FormatArgument> arguments);

}  // namespace folivo::forms
