#include "plugin/core/model/field_name.h"

#include <algorithm>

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

/// Puts the name's characters on the end of `units` as big-endian code units, without a mark. A name in UTF-16 holds
/// them already, but for half a unit at its end, which goes.
void AppendUnits(std::string& units, std::string_view name) {
    if (!StrIsMarked(name)) {
        units.append(platform::DecodeToBigEndian(platform::CodePage::PdfDoc, name));
        return;
    }
    name.remove_prefix(kUtf16Mark.size());
    units.append(name.substr(0, name.size() - name.size() % 2));
}

/// The size of AppendUnits's part.
size_t UnitsSize(std::string_view name) {
    return StrIsMarked(name) ? (name.size() - kUtf16Mark.size()) / 2 * 2 : 2 * name.size();
}

}  // namespace

bool FieldNameHasFullStop(std::string_view name) {
    if (!StrIsMarked(name)) return name.find('.') != name.npos;
    return FieldNameFullStops(name) > 0;
}

size_t FieldNameFullStops(std::string_view name) {
    if (!StrIsMarked(name)) return static_cast<size_t>(std::ranges::count(name, '.'));
    size_t stops = 0;
    for (size_t at = kUtf16Mark.size(); at + kFullStopUnit.size() <= name.size(); at += kFullStopUnit.size())
        stops += name.substr(at, kFullStopUnit.size()) == kFullStopUnit ? 1 : 0;
    return stops;
}

std::optional<std::string> FieldDictFullName(ObjHandle dict) {
    std::vector<std::string_view> below;
    size_t depth = 0;
    for (ObjHandle parent; ObjIsDict(parent = ObjDictGet(dict, key::Parent)); dict = parent) {
        if (++depth > kDeepestField) return std::nullopt;
        const ObjHandle partial = ObjDictGet(dict, key::T);
        if (ObjIsNull(partial)) continue;
        if (!ObjIsString(partial)) return std::nullopt;
        if (FieldNameHasFullStop(below.emplace_back(PartialName(partial)))) Raise(kErrBadFormEntry);
    }

    const ObjHandle top = ObjDictGet(dict, key::T);
    if (!ObjIsString(top)) return std::nullopt;
    // Nothing joins a name that has no part above it, so it keeps every byte, half a unit at its end too.
    if (below.empty()) return std::string{PartialName(top)};
    below.push_back(PartialName(top));
    // What joining the parts one by one from the top down gives: bytes and full stops, or once a part is in UTF-16,
    // the characters of all of them. A partial name holds no terminator. The size is known before any byte is copied.
    const bool asUnits = std::ranges::any_of(below, StrIsMarked);
    size_t size = asUnits ? kUtf16Mark.size() : 0;
    for (const std::string_view part : below)
        size += (asUnits ? UnitsSize(part) + kFullStopUnit.size() : part.size() + 1);
    if (size - (asUnits ? kFullStopUnit.size() : 1) > kLongestFullName) return std::nullopt;

    std::string name{asUnits ? kUtf16Mark : ""};
    name.reserve(size);
    for (auto part = below.rbegin(); part != below.rend(); ++part) {
        if (part != below.rbegin()) name.append(asUnits ? kFullStopUnit : ".");
        if (asUnits) {
            AppendUnits(name, *part);
        } else {
            name.append(*part);
        }
    }
    return name;
}

std::string FieldFullNameAppend(std::string_view fullName, std::string_view partialName) {
    std::string joined;
    if (!StrIsMarked(fullName) && !StrIsMarked(partialName)) {
        joined.reserve(fullName.size() + 1 + partialName.size());
        joined.append(fullName).append(".").append(partialName);
        if (StrLength(joined) == joined.size()) return joined;
    }
    // Parts in UTF-16, or in two encodings, or with a terminator inside, join as characters.
    joined.clear();
    joined.reserve(kUtf16Mark.size() + UnitsSize(fullName) + kFullStopUnit.size() + UnitsSize(partialName));
    joined.append(kUtf16Mark);
    AppendUnits(joined, fullName);
    joined.append(kFullStopUnit);
    AppendUnits(joined, partialName);
    return joined;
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
