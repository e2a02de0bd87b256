// Web addresses, as texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/percent_encoding.h"

namespace folivo::forms {

using platform::HasControlByte;
using platform::PercentEncode;

/// Whether its scheme is http or https, in any case.
bool URLIsWeb(std::string_view address);
/// The same, or ftp.
bool URLIsRemote(std::string_view address);

/// With `query` after any query that it has, and before its fragment.
std::string URLAddQuery(std::string_view address, std::string_view query);
/// The "file:" address of an absolute path.
std::string PathToFileURL(std::string_view path);

}  // namespace folivo::forms
