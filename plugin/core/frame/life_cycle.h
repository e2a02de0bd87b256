// The four callbacks through which the host starts and ends the plug-in, in the order of their calls.
#pragma once

namespace folivo::forms {

/// Publishes "Forms" and "TTS", and makes the broadcast lists.
bool PlugInExportTables();
/// Asks for the tables of the sibling plug-ins. A missing one only switches off what uses it.
bool PlugInImportAndRegister();
/// Brings every folder up. Nothing is undone after a failure.
bool PlugInInit();
bool PlugInUnload();

/// Adds the About and Help items, and the Tools submenu into which the other folders put theirs.
void MenusInit();

}  // namespace folivo::forms
