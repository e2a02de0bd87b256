#pragma once

#include <string>

#include "platform/text/code_page.h"
#include "sdk/text_str.h"

namespace folivo::host {

/// The three-letter code of the user interface's language, fixed at start-up.
inline std::string gLanguage = "ENU";

inline platform::CodePage HostCodePage() {
    return gLanguage == "JPN" ? platform::CodePage::ShiftJis : platform::CodePage::Windows1252;
}

inline std::string HostToUtf8(std::string_view text) { return platform::ToUtf8(Decode(HostCodePage(), text)); }
/// A text that begins with kUtf16Mark is UTF-16, any other in the host encoding.
inline std::string HostOrUtf16ToUtf8(std::string_view text) {
    if (!text.starts_with(kUtf16Mark)) return HostToUtf8(text);
    return platform::ToUtf8(platform::FromBigEndian(text.substr(kUtf16Mark.size())));
}
inline std::string HostFromUtf8(std::string_view text) { return EncodeLossy(HostCodePage(), platform::FromUtf8(text)); }

}  // namespace folivo::host
