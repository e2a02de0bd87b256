// How a plug-in is loaded. The host calls PlugInMain, the setup procedure and the handshake callback, then
// export, import and init while it starts, and unload when it quits.
#pragma once

#include "sdk/core.h"

namespace folivo {

inline constexpr uint32_t kHandshakeVersion = 0x20000;

/// A loaded library. It lives until the process ends.
struct ModuleInstance {
    /// The library's file, in native bytes; empty when the host does not know it.
    const char* fileName = "";
};

struct AppData {
    /// The host's main window: the word of a platform window handle, 0 when there is none.
    uint64_t mainWindow = 0;
    const ModuleInstance* module = nullptr;
};

/// Answers false to stop the load.
using LifeCycleProc = bool (*)();

/// Filled by the plug-in, all but `reserved`.
struct HandshakeRecord {
    uint16_t reserved[3] = {};
    Atom name;
    LifeCycleProc exportTables = nullptr;
    LifeCycleProc importAndRegister = nullptr;
    LifeCycleProc init = nullptr;
    LifeCycleProc unload = nullptr;
};
using HandshakeProc = bool (*)(uint32_t version, HandshakeRecord* record);

/// Filled by the host, all but `handshake`.
struct SetupRecord {
    uint32_t version = kHandshakeVersion;
    ExtensionId extension;
    Table core = nullptr;
    HandshakeProc handshake = nullptr;
};
using SetupProc = bool (*)(uint32_t version, SetupRecord* record);

/// The one function that a plug-in exports, with C linkage, under the name kPlugInMainName.
using PlugInMainProc = bool (*)(uint32_t hostVersion, uint32_t* version, SetupProc* setup, const AppData* app);
inline constexpr const char* kPlugInMainName = "PlugInMain";

}  // namespace folivo
