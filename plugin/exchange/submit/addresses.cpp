#include "plugin/exchange/submit/addresses.h"

#include <algorithm>

#include "plugin/core/base/strings.h"

namespace folivo::forms {
namespace {

bool HasScheme(std::string_view address, std::string_view schemeAndColon) {
    return StrCompareNoCase(address.substr(0, schemeAndColon.size()), schemeAndColon) == 0;
}

bool IsUnreserved(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           std::string_view{"-._~"}.find(byte) != std::string_view::npos;
}

}  // namespace

bool URLIsWeb(std::string_view address) { return HasScheme(address, "http:") || HasScheme(address, "https:"); }

bool URLIsRemote(std::string_view address) { return URLIsWeb(address) || HasScheme(address, "ftp:"); }

bool HasControlByte(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
}

std::string PercentEncode(std::string_view bytes, std::string_view keep) {
    std::string encoded;
    for (const char byte : bytes) {
        if (IsUnreserved(byte) || keep.find(byte) != keep.npos) {
            encoded += byte;
        } else {
            encoded += '%' + StrFormat("%02x", {static_cast<unsigned char>(byte)});
        }
    }
    return encoded;
}

std::string URLAddQuery(std::string_view address, std::string_view query) {
    std::string joined{address.substr(0, address.find('#'))};
    const std::string_view fragment = address.substr(joined.size());
    if (joined.find('?') == joined.npos) {
        joined += '?';
    } else if (!joined.ends_with('?') && !joined.ends_with('&') && !query.empty()) {
        joined += '&';
    }
    return joined.append(query).append(fragment);
}

std::string PathToFileURL(std::string_view path) { return "file://" + PercentEncode(path, "/"); }

}  // namespace folivo::forms
