// Running a document's scripts. `this` is the document, and errors go to the console.
#pragma once

#include <optional>
#include <string>

#include "plugin/script/engine/runtime.h"
#include "plugin/script/events/event_record.h"

namespace folivo::forms {

/// Runs a script for the event, which holds its answers afterwards. False when it did not compile, threw or was
/// stopped. Runs nothing, and answers true, while scripts are off.
bool JSRunEventScript(ModelDoc doc, const TextStr& script, EventRecord& event);

/// Null after a syntax error. Lines count from 0.
js::Script JSCompileDocScript(const TextStr& script);
/// As JSRunEventScript. False for a document without a window.
bool JSExecEventScript(ModelDoc doc, const js::Script& script, EventRecord& event);

/// Runs the script for an event of its own, and answers `event.value`. Nothing when the run failed or the script
/// refused. Never raises.
std::optional<TextStr> JSRunScriptGetResult(ModelDoc doc, const TextStr& script);

/// The text as the engine gets it. Where it does not compile because a Windows path ends in a backslash right before
/// a string's closing quote, that backslash is made to stand for itself.
std::u16string JSScriptTextPrepare(const TextStr& script);

}  // namespace folivo::forms
