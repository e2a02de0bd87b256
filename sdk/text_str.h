#pragma once

#include "sdk/host_text.h"

namespace folivo {

enum class Encoding : uint32_t {
    /// Windows-1252, or Shift-JIS when the host's language is "JPN".
    Host = 0,
    PdfDoc = 1,
    /// Big-endian, beginning with kUtf16Mark.
    Utf16 = 2,
    /// A request, never stored: PdfDoc where that will do, else Utf16.
    PdfText = 3,
    ShiftJis = 4,
};

inline constexpr std::string_view kUtf16Mark = "\xFE\xFF";

/// The forms plug-in's text: bytes that know their encoding. Names, values and scripts travel as these,
/// also through the "Forms" table.
class TextStr {
public:
    /// The empty host-encoded text.
    TextStr() = default;

    /// Takes all of `bytes`, NULs included. For Utf16 and PdfText the mark decides between Utf16 and
    /// PdfDoc; only the empty text asked for as Utf16 is given its mark.
    TextStr(std::string_view bytes, Encoding encoding) {
        if (encoding == Encoding::Utf16 && bytes.empty()) bytes = kUtf16Mark;
        if (encoding == Encoding::Utf16 || encoding == Encoding::PdfText) {
            encoding = bytes.starts_with(kUtf16Mark) ? Encoding::Utf16 : Encoding::PdfDoc;
        }
        encoding_ = encoding;
        bytes_.append(bytes);
    }

    Encoding encoding() const { return encoding_; }
    bool isUtf16() const { return encoding_ == Encoding::Utf16; }
    /// The mark included.
    std::string_view bytes() const { return bytes_.view(); }
    const char* c_str() const { return bytes_.c_str(); }
    bool empty() const { return bytes_.size() <= (isUtf16() ? kUtf16Mark.size() : 0); }

    /// Adds bytes that are in this text's encoding and have no mark.
    void appendBytes(std::string_view more) { bytes_.append(more); }
    /// Empties the text, overwriting its bytes first: for secrets.
    void wipe() {
        bytes_.wipe();
        encoding_ = Encoding::Host;
    }

private:
    Encoding encoding_ = Encoding::Host;
    HostText bytes_;
};

}  // namespace folivo
