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

std::string_view PathLastPart(std::string_view text) {
    const size_t slash = text.rfind('/');
    return slash == text.npos ? text : text.substr(slash + 1);
}

}  // namespace folivo::forms
