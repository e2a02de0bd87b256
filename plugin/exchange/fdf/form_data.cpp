#include "plugin/exchange/fdf/form_data.h"

#include <algorithm>
#include <ranges>

#include "platform/text/code_page.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_node.h"
#include "plugin/exchange/fdf/field_walk.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_' || c == '*';
}

constexpr bool IsHighSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }
constexpr bool IsLowSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xDC00; }

/// A character that Shift-JIS lacks becomes "&#N;", as in an HTML form.
std::string ToShiftJis(const TextStr& text) {
    const std::u16string units = TextStrToUtf16(text);
    if (auto whole = platform::Encode(platform::CodePage::ShiftJis, units)) return std::move(*whole);

    std::string bytes;
    for (size_t at = 0; at < units.size(); ++at) {
        const auto encoded = platform::Encode(platform::CodePage::ShiftJis, {&units[at], 1});
        int64_t codePoint = units[at];
        if (IsHighSurrogate(units[at]) && IsLowSurrogate(units[at + 1])) {
            codePoint = 0x10000 + ((codePoint & 0x3FF) << 10 | (units[++at] & 0x3FF));
        }
        bytes += encoded ? *encoded : StrFormat("&#%d;", {codePoint});
    }
    return bytes;
}

/// The body of a request, as it grows.
class Pairs {
public:
    void Add(std::string_view name, std::string_view value) {
        if (!bytes_.empty()) bytes_ += '&';
        bytes_ += StrIsMarked(name) ? URLEncode(ToShiftJis({name, Encoding::Utf16})) : URLEncode(name);
        bytes_ += '=';
        bytes_ += URLEncode(value);
    }

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

struct SubmittedField {
    FieldNode node;
    ObjHandle value;
};

/// The fields that give a pair, each with its value, read once.
std::vector<SubmittedField> Submitted(const std::vector<WalkedField>& walked, bool includeEmpty) {
    std::vector<SubmittedField> fields;
    for (const FieldNode node : walked | std::views::transform(&WalkedField::node)) {
        const FieldFlags flags = FieldNodeGetFieldFlags(node);
        if (flags.has(FieldFlag::NoExport) || FieldNodeGetKind(node) == key::Button) continue;
        const ObjHandle value = FieldGetValue(node);
        if (flags.has(FieldFlag::Required) && FieldValueIsEmpty(value)) FieldRefuseEmpty(node, nullptr);
        if (!includeEmpty && ObjIsNull(value)) continue;
        if (ObjNameOf(value) != key::Off) fields.push_back({node, value});
    }
    return fields;
}

std::string PairName(FieldNode node, bool shiftJis) {
    const TextStr mapped = FieldGetMappingName(node);
    if (mapped.empty()) return std::string{FieldNodeGetName(node)};
    return shiftJis ? ToShiftJis(mapped) : std::string{mapped.bytes()};
}

/// Nothing for a value that no text stands for.
std::optional<std::string> PairValue(FieldNode node, ObjHandle value, bool shiftJis) {
    if (ObjIsNull(value) || ObjIsName(value)) return ObjValueToText(value);
    if (!ObjIsString(value)) return std::nullopt;
    // A blank is how a list offers "no choice".
    if (FieldNodeGetType(node) == key::Ch && ObjGetString(value) == " ") return "";
    return shiftJis ? ToShiftJis(TextStrFromObj(value)) : std::string{ObjGetString(value)};
}

/// "name=value&name=value" is two pairs, and anything else one name.
void AddExtraPairs(Pairs& pairs, std::string_view text) {
    const size_t first = text.find('=');
    const size_t join = text.find('&', first);
    const size_t second = text.find('=', join);
    if (second == text.npos) return pairs.Add(text, {});
    pairs.Add(text.substr(0, first), text.substr(first + 1, join - first - 1));
    pairs.Add(text.substr(join + 1, second - join - 1), text.substr(second + 1));
}

}  // namespace

std::string URLEncode(std::string_view bytes) {
    std::string escaped;
    char previous = 0;
    for (const char c : bytes) {
        if (IsUnreserved(c)) {
            escaped += c;
        } else if (c == ' ') {
            escaped += '+';
        } else if (c != '\r' && c != '\n') {
            // Two digits in small letters, as "%02x" writes them, without formatting a text for each byte.
            constexpr std::string_view kDigits = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            escaped += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
        } else if (c == '\r' || previous != '\r') {
            escaped += "%0d%0a";
        }
        previous = c;
    }
    return escaped;
}

void FormDataExport(ModelDoc doc, ObjHandle names, bool onlyListed, bool includeEmpty, File output,
                    std::string_view extraPairs) {
    const CursorScope waiting{CursorGet(CursorId::Wait)};
    const std::vector<SubmittedField> fields = Submitted(FieldWalk(doc, names, onlyListed), includeEmpty);
    // The names and values of a request share one encoding, so one value that needs UTF-16 sends them all in
    // Shift-JIS.
    const bool shiftJis = std::ranges::any_of(fields, ValueIsUtf16, &SubmittedField::value);

    Pairs pairs;
    for (const auto& [node, value] : fields) {
        if (const auto text = PairValue(node, value, shiftJis)) pairs.Add(PairName(node, shiftJis), *text);
    }
    if (!extraPairs.empty()) AddExtraPairs(pairs, extraPairs);

    SupFileSetPos(output, 0);
    SupFileWrite(output, pairs.bytes());
    SupFileEndHere(output);
}

void FormDataExportFieldArray(ModelDoc doc, ObjHandle fields, bool onlyListed, bool includeEmpty, File output) {
    FormDataExport(doc, FieldNamesCopy{fields}, onlyListed, includeEmpty, output, {});
}

}  // namespace folivo::forms
