/*
 * Starts and stops the script engine, fills each realm with its objects and decides how errors are
 * shown and how long a script may run. Initialization starts the engine first and then registers
 * listeners, field events, menu items and the action handler. The error report and the time check
 * are callbacks that the engine calls while a script runs, and they read the current event to
 * learn which field is concerned. Two flags are shared throughout: whether scripts are on, and
 * whether the engine is being stopped.
 */
#include "plugin/script/layer.h"

#include "platform/ui/desktop.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_node.h"
#include "plugin/script/context/console.h"
#include "plugin/script/context/script_files.h"
#include "plugin/script/engine/native.h"
#include "plugin/script/engine/runtime.h"
#include "plugin/script/events/event_record.h"
#include "plugin/script/events/field_events.h"
#include "plugin/script/events/js_action.h"
#include "plugin/script/events/script_menu.h"
#include "plugin/script/objects/objects.h"
#include "plugin/speech/driver/driver.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

constexpr StringId kMsgErrorInField = IDS_JAVASCRIPT_ERROR_SCRIPT_FIELD;
constexpr StringId kMsgErrorInFile = IDS_JAVASCRIPT_ERROR_FILE_LINE;
constexpr StringId kMsgError = IDS_JAVASCRIPT_ERROR_LINE;
constexpr StringId kMsgContinueLoading = IDS_ARE_MIDDLE_LOADING_PLUGIN;

// Run in this order for each new realm, not just once for the program.
constexpr void (*kDefiners[])() = {AppDefine,  GlobalDefine, ConsoleDefine, EventDefine,
                                   UtilDefine, SearchDefine, TTSDefine};

/// Where nobody can press Escape, at the end and without a window, a script may hold the program for this long.
constexpr std::chrono::seconds kUnattendedPatience{5};

bool gEnabled = true;
// True only inside JSEngineStop, where it makes ScriptMayContinue use the fixed time limit.
bool gStopping = false;

std::string_view ScriptKindOf(const EventRecord& event) {
    // A choice field without the combo flag is a list box. Its K script runs when the selection
    // changes, so the usual name for that trigger would mislead there.
    const bool choosesOnly =
        FieldNodeGetType(event.target) == key::Ch && !FieldNodeGetFieldFlags(event.target).has(FieldFlag::Combo);
    return event.trigger == key::K && choosesOnly ? "Change Selection" : ScriptKindName(event.trigger);
}

/// In UTF-8.
std::string Describe(const js::ScriptError& error) {
    // A file takes precedence over the current event, as the line number then counts within that
    // file. Next comes the field, if the event has one, and last the line alone.
    if (!error.file.empty()) {
        return StrFormat(StringLoadUtf8(kMsgErrorInFile), {error.file, error.line, error.message});
    }
    const EventRecord* event = EventCurrent();
    if (!event || !event->target) return StrFormat(StringLoadUtf8(kMsgError), {error.line, error.message});
    const std::string field = PdfTextToUtf8(FieldNodeGetName(event->target));
    return StrFormat(StringLoadUtf8(kMsgErrorInField),
                     {HostToUtf8(ScriptKindOf(*event)), field, error.line, error.message});
}

void ShowError(const js::ScriptError& error) {
    ConsoleOpen();
    ConsoleAppendUtf8(Describe(error));
}

/// An earlier press has been handled as an ordinary key, so only one made while the thread is held is seen here.
bool ScriptMayContinue() {
    // Escape ends the script at once, except while script files are loading: then the user is
    // asked, and Yes lets it go on.
    if (ui::EscapePressed()) {
        return JSScriptsLoading() &&
               MsgBoxId(ui::Icon::Question, ui::Buttons::YesNo, kMsgContinueLoading) == ui::Answer::Yes;
    }
    // While the engine stops, a script held for 4999 ms goes on and one held for 5000 ms ends.
    const std::chrono::milliseconds held = js::RunTime();
    // Where nobody is there to ask, the stand-in says how long a script may run.
    if (gStopping) return held < kUnattendedPatience;
    const EventRecord* event = EventCurrent();
    return !ui::StandInStopsScript(held, event && event->trigger == key::F);
}

bool JSEngineStart() {
    // An engine that already runs is left as it is, with the main switch untouched. Only a fresh
    // start turns scripts on again.
    if (js::EngineIsStarted()) return true;
    gEnabled = true;
    return js::StartEngine({.report = ShowError, .mayContinue = ScriptMayContinue});
}

/// In the realm in which code now works.
void DefineObjects() {
    js::Attempt([] {
        for (const auto define : kDefiners) define();
        return js::Value{};
    });
}

void JSObjectsInit() {
    if (!JSEngineStart()) return;
    JSScriptFilesReset();
    DefineObjects();
}

}  // namespace

bool JSLayerInit() {
    // A failure here does not end the initialization: the listeners and menu items are registered
    // all the same.
    BestEffort(JSObjectsInit);
    Listen(notification::AppWillQuit, [](void*) { JSEngineStop(); });
    Listen(notification::AppDidStart, [](void*) {
        // Only "config.js" may hide menu items and toolbar buttons.
        const ScopeExit done{[] {
            // Runs when the listener is left, even by an exception, so a failing "config.js"
            // cannot keep these methods available to later scripts.
            if (js::EngineIsStarted()) AppRemoveConfigMethods();
        }};
        JSLoadConfig();
    });
    FieldEventsRegister();
    JSMenuRegister();
    JSActionRegister();
    return true;
}

void JSEngineStop() {
    // Set before the steps below, since scripts may still run during them and must not hold up the
    // end of the program.
    gStopping = true;
    const ScopeExit stopped{[] { gStopping = false; }};
    BestEffort(SpeechTerm);
    // Comes before the engine ends, while the script values still exist.
    BestEffort(GlobalWritePersistent);
    js::StopEngine();
}

ScriptRealm::ScriptRealm(const std::string& origin) : scope_(std::make_unique<js::RealmScope>(origin)) {
    // The scope is entered first, because the objects are defined in whichever realm is current. A
    // realm that was used before keeps its objects, and nothing is loaded twice.
    if (!scope_->isNew()) return;
    DefineObjects();
    JSLoadShippedScripts();
}

// Defined here because the header only declares RealmScope, and unique_ptr needs the complete type
// to delete it.
ScriptRealm::~ScriptRealm() = default;

bool JSIsEnabled() { return gEnabled; }
void JSSetEnabled(bool enabled) { gEnabled = enabled; }

bool JSGetContext(void** context, void** root) {
    // Either pointer may be null when the caller does not want that value. When the start fails,
    // the ones given are set to null.
    const bool started = JSEngineStart();
    if (context) *context = started ? js::RawContext() : nullptr;
    if (root) *root = started ? js::RawObject(js::RootObject()) : nullptr;
    return started;
}

bool JSGetScriptContext(ScriptContextRecord* record) {
    // The size that the caller filled in survives the reset below; the other members start out
    // cleared and stay so when no event has a view.
    if (!record) Raise(kErrBadArgument);
    *record = {.size = record->size};
    JSGetContext(&record->context, &record->root);
    if (const ViewDoc window = EventCurrentView()) {
        record->view = window;
        record->doc = ViewDocGetModelDoc(window);
        record->docObject = js::RawObject(DocJSContextGet(record->doc).docObject);
    }
    return EventCurrent() != nullptr;
}

std::string JSGetGlobalString(std::string_view name) {
    return TryOr("", [&] {
        JSLoadAppScripts();
        // Looks in the realm of the local documents, whichever realm the caller works in.
        const js::RealmScope local{""};
        std::string text;
        js::Attempt([&] {
            js::Value value = js::RootObject().get(name);
            // An undefined global leaves the text empty, so callers cannot tell it from an empty
            // string.
            if (!value.isUndefined()) text = value.text();
            return value;
        });
        return text;
    });
}

}  // namespace folivo::forms
