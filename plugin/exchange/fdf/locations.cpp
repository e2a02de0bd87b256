#include "plugin/exchange/fdf/locations.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"

namespace folivo::forms {

bool URLHasScheme(std::string_view text) {
    constexpr std::string_view kSchemes[] = {"http:", "https:", "ftp:", "file:"};
    return std::ranges::any_of(kSchemes, [&](std::string_view scheme) { return StrStartsWithNoCase(text, scheme); });
}

std::optional<std::string> DocGetBaseURI(ModelDoc doc) {
    const ObjHandle base = ObjDictFind(ObjDictFind(ObjDocGetRoot(ModelDocGetObjDoc(doc)), key::URI), key::Base);
    return ObjIsString(base) ? std::optional{ObjValueToText(base)} : std::nullopt;
}

std::string DocGetFileText(ModelDoc doc) {
    const File file = doc ? ModelDocGetFile(doc) : nullptr;
    return file ? SupFileGetPath(file).str() : "";
}

std::string FileSpecGetText(ObjHandle fileSpec) {
    if (ObjIsDict(fileSpec)) fileSpec = ObjDictGet(fileSpec, ObjDictHasKey(fileSpec, key::F) ? key::F : key::DOS);
    return ObjIsString(fileSpec) ? ObjValueToText(fileSpec) : "";
}

namespace {

/// Where the host part of an address with "//" after its scheme begins and ends, user name and password before it.
struct Authority {
    size_t begin = 0, end = 0;
    std::string_view text;
};

std::optional<Authority> FindAuthority(std::string_view address) {
    const size_t colon = address.find(':');
    if (colon == address.npos || address.substr(colon + 1, 2) != "//") return std::nullopt;
    const size_t begin = colon + 3;
    const size_t end = std::min(address.find_first_of("/?#", begin), address.size());
    return Authority{begin, end, address.substr(begin, end - begin)};
}

std::string Lower(std::string_view text) {
    std::string lowered{text};
    for (char& byte : lowered) byte = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
    return lowered;
}

}  // namespace

std::string URLOrigin(std::string_view address) {
    constexpr std::pair<std::string_view, std::string_view> kDefaultPorts[] = {
        {"http", "80"}, {"https", "443"}, {"ftp", "21"}};
    const std::optional<Authority> found = FindAuthority(address);
    if (!found) return {};
    const std::string scheme = Lower(address.substr(0, found->begin - 3));
    std::string_view authority = found->text;
    // Readers differ over these, and the address goes on to another reader.
    if (authority.find_first_of("\\% \t") != authority.npos || std::ranges::count(authority, '@') > 1) return {};
    authority.remove_prefix(authority.find('@') + 1);
    const size_t portColon = authority.rfind(':');
    const bool hasPort = portColon != authority.npos && authority.find(']', portColon) == authority.npos;
    const std::string_view host = hasPort ? authority.substr(0, portColon) : authority;
    std::string_view port = hasPort ? authority.substr(portColon + 1) : "";
    if (port.empty()) {
        const auto* known =
            std::ranges::find_if(kDefaultPorts, [&](const auto& entry) { return entry.first == scheme; });
        if (known == std::end(kDefaultPorts)) return {};
        port = known->second;
    }
    if (host.empty() || port.find_first_not_of("0123456789") != port.npos) return {};
    return scheme + "://" + Lower(host) + ":" + std::string{port};
}

std::string URLWithoutSecrets(std::string_view address) {
    const std::optional<Authority> found = FindAuthority(address);
    if (!found) return std::string{address};
    const size_t at = found->text.rfind('@');
    std::string bare{address.substr(0, found->begin)};
    bare += found->text.substr(at == found->text.npos ? 0 : at + 1);
    return bare.append(address.substr(found->end, address.find('#', found->end) - found->end));
}

std::string_view PathLastPart(std::string_view text) {
    const size_t slash = text.rfind('/');
    return slash == text.npos ? text : text.substr(slash + 1);
}

}  // namespace folivo::forms
