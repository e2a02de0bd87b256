// Conversions between Unicode and the byte encodings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace folivo::platform {

enum class CodePage { Windows1252, ShiftJis, PdfDoc };

/// Bytes that mean nothing become U+FFFD.
std::u16string Decode(CodePage page, std::string_view bytes);
/// Nothing when the code page lacks one of the characters: there is no best fit.
std::optional<std::string> Encode(CodePage page, std::u16string_view text);
/// Decode and Encode with the text as big-endian code units, without a mark. An odd last byte is dropped.
std::string DecodeToBigEndian(CodePage page, std::string_view bytes);
std::optional<std::string> EncodeFromBigEndian(CodePage page, std::string_view units);
/// A character that the code page lacks becomes a bullet, or "?" where it lacks that too.
std::string EncodeLossy(CodePage page, std::u16string_view text);

std::u16string FromUtf8(std::string_view bytes);
std::string ToUtf8(std::u16string_view text);

/// Big-endian code units, without a mark. An odd last byte is dropped.
std::u16string FromBigEndian(std::string_view bytes);
std::string ToBigEndian(std::u16string_view text);

}  // namespace folivo::platform
