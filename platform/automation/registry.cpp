/*
 * Registers the automation classes in the settings, from a registration script and from the type
 * library, and reads entries back. ScriptReader and EnterLibrary only collect changes, which
 * RegisterServer hands over in one go. All keys lie under one root, which RegistryRead adds for
 * its callers.
 */
#include "platform/automation/registry.h"

#include <iomanip>
#include <sstream>
#include <utility>

#include "platform/settings/settings.h"

namespace folivo::automation {
namespace {

using platform::SettingChanges;

constexpr std::string_view kRoot = "Classes";

std::string Under(std::string_view key, std::string_view name) { return std::string{key}.append("/").append(name); }

// A recursive descent parser that looks one word ahead: word_ is the next unread word, or empty at
// the end of the script.
class ScriptReader {
public:
    ScriptReader(std::string_view script, SettingChanges& changes) : input_(std::string{script}), changes_(changes) {
        Take();
    }

    // The last test refuses a script with words left after the closing brace.
    bool Read() { return Accept("HKCR") && Accept("{") && ReadKeys(kRoot) && !word_; }

private:
    /// Up to and including the closing brace.
    bool ReadKeys(std::string_view parent) {
        while (!Accept("}")) {
            if (!word_ || !ReadKey(parent)) return false;
        }
        return true;
    }

    bool ReadKey(std::string_view parent) {
        const bool shared = Accept("NoRemove");
        const bool afresh = !shared && Accept("ForceRemove");
        const std::string key = Under(parent, Take());
        // Under the parent "Classes/A", the words ForceRemove B = s 'C d' list "Classes/A/B" for
        // removal and write "C d" to it.
        if (afresh) changes_.removals.push_back(key);
        const bool hasValue = Accept("=");
        if (hasValue && !Accept("s")) return false;
        // A NoRemove key without a value causes no write; any other key without one is written as
        // an empty string.
        if (hasValue || !shared) changes_.writes[key] = hasValue ? Take() : "";
        return !Accept("{") || ReadKeys(key);
    }

    bool Accept(std::string_view expected) {
        if (word_ != expected) return false;
        Take();
        return true;
    }

    std::string Take() {
        std::string taken = std::exchange(word_, std::nullopt).value_or("");
        // Words end at white space, so a brace must stand apart, while text in single quotes is
        // one word with its spaces.
        if (std::string next; input_ >> std::quoted(next, '\'')) word_ = std::move(next);
        return taken;
    }

    std::istringstream input_;
    std::optional<std::string> word_;
    SettingChanges& changes_;
};

void EnterLibrary(const TypeLibrary& library, SettingChanges& changes) {
    const std::string key = Under(Under(Under(kRoot, "TypeLib"), library.id), library.version);
    std::ostringstream locale;
    // The locale's key is in hexadecimal without a prefix: 1033 becomes "409".
    locale << std::hex << library.locale;
    changes.writes[key] = library.help;
    changes.writes[Under(key, locale.str())] = library.name;
    for (const Class* type : library.classes) {
        const std::string interface = Under(Under(kRoot, "Interface"), type->interface.id());
        changes.writes[interface] = type->interface.name();
        changes.writes[Under(interface, "TypeLib")] = library.id;
    }
}

}  // namespace

bool RegisterServer(std::string_view script, const TypeLibrary& library) {
    SettingChanges changes;
    // A script that fails to parse changes nothing, because its changes are still only collected.
    if (!ScriptReader{script, changes}.Read()) return false;
    EnterLibrary(library, changes);
    platform::SettingsChange(changes);
    return true;
}

std::optional<std::string> RegistryRead(std::string_view key) { return platform::SettingRead(Under(kRoot, key)); }

std::string RegisteredProgId(Guid classId) {
    return RegistryRead(Under(Under("CLSID", classId), "ProgID")).value_or("");
}

}  // namespace folivo::automation
