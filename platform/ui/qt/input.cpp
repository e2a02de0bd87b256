// From Qt's input events to messages.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

#include "platform/ui/controls.h"
#include "platform/ui/qt/node.h"

namespace folivo::ui {
namespace {

// ToQt(Key) dereferences the row it finds here, so a Key passed to it must have a row.
// TranslateKey reads the table the other way, from Qt's key to ours.
constexpr std::pair<Key, Qt::Key> kKeys[] = {
    {Key::PageUp, Qt::Key_PageUp}, {Key::PageDown, Qt::Key_PageDown}, {Key::End, Qt::Key_End},
    {Key::Home, Qt::Key_Home},     {Key::Left, Qt::Key_Left},         {Key::Up, Qt::Key_Up},
    {Key::Right, Qt::Key_Right},   {Key::Down, Qt::Key_Down},         {Key::Delete, Qt::Key_Delete},
};

// Both conversions below walk this table, so a Qt modifier without a row, such as Meta, is dropped
// on the way in and not set on the way out.
constexpr std::pair<Modifier, Qt::KeyboardModifier> kModifiers[] = {
    {Modifier::Shift, Qt::ShiftModifier}, {Modifier::Control, Qt::ControlModifier}, {Modifier::Alt, Qt::AltModifier}};

// One row serves two users: TranslateKey matches the keys, RunContextMenu shows the label.
struct EditCommandRow {
    msg::EditCommand command;
    QKeySequence::StandardKey shortcut;
    const char* label;
    /// Also takes this key, which some desktops give the command and others do not.
    QKeyCombination alsoKey = {};
};
// The order is that of the context menu, which puts its separator after Redo. Delete has no
// standard shortcut: the key itself goes out as KeyDown through kKeys, and the edit command comes
// from the menu.
constexpr EditCommandRow kEditCommands[] = {
    {msg::EditCommand::Undo, QKeySequence::Undo, "&Undo"},
    {msg::EditCommand::Redo, QKeySequence::Redo, "&Redo", Qt::ControlModifier | Qt::Key_Y},
    {msg::EditCommand::Cut, QKeySequence::Cut, "Cu&t"},
    {msg::EditCommand::Copy, QKeySequence::Copy, "&Copy"},
    {msg::EditCommand::Paste, QKeySequence::Paste, "&Paste"},
    {msg::EditCommand::Delete, QKeySequence::UnknownKey, "&Delete"},
    {msg::EditCommand::SelectAll, QKeySequence::SelectAll, "Select &All"},
};

bool IsEdit(Window window) { return As<QLineEdit>(window) || As<QTextEdit>(window); }

// A template because QLineEdit and QTextEdit share these method names but no base class that
// declares them.
template <class Control>
void Perform(Control& edit, msg::EditCommand command) {
    switch (command) {
        case msg::EditCommand::Cut: return edit.cut();
        case msg::EditCommand::Copy: return edit.copy();
        case msg::EditCommand::Paste: return edit.paste();
        case msg::EditCommand::SelectAll: return edit.selectAll();
        case msg::EditCommand::Undo: return edit.undo();
        case msg::EditCommand::Redo: return edit.redo();
        case msg::EditCommand::Delete:
            // The replacement goes through Edit rather than a method of the control, so read-only
            // is tested here first.
            if (!edit.isReadOnly()) Edit{Wrap(&edit)}.ReplaceSelection("");
    }
}

/// In place of the control's own menu, whose commands would pass its procedures by.
void RunContextMenu(Window window, QPoint where) {
    QMenu menu;
    for (const EditCommandRow& row : kEditCommands) {
        menu.addAction(row.label)->setData(static_cast<int>(row.command));
        if (row.command == msg::EditCommand::Redo) menu.addSeparator();
    }
    // Blocks in an event loop of its own until the menu closes, and gives null when it closes
    // without a choice.
    const QAction* chosen = menu.exec(where);
    if (!chosen) return;
    const auto command = static_cast<msg::EditCommand>(chosen->data().toInt());
    // The procedures get the command first, and the control performs it when none takes it. Send
    // also answers true when the window went away meanwhile, so the casts below are not reached
    // with a dead window.
    if (window.Send(command)) return;
    if (auto* line = As<QLineEdit>(window)) Perform(*line, command);
    if (auto* text = As<QTextEdit>(window)) Perform(*text, command);
}

/// Answers the characters that no procedure took.
QString SendCharacters(Window window, const QString& text, Modifiers modifiers, bool keypad) {
    QString left;
    // Goes by code points, not UTF-16 units: U+1F600 is two units in the QString but arrives as
    // one Char.
    for (const char32_t code : text.toUcs4()) {
        if (!window.Send(msg::Char{code, modifiers, keypad})) left += QString::fromUcs4(&code, 1);
    }
    return left;
}

// The named keys get fixed characters whatever text Qt gives them. Tab and Backtab both yield a
// tab, and Shift in the message's modifiers tells them apart. Return yields "\r", with Control
// "\n".
QString TypedText(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return "\t";
        case Qt::Key_Backspace: return "\b";
        case Qt::Key_Escape: return "\x1b";
        case Qt::Key_Return:
        case Qt::Key_Enter: return event.modifiers().testFlag(Qt::ControlModifier) ? "\n" : "\r";
        // With Alt a letter is a mnemonic.
        default: return event.modifiers().testFlag(Qt::AltModifier) ? QString{} : event.text();
    }
}

// The order decides what a key means: edit command, then named key, then typed text. True keeps
// the event from the widget.
bool TranslateKey(Window window, const QKeyEvent& event) {
    const Modifiers modifiers = FromQt(event.modifiers());
    for (const EditCommandRow& row : kEditCommands) {
        // An empty QKeyCombination stands for Qt::Key_unknown, which real events can carry.
        // Without the first test such a press would match each row that has no second key.
        const bool also = row.alsoKey != QKeyCombination{} && event.keyCombination() == row.alsoKey;
        // Answers even when no procedure took the command, so the key is not sent again as KeyDown
        // or as characters, and Qt may act on it.
        if (IsEdit(window) && (event.matches(row.shortcut) || also)) return window.Send(row.command);
    }
    for (const auto& [key, qtKey] : kKeys) {
        if (event.key() == qtKey) return window.Send(msg::KeyDown{key, modifiers});
    }
    const QString text = TypedText(event);
    // True once a procedure took a character. A key without text compares empty with empty and
    // goes on to Qt.
    return SendCharacters(window, text, modifiers, event.key() == Qt::Key_Enter) != text;
}

void TranslateComposition(Window window, QInputMethodEvent& event) {
    const QString committed = event.commitString();
    const QString left = SendCharacters(window, committed, {}, false);
    // Called just when something was taken, since setCommitString with one argument also resets
    // the event's replacement range. The event itself still reaches the control, with the
    // characters that are left.
    if (left != committed) event.setCommitString(left);
}

// Qt asks by ShortcutOverride before it runs a shortcut. Accepting makes it deliver the key as an
// ordinary KeyPress, so a letter typed into an overlay does not set off a one-letter shortcut.
// Shift still counts as plain. The window must have a live node.
bool ClaimShortcut(Window window, QKeyEvent& event) {
    const bool plain = !event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    if (!plain || !Node::Find(window.handle())->overlay) return false;
    event.accept();
    return true;
}

bool TranslateMouse(Window window, const QMouseEvent& event) {
    // The middle button would paste the primary selection past the procedures.
    if (event.button() == Qt::MiddleButton) return IsEdit(window);
    if (event.button() != Qt::LeftButton || event.type() != QEvent::MouseButtonPress) return false;
    const QPoint at = event.position().toPoint();
    return window.Send(msg::MouseDown{{at.x(), at.y()}});
}

}  // namespace

// True means that the event is used up and the widget does not see it. The event filter in Node
// calls this for nodes that have procedures.
bool TranslateInput(Window window, QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress: return TranslateKey(window, static_cast<QKeyEvent&>(event));
        case QEvent::ShortcutOverride: return ClaimShortcut(window, static_cast<QKeyEvent&>(event));
        case QEvent::InputMethod: TranslateComposition(window, static_cast<QInputMethodEvent&>(event)); return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: return TranslateMouse(window, static_cast<QMouseEvent&>(event));
        // Takes the vertical turn alone, so a purely horizontal one arrives as 0.
        case QEvent::Wheel: return window.Send(msg::Wheel{static_cast<QWheelEvent&>(event).angleDelta().y()});
        case QEvent::DragEnter:
        // Text dropped into an edit would get in without a Char message, so both events stop here.
        case QEvent::Drop: return IsEdit(window);
        case QEvent::ContextMenu:
            if (!IsEdit(window)) return false;
            RunContextMenu(window, static_cast<QContextMenuEvent&>(event).globalPos());
            return true;
        default: return false;
    }
}

// Calls the widget's event() directly, which goes round the event filters, so no procedure sees
// the key. The pointer is a QObject because event() is public there and protected in QWidget. The
// press carries no text and no release follows.
void Window::PressUnfiltered(Key key) const {
    QKeyEvent press{QEvent::KeyPress, ToQt(key), Qt::NoModifier};
    if (QObject* widget = WidgetOf(*this)) widget->event(&press);
}

Qt::Key ToQt(Key key) { return std::ranges::find(kKeys, key, &std::pair<Key, Qt::Key>::first)->second; }

Modifiers FromQt(Qt::KeyboardModifiers qtModifiers) {
    Modifiers modifiers;
    // Goes through the table row by row, so several modifiers held together are all carried over.
    for (const auto& [modifier, qtModifier] : kModifiers) modifiers.set(modifier, qtModifiers.testFlag(qtModifier));
    return modifiers;
}

Qt::KeyboardModifiers ToQt(Modifiers modifiers) {
    Qt::KeyboardModifiers qtModifiers;
    for (const auto& [modifier, qtModifier] : kModifiers) qtModifiers.setFlag(qtModifier, modifiers.has(modifier));
    return qtModifiers;
}

}  // namespace folivo::ui
