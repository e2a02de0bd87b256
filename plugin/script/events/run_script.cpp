/*
 * Prepares script text, compiles it and runs it with the document as `this` and an event record as
 * the current event. Scripts arrive either as text, compiled for the run, or compiled beforehand;
 * both ways meet in one helper that sets up the event. The caller's record carries the input in
 * and the answers out, so it must outlive the run.
 */
#include "plugin/script/events/run_script.h"

#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/script/context/doc_context.h"
#include "plugin/script/layer.h"

namespace folivo::forms {
namespace {

/// By double quotes alone: it knows no comments and no other quotes.
bool HasLineBreakInString(std::u16string_view text) {
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == u'"') inString = !inString;
        if (!inString) continue;
        if (text[at] == u'\r' || text[at] == u'\n') return true;
        // Skips the escaped character, so that \" does not end the string. In "C:\" the last quote
        // is skipped too, the string seems to run on, and the next line break is reported.
        if (text[at] == u'\\') ++at;
    }
    return false;
}

/// `compile` runs with the event current, so that a syntax error names the field.
template <class Compile>
bool RunForEvent(const DocJSContext& record, EventRecord& event, Compile compile) {
    const js::Value self = record.docObject;
    if (self.isUndefined()) return false;
    // Set before the run, so a script that says nothing about it accepts.
    event.rc = true;
    event.view = record.view;
    const EventScope current{event};
    return js::Run(compile(), self).has_value();
}

}  // namespace

std::u16string JSScriptTextPrepare(const TextStr& script) {
    std::u16string text = TextStrToUtf16(script);
    // Both signs are needed before the text is touched. The scan for quotes can be misled by a
    // comment, and the compile test keeps a script that works from being altered.
    if (!HasLineBreakInString(text) || !js::FindSyntaxError({text})) return text;

    // A Japanese author saw a yen sign there.
    const std::u16string_view literal = AppLanguageIsJapanese() ? u"\uFFE5" : u"\\\\";
    // Repairs from left to right and stops as soon as no string spans a line, which leaves later
    // escaped quotes as they are. In "C:\" the backslash at 3 becomes two, and the search goes on
    // at 3 + 2 + 1 = 6, behind the closing quote.
    for (size_t at = 0; HasLineBreakInString(text) && (at = text.find(u"\\\"", at)) != text.npos;) {
        text.replace(at, 1, literal);
        at += literal.size() + 1;
    }
    return text;
}

bool JSRunEventScript(ModelDoc doc, const TextStr& script, EventRecord& event) {
    if (!ModelDocIsValid(doc)) return false;
    const DocJSContext& record = DocJSContextGet(doc);
    if (!JSIsEnabled() || script.empty()) return true;
    return RunForEvent(record, event,
                       [&] { return js::Compile({JSScriptTextPrepare(script)}, js::Scope::ObjectEachRun); });
}

js::Script JSCompileDocScript(const TextStr& script) {
    // Does not start the engine; without one the answer is null, as after a syntax error.
    if (!js::EngineIsStarted()) return nullptr;
    return js::Compile({.text = JSScriptTextPrepare(script), .firstLine = 0}, js::Scope::ObjectEachRun);
}

bool JSExecEventScript(ModelDoc doc, const js::Script& script, EventRecord& event) {
    const DocJSContext& record = DocJSContextGet(doc);
    if (!JSIsEnabled()) return true;
    return record.view && RunForEvent(record, event, [&] { return script; });
}

std::optional<TextStr> JSRunScriptGetResult(ModelDoc doc, const TextStr& script) {
    TextStr value;
    // The record points at the local above, which is where the script's answer lands.
    EventRecord event{.value = &value};
    const bool ran = TryOr(false, [&] { return JSRunEventScript(doc, script, event); });
    if (!ran || !event.rc) return std::nullopt;
    return value;
}

}  // namespace folivo::forms
