// The script layer as a whole: its start, its end and its main switch.
#pragma once

#include <memory>
#include <string>

#include "plugin/speech/upcalls.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

namespace js {
class RealmScope;
}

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

/// While it lives, what runs works in the realm of the local documents and the script files (the empty origin), or in
/// that of an origin on the network. The realm of an origin gets at its first use objects of its own (`app`, `global`,
/// `util` and the others) and the plug-in's own script files; the user's script files are the local documents' alone.
class [[nodiscard]] ScriptRealm {
public:
    explicit ScriptRealm(const std::string& origin);
    ScriptRealm(const ScriptRealm&) = delete;
    ScriptRealm& operator=(const ScriptRealm&) = delete;
    ~ScriptRealm();

private:
    std::unique_ptr<js::RealmScope> scope_;
};

/// Moves the document's scripts into the realm of its origin where that is no longer the realm that they run in, as
/// when pages from the network were spawned into a document of the user's: its document-level scripts run again there.
void DocJSFollowOrigin(ModelDoc doc);

/// The engine's context and root object, for other plug-ins. Starts a bare engine when there is none.
bool JSGetContext(void** context, void** root);
/// Answers whether an event is current.
bool JSGetScriptContext(ScriptContextRecord* record);

}  // namespace folivo::forms
