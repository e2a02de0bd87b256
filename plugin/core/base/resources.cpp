#include "plugin/core/base/resources.h"

#include <unordered_map>

#include "plugin/core/base/files.h"
#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/text.h"
#include "plugin/resources/resources.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kOwnLanguage = "ENU";
constexpr size_t kLanguageCodeLength = 3;

/// UTF-8 texts by id.
using StringTable = std::unordered_map<StringId, std::string>;

StringTable gLibrary;

std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool escaped = text[i] == '\\' && i + 1 < text.size();
        const char c = text[escaped ? ++i : i];
        plain += !escaped ? c : c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return plain;
}

/// Each line that begins with a digit is an id, a tab and a text, with a name and a tab before the text in the
/// plug-in's own table. A text holds no tab of its own, which it writes as \t.
StringTable ParseStrings(std::string_view file) {
    StringTable table;
    while (!file.empty()) {
        std::string_view line = *StrBetween(file, "", "\n");
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() < '0' || line.front() > '9') continue;
        const StringId id{StrToInt(*StrBetween(line, "", "\t"))};
        if (const size_t tab = line.find('\t'); tab != line.npos) line.remove_prefix(tab + 1);
        table[id] = Unescape(line);
    }
    return table;
}

std::optional<std::string_view> FindByPrefix(std::string_view prefix) {
    for (const Resource& resource : BuiltInResources()) {
        if (resource.path.starts_with(prefix)) return resource.bytes;
    }
    return std::nullopt;
}

/// Empty for a code that could name a file elsewhere.
std::filesystem::path LibraryPath(std::string_view code) {
    if (code.empty() || code.find('/') != code.npos) return {};
    std::filesystem::path path{PlugInFileName()};
    return path.has_extension() ? path.replace_extension(code) : path += code;
}

}  // namespace

bool ResLibraryLoad() {
    if (PlugInFileName().empty()) return false;
    gLibrary = ParseStrings(FileRead(LibraryPath(PrefGetLanguage())).value_or(""));
    return true;
}

bool ResLanguageExists(std::string_view code) { return code == kOwnLanguage || FileExists(LibraryPath(code)); }

std::string PrefGetLanguage() {
    std::string code{ViewGetLanguage()};
    Prefs{"General"}.Read("Language", code);
    return code.substr(0, kLanguageCodeLength);
}

bool AppLanguageIsJapanese() { return ViewGetLanguage() == "JPN"; }

std::string StringLoadUtf8(StringId id) {
    static const StringTable own = ParseStrings(FindByPrefix("strings.txt").value_or(""));
    for (const StringTable* table : {&std::as_const(gLibrary), &own}) {
        const auto text = table->find(id);
        if (text != table->end() && !text->second.empty()) return text->second;
    }
    return {};
}

std::string StringLoad(StringId id) { return HostFromUtf8(StringLoadUtf8(id)); }

std::optional<std::string_view> ResourceFind(std::string_view folder, int32_t id) {
    return FindByPrefix(StrFormat("%s/%d-", {folder, id}));
}

}  // namespace folivo::forms
