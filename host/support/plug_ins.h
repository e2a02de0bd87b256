// Loading plug-ins and taking them through their life.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/handshake.h"

namespace folivo::host {

struct PlugInSource {
    std::filesystem::path file;
    /// For a plug-in that is linked in. Otherwise the file is loaded.
    PlugInMainProc main = nullptr;
};

/// The "*.so" files of a folder and of its subfolders, in order of name.
std::vector<PlugInSource> PlugInsInFolder(const std::filesystem::path& folder);

class PlugIns {
public:
    /// Shakes hands with all of them, then lets all export, all import and all initialise. One that fails a step
    /// takes no further step but its unload.
    PlugIns(const std::vector<PlugInSource>& sources, uint64_t mainWindow);
    PlugIns(const PlugIns&) = delete;
    PlugIns& operator=(const PlugIns&) = delete;
    /// Calls the unload callbacks, last first. The libraries stay mapped until the process ends.
    ~PlugIns();

    /// A line for each plug-in that did not load: its file and the reason.
    std::vector<std::string> Failures() const;

    /// Those that have not failed, with their names.
    std::vector<std::pair<ExtensionId, Atom>> Loaded() const;

private:
    struct PlugIn {
        ExtensionId id;
        std::string file;
        ModuleInstance module;
        HandshakeRecord record;
        std::string failure;
    };

    static void ShakeHands(PlugIn& plugIn, PlugInMainProc main, uint64_t mainWindow);
    void RunStep(LifeCycleProc HandshakeRecord::*step, std::string_view name);

    std::deque<PlugIn> plugIns_;
};

}  // namespace folivo::host
