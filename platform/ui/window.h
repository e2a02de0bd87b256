// Windows, and the messages that their procedures receive. Texts are UTF-8; everything runs on one thread.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <variant>

#include "platform/ui/graphics.h"

namespace folivo::ui {

enum class Modifier : uint8_t { Shift = 0x1, Control = 0x2, Alt = 0x4 };
using Modifiers = Flags<Modifier>;

/// The keys that type no character.
enum class Key : uint8_t { PageUp = 33, PageDown, End, Home, Left, Up, Right, Down, Delete = 46 };

/// What a control tells the windows above it.
enum class Notice {
    /// A button, check box or radio button, by the user.
    Clicked,
    /// The text of an edit control, by the user or the program; of an editable combo box, by the user.
    TextChanged,
    /// The user chose in a list, combo box or row of tabs (a click on the chosen item counts); or the selection or
    /// caret of an edit control moved. A combo box tells of items that the keys or the wheel step to only once the
    /// choice is made: at Return, or when the focus leaves it.
    SelectionChanged,
    DoubleClicked,
    /// The user moved a slider, scroll bar or spin control.
    ValueChanged,
    FocusGained,
    FocusLost,
};

/// Each kind of message goes to a window's procedures, the latest first, until one answers true. A message of input
/// that none answers is then handled by the control itself.
namespace msg {

/// A dialog's controls exist, and it is not shown yet.
struct Init {};
/// The window is about to be destroyed; it and its controls still work. Every procedure hears this.
struct Destroying {};

/// Goes to the control's own procedures, then to those of each window above it. In a dialog, Return clicks the
/// default button, while Escape and the close box send Clicked for kCancel, whether or not there is such a button.
struct Command {
    int32_t id = 0;
    Notice notice = Notice::Clicked;
    /// In a list: the click was on the item's picture.
    bool onPicture = false;
};

struct KeyDown {
    Key key;
    Modifiers modifiers;
};

/// A typed character, also from an input method. Backspace is 8, Tab 9, Control+Return 10, Return 13, Escape 27.
struct Char {
    char32_t code = 0;
    Modifiers modifiers;
    /// It is the Enter key of the numeric keypad.
    bool keypad = false;
};

/// An edit control's own command, from its context menu or a shortcut.
enum class EditCommand { Cut, Copy, Paste, Delete, SelectAll, Undo, Redo };

/// Positive is away from the user; one notch is 120.
struct Wheel {
    int32_t delta = 0;
};

/// The left button went down, at a point of the window.
struct MouseDown {
    DevPoint at;
};

/// Asks for the picture of a `canvas` control, and travels like a Command.
struct Paint {
    int32_t id = 0;
    Canvas& canvas;
    DevRect bounds;
    bool pressed = false, focused = false, enabled = true;
};

}  // namespace msg

using Message = std::variant<msg::Init, msg::Destroying, msg::Command, msg::KeyDown, msg::Char, msg::EditCommand,
                             msg::Wheel, msg::MouseDown, msg::Paint>;

class Window;

/// Answers whether it handled the message. It may destroy any window, its own too. What it throws ends the modal
/// dialog that the window is in and is thrown again by RunDialog; in any other window it is dropped.
using Procedure = std::function<bool(Window window, const Message& message)>;

/// A checked handle of a window or control. Once the window is gone, calls do nothing and answer empty values.
class Window {
public:
    using Id = Handle<struct WindowTag>;

    constexpr Window() = default;
    constexpr explicit Window(Id handle) : handle_(handle) {}
    constexpr Id handle() const { return handle_; }
    friend constexpr bool operator==(Window, Window) = default;

    /// Whether the window exists.
    explicit operator bool() const;
    /// The control's id in its dialog; for a dialog, its template's.
    int32_t id() const;
    Window parent() const;
    /// The first control with that id at any depth below this window, as one of the kinds of controls.h.
    template <class Control = Window>
    Control item(int32_t id) const {
        return Control{FindItem(id)};
    }

    /// The title, label or content.
    std::string text() const;
    void SetText(std::string_view text) const;
    /// A `picture` control's content, a button's picture or a dialog's icon.
    void SetImage(const Image& image) const;
    void SetFont(const Font& font) const;
    void SetColors(Color text, Color background) const;

    /// Its own state, whatever that of the windows above it.
    bool shown() const;
    void Show(bool shown = true) const;
    bool enabled() const;
    void Enable(bool enabled = true) const;
    /// Undoes minimising and maximising.
    void Restore() const;
    void Focus() const;
    void EnableInputMethod(bool enabled) const;
    /// Has it painted again soon.
    void Invalidate() const;

    /// In the parent's coordinates; for a dialog, on the screen.
    DevRect bounds() const;
    /// Takes a control out of its dialog's layout.
    void SetBounds(const DevRect& bounds) const;
    void Move(DevPoint topLeft) const;

    /// What the program has attached under that name; empty for nothing.
    std::any property(const std::string& name) const;
    void SetProperty(const std::string& name, std::any value) const;

    /// Puts a procedure in front of those that the window has, for the rest of its life.
    void Subclass(Procedure procedure) const;
    /// Answers whether a procedure handled it.
    bool Send(const Message& message) const;
    /// Has the control act on a key that its procedures do not see.
    void PressUnfiltered(Key key) const;
    /// With the controls below it. A window that had the focus leaves it to its parent.
    void Destroy() const;

private:
    Window FindItem(int32_t id) const;

    Id handle_;
};

/// A procedure made of one handler for each kind of message that matters. A handler takes the message, with or
/// without the window before it. One that answers nothing has handled its message.
///
///     On([&](Window dialog, msg::Init) { ... }, [&](const msg::Command& command) { ...; return true; })
template <class... Handlers>
Procedure On(Handlers... handlers) {
    struct All : Handlers... {
        using Handlers::operator()...;
    };
    return [all = All{std::move(handlers)...}](Window window, const Message& message) {
        const auto call = [&]<class... Arguments>(const Arguments&... arguments) -> bool {
            if constexpr (!std::is_invocable_v<const All&, const Arguments&...>) {
                return false;
            } else if constexpr (std::is_void_v<decltype(all(arguments...))>) {
                all(arguments...);
                return true;
            } else {
                return all(arguments...);
            }
        };
        return std::visit([&](const auto& content) { return call(window, content) || call(content); }, message);
    };
}

/// The window that has the keyboard, or would have it if the application were active.
Window FocusedWindow();

}  // namespace folivo::ui
