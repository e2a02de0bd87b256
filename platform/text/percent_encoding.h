// The escapes of web addresses.
#pragma once

#include <string>
#include <string_view>

namespace folivo::platform {

/// Escapes all but letters, digits, "-._~" and the bytes of `keep`.
std::string PercentEncode(std::string_view bytes, std::string_view keep = {});
/// A percent sign without two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text);

/// Such a text can stand neither in an address nor in a header.
bool HasControlByte(std::string_view text);

}  // namespace folivo::platform
