// The event on whose behalf a script runs, which the script sees as `event`.
#pragma once

#include <string_view>

#include "plugin/fields/upcalls.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

// ViewEventSet and ViewEventClear are declared in plugin/fields/upcalls.h, for the fields.

/// How editing ended.
enum class CommitKey : int8_t { None, Other, Enter, Tab };

struct ModifierKeysDown {
    bool shift = false;
    /// The Control key.
    bool modifier = false;

    static ModifierKeysDown Now();
};

struct EventRecord {
    Atom trigger;
    /// Null for an event of the document.
    FieldNode target;
    /// A script clears it to refuse.
    bool rc = true;
    /// Texts of the caller's that the script may change; null where the event has none.
    TextStr* value = nullptr;
    TextStr* change = nullptr;
    /// The range that a keystroke's change replaces.
    int32_t selStart = 0, selEnd = 0;
    /// Set by the run.
    ViewDoc view;
    ModifierKeysDown keys;
    bool willCommit = false;
    CommitKey commitKey = CommitKey::None;
};

/// The event of the innermost running script; null without one.
EventRecord* EventCurrent();
/// The current event's window; null without one that is still open.
ViewDoc EventCurrentView();

/// Makes an event the current one for as long as it lives.
class [[nodiscard]] EventScope {
public:
    explicit EventScope(EventRecord& event);

private:
    ScopedValue<EventRecord*> current_;
};

EventRecord ViewEventGet();

/// A trigger as `event.name` gives it, and as error messages name its script. Empty for an unknown one.
std::string_view EventName(Atom trigger);
std::string_view ScriptKindName(Atom trigger);

}  // namespace folivo::forms
