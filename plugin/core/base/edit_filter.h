// Lets the owner of an edit control or list look at its input first.
#pragma once

#include "platform/ui/window.h"

namespace folivo::forms {

struct FilteredKey {
    /// The character, or for a navigation key its ui::Key.
    char32_t code = 0;
    /// An arrow, Home, End, a page key or Delete.
    bool navigation = false;
    /// The Enter key of the numeric keypad.
    bool keypad = false;
    ui::Modifiers modifiers;

    bool is(ui::Key key) const { return navigation && code == static_cast<char32_t>(key); }
    bool is(char character) const { return !navigation && code == static_cast<char32_t>(character); }
    std::string utf8() const;
};

/// Each is optional.
struct EditFilter {
    /// Answers whether the control gets the key, whose code it may change.
    std::function<bool(ui::Window control, FilteredKey& key)> key;
    /// Answers whether the control may paste this UTF-8 text.
    std::function<bool(ui::Window control, std::string_view text)> paste;
    /// Called before the control itself reacts.
    std::function<void(ui::Window control, bool gaining)> focus;
};

/// Also turns the wheel into Up and Down keys, which pass the filter by. False, and nothing changes, for a control
/// that has a filter already.
bool EditFilterSubclass(ui::Window control, EditFilter filter);

}  // namespace folivo::forms
