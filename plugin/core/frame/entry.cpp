// What the host meets first: PlugInMain and the handshake.
#include <algorithm>

#include "plugin/core/base/plug_in.h"
#include "plugin/core/frame/life_cycle.h"
#include "sdk/viewer.h"
#include "sdk/windows.h"

namespace folivo::forms {
namespace {

constexpr uint32_t kLowestTableVersion = 0x40000;

/// Takes the highest version that the host grants.
template <class TableType>
bool RequestHostTable() {
    for (uint32_t version = TableType::kVersion; version >= kLowestTableVersion; --version) {
        if (TableRequest<TableType>(version)) return true;
    }
    return false;
}

bool PlugInHandshake(uint32_t version, HandshakeRecord* record) {
    if (version != kHandshakeVersion) return false;
    record->name = CoreAtomFromString("Forms");
    record->exportTables = Callback(PlugInExportTables);
    record->importAndRegister = Callback(PlugInImportAndRegister);
    record->init = Callback(PlugInInit);
    record->unload = Callback(PlugInUnload);
    return true;
}

bool PlugInSetup(uint32_t version, SetupRecord* record) {
    if (version != kHandshakeVersion || record->version != kHandshakeVersion) return false;
    gExtensionId = record->extension;
    CoreTable::entries = record->core;
    const bool granted = RequestHostTable<SupportTable>() && RequestHostTable<ObjectTable>() &&
                         RequestHostTable<DocModelTable>() && RequestHostTable<ViewerTable>() &&
                         RequestHostTable<WindowsTable>();
    if (granted) record->handshake = Callback(PlugInHandshake);
    return granted;
}

}  // namespace

extern "C" bool PlugInMain(uint32_t hostVersion, uint32_t* version, SetupProc* setup, const AppData* app) {
    gAppData = *app;
    *version = std::min(hostVersion, kHandshakeVersion);
    *setup = PlugInSetup;
    return true;
}

}  // namespace folivo::forms
