// Web addresses, as texts.
#pragma once

#include <string>
#include <string_view>

namespace folivo::forms {

/// Whether its scheme is http or https, in any case.
bool URLIsWeb(std::string_view address);
/// The same, or ftp.
bool URLIsRemote(std::string_view address);
bool HasControlByte(std::string_view text);

/// Escapes all but letters, digits, "-._~" and the bytes of `keep`.
std::string PercentEncode(std::string_view bytes, std::string_view keep = {});
/// With `query` after any query that it has, and before its fragment.
std::string URLAddQuery(std::string_view address, std::string_view query);
/// The "file:" address of an absolute path.
std::string PathToFileURL(std::string_view path);

}  // namespace folivo::forms
