/*
 * Tests the scheme of an address and composes addresses, by text alone and without checking that
 * they are well formed.
 */
#include "plugin/exchange/submit/addresses.h"

#include "plugin/core/base/strings.h"

namespace folivo::forms {

bool URLIsWeb(std::string_view address) {
    return StrStartsWithNoCase(address, "http:") || StrStartsWithNoCase(address, "https:");
}

bool URLIsRemote(std::string_view address) { return URLIsWeb(address) || StrStartsWithNoCase(address, "ftp:"); }

std::string URLAddQuery(std::string_view address, std::string_view query) {
    // Without a '#', find gives npos, so the whole address is taken and the fragment is empty.
    // "a?x=1#top" with "y=2" becomes "a?x=1&y=2#top".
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
