#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plugin/fields/editor/text_edit.h"

namespace folivo::forms {

/// What Undo and Redo of an editor move between: its text and selection before each change that the user made. A run
/// of typing, or of deleting one character after another, is one step, as in the editors of the desktop.
class EditHistory {
public:
    struct State {
        std::string text;
        ByteRange selection;
    };
    enum class Kind { Typing, Removing, Other };

    /// Before `change` is made to the text as it is `now`; `caret` is where the change leaves the caret.
    void Record(State now, ByteRange changed, Kind kind, int32_t caret);
    /// What the text was set to by the program is no step of the user's, and nothing before it can come back.
    void Clear();

    /// The state that Undo, or Redo, would go to.
    const State* Next(bool back) const;
    /// That state has been reached from `now`, which the other way then goes back to.
    void Moved(bool back, State now);

private:
    std::vector<State> undo_, redo_;
    Kind last_ = Kind::Other;
    int32_t caret_ = -1;
};

}  // namespace folivo::forms
