#include "plugin/fields/editor/edit_history.h"

namespace folivo::forms {

void EditHistory::Record(State now, ByteRange changed, Kind kind, int32_t caret) {
    // A run goes on where the one before left the caret: typing at the caret, deleting next to it.
    const bool goesOn = kind == last_ && kind != Kind::Other &&
                        (kind == Kind::Typing ? changed.empty() && changed.start == caret_
                                              : changed.end == caret_ || changed.start == caret_);
    if (!goesOn) undo_.push_back(std::move(now));
    redo_.clear();
    last_ = kind;
    caret_ = caret;
}

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
    last_ = Kind::Other;
}

const EditHistory::State* EditHistory::Next(bool back) const {
    const std::vector<State>& states = back ? undo_ : redo_;
    return states.empty() ? nullptr : &states.back();
}

void EditHistory::Moved(bool back, State now) {
    std::vector<State>& from = back ? undo_ : redo_;
    std::vector<State>& to = back ? redo_ : undo_;
    from.pop_back();
    to.push_back(std::move(now));
    last_ = Kind::Other;
}

}  // namespace folivo::forms
