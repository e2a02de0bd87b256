#include "plugin/script/events/event_record.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

struct TriggerNames {
    const Atom& trigger;
    std::string_view event, scriptKind;
};

constexpr TriggerNames kTriggerNames[] = {
    {key::K, "Keystroke", "Validate Keystroke"},
    {key::F, "Format", "Format Field"},
    {key::C, "Calculate", "Compute Field"},
    {key::V, "Validate", "Validate Field"},
    {key::D, "Mouse Down", "Mouse Down"},
    {key::U, "Mouse Up", "Mouse Up"},
    {key::E, "Mouse Enter", "Mouse Enter"},
    {key::X, "Mouse Exit", "Mouse Exit"},
    {key::Fo, "Focus", "On Focus"},
    {key::Bl, "Blur", "On Blur"},
};

TriggerNames NamesOf(Atom trigger) {
    const auto* row = std::ranges::find_if(kTriggerNames, [&](const auto& names) { return names.trigger == trigger; });
    return row != std::end(kTriggerNames) ? *row : TriggerNames{kNoAtom};
}

/// The top of the stack of events. The scopes hold the rest.
EventRecord* gCurrentEvent = nullptr;
EventRecord gViewEvent;

}  // namespace

ModifierKeysDown ModifierKeysDown::Now() {
    const Modifiers keys = ViewGetModifierKeys();
    return {.shift = keys.has(Modifier::Shift), .modifier = keys.has(Modifier::Control)};
}

EventRecord* EventCurrent() { return gCurrentEvent; }

ViewDoc EventCurrentView() {
    return gCurrentEvent && ViewDocIsValid(gCurrentEvent->view) ? gCurrentEvent->view : nullptr;
}

EventScope::EventScope(EventRecord& event) : current_(gCurrentEvent, &event) {}

void ViewEventSet(ViewDoc window, FieldNode node, Atom trigger) {
    if (window) gViewEvent = {.trigger = trigger, .target = node, .view = window, .keys = ModifierKeysDown::Now()};
}

EventRecord ViewEventGet() { return gViewEvent; }
void ViewEventClear() { gViewEvent = {}; }

std::string_view EventName(Atom trigger) { return NamesOf(trigger).event; }
std::string_view ScriptKindName(Atom trigger) { return NamesOf(trigger).scriptKind; }

}  // namespace folivo::forms
