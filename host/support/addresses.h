// Web addresses, as texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/percent_encoding.h"

namespace folivo::host {

using platform::HasControlByte;
using platform::PercentDecode;
using platform::PercentEncode;

/// In lower case, without its colon; empty when the text does not begin with one.
std::string SchemeOf(std::string_view text);
inline bool IsAddress(std::string_view text) { return !SchemeOf(text).empty(); }
inline bool IsWebAddress(std::string_view text) { return SchemeOf(text) == "http" || SchemeOf(text) == "https"; }

/// The absolute address that `relative` means at `base`; empty when there is none.
std::string ResolveAddress(std::string_view base, std::string_view relative);
/// "scheme://host:port", the port given even where it is the scheme's own; empty for an address without a host.
std::string OriginOf(std::string_view address);
/// Without the user name, the password and the fragment; what is no address as it is.
std::string WithoutSecrets(std::string_view address);
/// What a request to `target` tells of the page that it comes from: all of it but its secrets for the page's own
/// origin, and only that origin for another one; empty for a page that is not on the web.
std::string RefererFor(std::string_view page, std::string_view target);
/// The file on this machine that a "file:" address names; empty for any other text.
std::string FileAtAddress(std::string_view address);

std::string AsciiLower(std::string_view text);

}  // namespace folivo::host
