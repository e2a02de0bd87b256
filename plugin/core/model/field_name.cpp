#include "plugin/core/model/field_name.h"

#include "platform/text/code_page.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/node.h"

namespace folivo::forms {
namespace {

constexpr size_t kLongestPartialName = kLongestFullName - 1;
constexpr std::string_view kFullStopUnit{"\0.", 2};

std::string_view PartialName(ObjHandle string) {
    const std::string_view bytes = StrTerminated(ObjGetString(string));
    return bytes.substr(0, StrIsMarked(bytes) ? kLongestPartialName - 1 : kLongestPartialName);
}

/// The number of characters before the full stops at the end.
ptrdiff_t EndBeforeStops(const TextStr& name) {
    auto end = static_cast<ptrdiff_t>(TextStrCharCount(name));
    while (end > 0 && TextStrCharAt(name, end - 1) == '.') --end;
    return end;
}

/// The name's characters as big-endian code units, without a mark. A name in UTF-16 holds them already, unless it
/// ends in half a unit, which goes.
std::string UnitsOf(std::string_view name) {
    if (StrIsMarked(name) && name.size() % 2 == 0) return std::string{name.substr(kUtf16Mark.size())};
    return platform::ToBigEndian(TextStrToUtf16({name, Encoding::PdfText}));
}

}  // namespace

bool FieldNameHasFullStop(std::string_view name) { return TextStrFindChar({name, Encoding::PdfText}, '.', true) >= 0; }

std::optional<std::string> FieldDictFullName(ObjHandle dict) {
    std::vector<std::string_view> below;
    for (size_t depth = 0; ObjIsDict(ObjDictGet(dict, key::Parent)); dict = ObjDictGet(dict, key::Parent)) {
        if (++depth > kDeepestField) return std::nullopt;
        const ObjHandle partial = ObjDictGet(dict, key::T);
        if (ObjIsNull(partial)) continue;
        if (!ObjIsString(partial)) return std::nullopt;
        if (FieldNameHasFullStop(below.emplace_back(PartialName(partial)))) Raise(kErrBadFormEntry);
    }

    const ObjHandle top = ObjDictGet(dict, key::T);
    if (!ObjIsString(top)) return std::nullopt;
    std::string name{PartialName(top)};
    for (auto partial = below.rbegin(); partial != below.rend(); ++partial) name = FieldFullNameAppend(name, *partial);
    if (name.size() > kLongestFullName) return std::nullopt;
    return name;
}

std::string FieldFullNameAppend(std::string_view fullName, std::string_view partialName) {
    if (!StrIsMarked(fullName) && !StrIsMarked(partialName)) {
        std::string joined = std::string{fullName}.append(".").append(partialName);
        if (StrLength(joined) == joined.size()) return joined;
    }
    // Parts in UTF-16, or in two encodings, or with a terminator inside, join as characters.
    return std::string{kUtf16Mark}.append(UnitsOf(fullName)).append(kFullStopUnit).append(UnitsOf(partialName));
}

std::string FieldNameWithoutEndStops(std::string_view fullName) {
    const TextStr name{fullName, Encoding::PdfText};
    return std::string{TextStrSubstring(name, 0, EndBeforeStops(name)).bytes()};
}

std::vector<std::string> FieldNameSplit(std::string_view fullName) {
    const TextStr name = TextStrNew(fullName, Encoding::PdfText);
    const ptrdiff_t end = EndBeforeStops(name);

    std::vector<std::string> parts;
    for (ptrdiff_t start = 0, at = 0; end > 0 && at <= end; ++at) {
        if (at < end && TextStrCharAt(name, at) != '.') continue;
        // A name that was joined as UTF-16 comes apart into the parts that it was made of.
        TextStr part = TextStrSubstring(name, start, at - start);
        if (at - start < end) part = TextStrConvert(std::move(part), Encoding::PdfText);
        parts.emplace_back(part.bytes());
        start = at + 1;
    }
    return parts;
}

std::vector<std::string> FieldNamePath(const std::vector<std::string>& parts) {
    std::vector<std::string> path;
    path.reserve(parts.size());
    for (const std::string& part : parts) path.push_back(path.empty() ? part : FieldFullNameAppend(path.back(), part));
    return path;
}

}  // namespace folivo::forms
