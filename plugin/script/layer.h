// The script layer as a whole: its start, its end and its main switch.
#pragma once

#include <string>

#include "plugin/speech/upcalls.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

// JSGetGlobalString is declared in plugin/speech/upcalls.h, for speech.

/// Starts the engine and its objects, and registers the listeners, the menu items and the action handler.
bool JSLayerInit();
/// Stops speech, writes the persistent globals and ends the engine. Happens by itself when the host quits.
void JSEngineStop();

/// While scripts are off no trigger runs its script.
bool JSIsEnabled();
void JSSetEnabled(bool enabled);

/// Scripts are off for as long as it lives.
class [[nodiscard]] ScriptPause {
public:
    ScriptPause() { JSSetEnabled(false); }
    ScriptPause(const ScriptPause&) = delete;
    ScriptPause& operator=(const ScriptPause&) = delete;
    ~ScriptPause() { JSSetEnabled(wasEnabled_); }

private:
    bool wasEnabled_ = JSIsEnabled();
};

/// The engine's context and root object, for other plug-ins. Starts a bare engine when there is none.
bool JSGetContext(void** context, void** root);
/// Answers whether an event is current.
bool JSGetScriptContext(ScriptContextRecord* record);

}  // namespace folivo::forms
