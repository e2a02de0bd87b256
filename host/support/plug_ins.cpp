/*
 * Finds plug-in libraries, loads them and takes them through handshake, export, import and
 * initialisation. A failure is kept as text in the plug-in's entry, and that text being non-empty
 * is what bars it from later steps and from the list of loaded ones. The core calls at the end
 * reach the running PlugIns object through a global and list extensions from it.
 */
#include "host/support/plug_ins.h"

#include <dlfcn.h>

#include <algorithm>

#include "host/support/support.h"

namespace folivo::host {
namespace {

// Set before the first handshake, so that a plug-in can already enumerate extensions while others
// load, and cleared after the last unload callback.
const PlugIns* gRunning = nullptr;

std::vector<std::pair<ExtensionId, Atom>> LoadedPlugIns() {
    if (!gRunning) return {};
    return gRunning->Loaded();
}

PlugInMainProc LoadLibrary(const std::string& file) {
    // RTLD_NOW makes an unresolved symbol fail here rather than in a later call, and RTLD_LOCAL
    // keeps one plug-in's symbols from resolving another's.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<PlugInMainProc>(dlsym(library, kPlugInMainName)) : nullptr;
}

}  // namespace

std::vector<PlugInSource> PlugInsInFolder(const std::filesystem::path& folder) {
    std::vector<PlugInSource> sources;
    std::error_code missing;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator{folder, missing}) {
        if (entry.path().extension() == ".so") sources.push_back({entry.path()});
    }
    // A directory comes in no particular order; sorting fixes the load order, and with it the ids.
    std::ranges::sort(sources, {}, &PlugInSource::file);
    return sources;
}

PlugIns::PlugIns(const std::vector<PlugInSource>& sources, uint64_t mainWindow) {
    gRunning = this;
    for (const PlugInSource& source : sources) {
        // Ids start at 1, as size() is read before the element goes in. A deque leaves its
        // elements in place as it grows, so the pointers to file and module that the plug-in gets
        // stay good.
        PlugIn& plugIn = plugIns_.emplace_back(PlugIn{.id = ExtensionId{plugIns_.size() + 1}, .file = source.file});
        plugIn.module.fileName = plugIn.file.c_str();
        if (const PlugInMainProc main = source.main ? source.main : LoadLibrary(plugIn.file)) {
            ShakeHands(plugIn, main, mainWindow);
        } else {
            plugIn.failure = dlerror();
        }
    }
    // All exports come before the first import, so a plug-in can import from one that stands later
    // in the list.
    RunStep(&HandshakeRecord::exportTables, "export");
    RunStep(&HandshakeRecord::importAndRegister, "import");
    RunStep(&HandshakeRecord::init, "initialisation");
}

PlugIns::~PlugIns() {
    for (auto plugIn = plugIns_.rbegin(); plugIn != plugIns_.rend(); ++plugIn) {
        // A plug-in that failed is unloaded too, if its handshake got as far as setting the
        // callback.
        if (plugIn->record.unload) BestEffort(plugIn->record.unload);
    }
    gRunning = nullptr;
}

std::vector<std::pair<ExtensionId, Atom>> PlugIns::Loaded() const {
    std::vector<std::pair<ExtensionId, Atom>> loaded;
    for (const PlugIn& plugIn : plugIns_) {
        if (plugIn.failure.empty()) loaded.emplace_back(plugIn.id, plugIn.record.name);
    }
    return loaded;
}

std::vector<std::string> PlugIns::Failures() const {
    std::vector<std::string> lines;
    for (const PlugIn& plugIn : plugIns_) {
        if (!plugIn.failure.empty()) lines.push_back(plugIn.file + ": " + plugIn.failure);
    }
    return lines;
}

void PlugIns::ShakeHands(PlugIn& plugIn, PlugInMainProc main, uint64_t mainWindow) {
    const AppData app{mainWindow, &plugIn.module};
    uint32_t version = 0;
    SetupProc setup = nullptr;
    SetupRecord record{.extension = plugIn.id, .core = CoreTable::entries};
    const bool agreed = TryOr(false, [&] {
        // The order matters: main supplies the version and setup, setup supplies the handshake,
        // and that fills in the plug-in's own record.
        return main(kHandshakeVersion, &version, &setup, &app) && setup(version, &record) &&
               record.handshake(version, &plugIn.record);
    });
    if (!agreed) plugIn.failure = "The plug-in refused the handshake.";
}

void PlugIns::RunStep(LifeCycleProc HandshakeRecord::*step, std::string_view name) {
    for (PlugIn& plugIn : plugIns_) {
        const LifeCycleProc run = plugIn.record.*step;
        // A step for which the plug-in set no callback counts as passed.
        if (!plugIn.failure.empty() || !run || TryOr(false, run)) continue;
        plugIn.failure = "The plug-in's " + std::string{name} + " failed.";
    }
}

ExtensionId CoreExtensionEnum(ExtensionEnumProc visit, void* client) {
    for (const auto& [id, name] : LoadedPlugIns()) {
        // The walk goes over a copy of the list. A visitor that returns false ends it and its
        // extension is the result; null means that all were visited.
        if (!visit(id, client)) return id;
    }
    return nullptr;
}

Atom CoreExtensionGetName(ExtensionId extension) {
    for (const auto& [id, name] : LoadedPlugIns()) {
        if (id == extension) return name;
    }
    Raise(kErrBadArgument);
}

}  // namespace folivo::host
