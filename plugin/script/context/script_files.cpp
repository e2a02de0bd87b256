#include "plugin/script/context/script_files.h"

#include <unistd.h>

#include <algorithm>
#include <unordered_set>

#include "platform/text/code_page.h"
#include "plugin/core/base/files.h"
#include "plugin/core/base/text.h"
#include "plugin/script/engine/native.h"
#include "plugin/script/engine/runtime.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using Path = std::filesystem::path;

constexpr std::string_view kLibraryFile = "Zelvo.js";
/// The texts in English, for a language that has none of its own.
constexpr std::string_view kEnglishStrings = "ZVStrENU.js";
constexpr std::string_view kConfigFile = "config.js";
constexpr std::string_view kGlobalsFile = "glob.js";

bool gAppScriptsPending = false;
bool gLoading = false;
bool gGlobalsLoaded = false;

Path ScriptsFolder() { return PlugInFolderPath("JavaScripts"); }
bool IsNamed(const Path& file, std::string_view name) { return StrEqualNoCase(file.filename().native(), name); }

/// "ZVStr", a language's three letters and ".js". One language's texts must not overwrite another's.
bool IsStringsFile(const Path& file) {
    const std::string name = file.filename().native();
    return name.size() == kEnglishStrings.size() && StrStartsWithNoCase(name, "ZVStr") &&
           StrEqualNoCase(file.extension().native(), ".js");
}

Path UserDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
    const char* home = std::getenv("HOME");
    return Path{home ? home : "/"} / ".local/share";
}

/// The folder's script files, read once for everything that one loading looks up.
class ScriptListing {
public:
    ScriptListing() : files_(FileFind(ScriptsFolder(), ".js")) {}

    const std::vector<Path>& files() const { return files_; }

    /// In whatever case the folder spells it.
    Path Find(std::string_view name) const {
        const auto found = std::ranges::find_if(files_, [&](const Path& file) { return IsNamed(file, name); });
        return found != files_.end() ? *found : ScriptsFolder() / name;
    }

    Path GlobalsFile() const {
        const bool writable = access(ScriptsFolder().c_str(), W_OK) == 0;
        return writable ? Find(kGlobalsFile) : UserDataFolder() / "folivo" / kGlobalsFile;
    }

private:
    std::vector<Path> files_;
};

/// UTF-8 where the bytes are that, else the host encoding.
std::u16string DecodeFile(std::string_view bytes) {
    std::u16string text = platform::FromUtf8(bytes);
    return platform::ToUtf8(text) == bytes ? text : TextStrToUtf16({bytes, Encoding::Host});
}

enum class Outcome { NotRun, Failed, Succeeded };

Outcome RunFile(const Path& file) {
    const auto bytes = FileRead(file);
    if (!bytes) return Outcome::NotRun;
    const js::Script script =
        js::Compile({.text = DecodeFile(*bytes), .file = file.filename().native()}, js::Scope::Root);
    if (!script) return Outcome::NotRun;
    return js::Run(script) ? Outcome::Succeeded : Outcome::Failed;
}

std::unordered_set<std::u16string> RootNames() {
    const js::Value root = js::RootObject();
    std::unordered_set<std::u16string> names;
    for (const js::Value& name : root.get("Object").get("getOwnPropertyNames").Invoke({}, {root}).elements()) {
        names.insert(name.utf16());
    }
    return names;
}

void JSLoadUserScripts(const ScriptListing& folder) {
    const Path globals = folder.GlobalsFile();
    auto files = folder.files();
    if (std::ranges::find(files, globals) == files.end()) files.push_back(globals);
    for (const Path& file : files) {
        if (IsStringsFile(file) || IsNamed(file, kLibraryFile) || IsNamed(file, kConfigFile)) continue;
        const Outcome outcome = RunFile(file);
        if (file == globals) gGlobalsLoaded = outcome == Outcome::Succeeded;
    }
}

/// Runs the plug-in's own files, the strings and the library, in the realm in which code now works. Answers the names
/// of the plug-in's own then, which documents call and cannot change for one another.
std::unordered_set<std::u16string> RunShippedScripts(const ScriptListing& folder) {
    Path strings = folder.Find(StrFormat("ZVStr%s.js", {ViewGetLanguage()}));
    if (!FileExists(strings)) strings = folder.Find(kEnglishStrings);
    if (RunFile(strings) != Outcome::Failed) RunFile(folder.Find(kLibraryFile));
    return RootNames();
}

}  // namespace

void JSScriptFilesReset() {
    gAppScriptsPending = true;
    gGlobalsLoaded = false;
}

void JSLoadAppScripts() {
    if (!js::EngineIsStarted() || !std::exchange(gAppScriptsPending, false)) return;
    const js::RealmScope local{""};
    const auto loading = JSLoadingScripts();
    const ScriptListing folder;
    const auto shipped = RunShippedScripts(folder);
    // The user's files may still define those names anew; what they add besides, their state among it, stays theirs.
    JSLoadUserScripts(folder);
    js::SealHostMembers(shipped);
}

void JSLoadShippedScripts() {
    const auto loading = JSLoadingScripts();
    js::SealHostMembers(RunShippedScripts(ScriptListing{}));
}

void JSLoadConfig() {
    if (!js::EngineIsStarted()) return;
    const js::RealmScope local{""};
    RunFile(ScriptListing{}.Find(kConfigFile));
}

std::optional<Path> JSPersistentFile() {
    Path file = ScriptListing{}.GlobalsFile();
    if (!gGlobalsLoaded && FileExists(file)) return std::nullopt;
    return file;
}

bool JSScriptsLoading() { return gLoading; }
ScopedValue<bool> JSLoadingScripts() { return {gLoading, true}; }

}  // namespace folivo::forms
