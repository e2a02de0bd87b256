// `event`: the record of the innermost running script.
#include "plugin/core/base/atoms.h"
#include "plugin/script/events/event_record.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/objects.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using js::Value;

const EventRecord& Event() {
    // Getters can read this record without a null test when no script's event is current. It is
    // constant, so setters must go through EventCurrent or a pointer that they have tested.
    static constexpr EventRecord kNoEvent{.rc = false};
    return EventCurrent() ? *EventCurrent() : kNoEvent;
}

/// Null unless the current event is a keystroke.
EventRecord* Keystroke() {
    EventRecord* const current = EventCurrent();
    return current && current->trigger == key::K ? current : nullptr;
}

Value GetTarget() {
    // An event without a field has the document of the current view as its target, and null when
    // there is no view either.
    if (Event().target) return FieldNewObject(Event().target);
    const ViewDoc window = EventCurrentView();
    return window ? DocObjectInRealm(ViewDocGetModelDoc(window)) : nullptr;
}

void SetRc(const Value& value) {
    // With no current event the assignment is dropped.
    if (EventCurrent()) EventCurrent()->rc = value.boolean();
}

template <TextStr* EventRecord::*kText>
Value GetText() {
    // The record holds pointers to texts that live elsewhere, null where the event has none. Such
    // a text reads as an empty string.
    const TextStr* const text = Event().*kText;
    return text ? Value{*text} : Value{""};
}

void SetValue(const Value& value) {
    TextStr* const target = Event().value;
    // Writing a value to an event that has none fails, whereas SetChange ignores such a write. The
    // assignment goes through the pointer, so the holder of the text sees the result.
    js::Require(target);
    *target = PdfTextOf(value);
}

void SetChange(const Value& value) {
    if (EventRecord* const keystroke = Keystroke(); keystroke && keystroke->change)
        *keystroke->change = PdfTextOf(value);
}

template <int32_t EventRecord::*kEdge>
js::Property SelectionEdge(const char* name) {
    // The edges have a meaning only beside a change text, so without one both read as -1.
    return {name, [] { return Event().change ? Event().*kEdge : -1; },
            [](const Value& value) {
                // Outside a keystroke the write is ignored. Within one, a value that is not an
                // integer sets the edge to 0.
                if (EventRecord* const keystroke = Keystroke()) keystroke->*kEdge = value.tryInteger().value_or(0);
            }};
}

const js::Property kProperties[] = {
    {"rc", [] { return Event().rc; }, SetRc},
    {"target", GetTarget},
    {"value", GetText<&EventRecord::value>, SetValue},
    SelectionEdge<&EventRecord::selStart>("selStart"),
    SelectionEdge<&EventRecord::selEnd>("selEnd"),
    {"change", GetText<&EventRecord::change>, SetChange},
    {"shift", [] { return Event().keys.shift; }},
    {"modifier", [] { return Event().keys.modifier; }},
    {"willCommit", [] { return Event().willCommit; }},
    {"commitKey", [] { return static_cast<int32_t>(Event().commitKey); }},
    {"name", [] { return EventName(Event().trigger); }},
};

const js::Class kEventClass{.name = "Event", .properties = kProperties, .reportsRaises = true};

}  // namespace

// One object is enough for nested events, because its accessors look up the current record at each
// access and keep nothing themselves.
void EventDefine() { js::DefineOnRoot("event", js::NewSingleObject(kEventClass), js::Enumerable::Yes); }

ViewDoc RequireEventView() {
    const ViewDoc window = EventCurrentView();
    js::Require(static_cast<bool>(window));
    return window;
}

}  // namespace folivo::forms
