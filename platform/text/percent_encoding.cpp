/*
 * Writes bytes as percent escapes and reads them back, one byte at a time, without regard to the
 * text's encoding.
 */
#include "platform/text/percent_encoding.h"

#include <algorithm>
#include <charconv>

namespace folivo::platform {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool IsUnreserved(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           std::string_view{"-._~"}.find(byte) != std::string_view::npos;
}

}  // namespace

std::string PercentEncode(std::string_view bytes, std::string_view keep) {
    std::string encoded;
    for (const char byte : bytes) {
        // Unsigned, so that bytes from 0x80 on give valid digit indices: 0xC3 is 195, digits 12
        // and 3, hence "%C3".
        const auto code = static_cast<unsigned char>(byte);
        if (IsUnreserved(byte) || keep.find(byte) != keep.npos) {
            encoded += byte;
        } else {
            encoded += {'%', kHexDigits[code / 16], kHexDigits[code % 16]};
        }
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(1)) {
        const char* digits = text.data() + 1;
        unsigned char code = 0;
        // Both digits must be consumed, in either case: "%4G" stops after one and stays text.
        const bool isEscape =
            text.front() == '%' && text.size() > 2 && std::from_chars(digits, digits + 2, code, 16).ptr == digits + 2;
        bytes += isEscape ? static_cast<char>(code) : text.front();
        // The loop drops the third character itself. Decoded bytes are not read again, so "%2541"
        // becomes "%41".
        if (isEscape) text.remove_prefix(2);
    }
    return bytes;
}

bool HasControlByte(std::string_view text) {
    // As signed values, bytes from 0x80 on would count as below a space.
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
}

}  // namespace folivo::platform
