// Making, converting and editing TextStr. A character is a code unit in UTF-16 and a byte in any other encoding.
#pragma once

#include <optional>
#include <string>

#include "plugin/core/base/strings.h"
#include "sdk/text_str.h"

namespace folivo::forms {

/// A text of `bytes` up to their terminator (see StrLength).
inline TextStr TextStrNew(std::string_view bytes, Encoding encoding) { return {StrTerminated(bytes), encoding}; }
/// The text form of an object: all bytes of a string, a stream's data, a name, a number, "true" or "false";
/// "<<dict>>" and "[array]" for containers; empty for null.
TextStr TextStrFromObj(ObjHandle object);
/// A direct string object of the text as PDFDocEncoding where that will do, else as UTF-16.
ObjHandle TextStrToObj(ObjDoc doc, const TextStr& text);

/// The text in another encoding. A character that a byte encoding lacks becomes a bullet; where that fails too the
/// answer is UTF-16. PdfText loses nothing. Without the tools table a text that is not empty stays as it is.
[[nodiscard]] TextStr TextStrConvert(TextStr text, Encoding target);
/// The text in another encoding, or nothing when that lacks one of its characters.
std::optional<TextStr> TextStrConvertExactly(const TextStr& text, Encoding target);
/// Whether a byte encoding has the character. False without the tools table.
bool EncodingHasChar(Encoding encoding, char16_t c);
/// The bytes of TextStrConvert to the host encoding.
std::string TextStrToHost(const TextStr& text);
/// What the bytes of a name that holds a value, such as a check box's state, are in: a Japanese host keeps its own
/// there, any other PDFDocEncoding.
Encoding NameValueEncoding();

size_t TextStrCharCount(const TextStr& text);
/// 0 for an index out of range.
char16_t TextStrCharAt(const TextStr& text, ptrdiff_t index);
/// The index of the first or last occurrence, or -1.
ptrdiff_t TextStrFindChar(const TextStr& text, char16_t c, bool forward);
/// Whether both hold the same characters, in whatever encodings.
bool TextStrEqual(const TextStr& a, const TextStr& b);
/// As StrCompare, with `b` in the encoding of `a`.
int TextStrCompare(const TextStr& a, const TextStr& b);

/// Appends `more`, converted to the encoding of `text`; a text in PDFDocEncoding becomes UTF-16 where that lacks a
/// character of `more`.
void TextStrAppend(TextStr& text, const TextStr& more);
/// `count` characters from `start` on, or as many as there are. A negative start is 0, a negative count all.
[[nodiscard]] TextStr TextStrSubstring(const TextStr& text, ptrdiff_t start, ptrdiff_t count);
/// `find` and `replacement` may be in any encoding.
[[nodiscard]] TextStr TextStrReplaceAll(const TextStr& text, const TextStr& find, const TextStr& replacement);

/// Host bytes for a PDF text of either form.
std::string PdfTextToHost(std::string_view text);

// The edges: windows, the script engine, the bus and the terminal. These need no tools table and lose nothing
// but what their names say.
std::u16string TextStrToUtf16(const TextStr& text);
/// As PDFDocEncoding where that will do, else as UTF-16.
TextStr TextStrFromUtf16(std::u16string_view units);
std::string TextStrToUtf8(const TextStr& text);
/// UTF-8 for PDF text of either form, as a file stores it.
std::string PdfTextToUtf8(std::string_view text);
TextStr TextStrFromUtf8(std::string_view utf8);
std::string HostToUtf8(std::string_view hostBytes);
/// A character that the host encoding lacks becomes a bullet, or "?" where it lacks that too.
std::string HostFromUtf8(std::string_view utf8);
/// The host encoding where it has every character, else UTF-16 after kUtf16Mark: a text for the viewer's tables that
/// take either.
std::string TextStrToHostOrUtf16(const TextStr& text);
/// The same for UTF-8, and back.
std::string HostOrUtf16FromUtf8(std::string_view utf8);
std::string HostOrUtf16ToUtf8(std::string_view text);

/// Whether the base font is one of the two Japanese composite fonts.
bool FontIsDoubleByte(Atom baseFont);
/// Japanese opening marks.
bool CharCannotEndLine(char16_t c);
/// Japanese closing marks and punctuation.
bool CharCannotStartLine(char16_t c);

}  // namespace folivo::forms
