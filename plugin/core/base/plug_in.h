// What the plug-in keeps for its whole life. The sibling tables are in their own types: ToolsTable::IsPresent().
#pragma once

#include "sdk/handshake.h"

namespace folivo::forms {

/// As PlugInMain was given it.
inline AppData gAppData;

/// The plug-in's own file; empty when the host did not name it.
inline std::string_view PlugInFileName() { return gAppData.module ? gAppData.module->fileName : ""; }

struct PlugInState {
    /// Set while a widget is redrawn for the mouse: buttons then show their down or rollover appearance.
    bool pressedOrRollover = false;
};

/// From the host's memory. Null before init and after unload.
inline PlugInState* gPlugInState = nullptr;

}  // namespace folivo::forms
