// A person's input, made by the program.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTabWidget>

#include "platform/ui/qt/dialog_frame.h"
#include "platform/ui/qt/node.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/stand_in.h"

// Qt offers it to its own tests: a key goes to the shortcuts first, as from the keyboard.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* receiver, ulong timestamp, int key,
                                               Qt::KeyboardModifiers modifiers, const QString& text, bool autorepeat,
                                               ushort count);

namespace folivo::ui::user {
namespace {

/// The widget, laid out, when a person could reach it.
QWidget* Reachable(Window window) {
    // Layout requests wait in Qt's queue. Sending them now gives the widget its place and size
    // before a caller works out a point in it.
    if (qApp) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* widget = WidgetOf(window);
    // isVisibleTo leaves out whether the dialog itself is on show, so a control of a dialog that
    // is not shown yet can be reached, while one on a hidden page cannot.
    return widget && widget->isEnabled() && widget->isVisibleTo(widget->window()) ? widget : nullptr;
}

/// What takes the mouse events of a control.
QWidget* Surface(QWidget* widget) {
    // A scroll area takes its mouse events on its viewport. Null passes through, so what Reachable
    // answers can be handed in unchecked.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    return area ? area->viewport() : widget;
}

void SendMouse(Window window, QPoint at, QEvent::Type press, Modifiers modifiers) {
    const QWidget* widget = Reachable(window);
    if (widget && (widget->focusPolicy() & Qt::ClickFocus)) window.Focus();
    for (const QEvent::Type type : {press, QEvent::MouseButtonRelease}) {
        // Looked up again for each event, since the press may have closed, hidden or disabled the
        // control; then no release follows.
        QWidget* surface = Surface(Reachable(window));
        if (!surface) return;
        // Qt wants the buttons that are down after the event: the left one at a press or double
        // click, none at the release.
        const Qt::MouseButtons down = type == press ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event{type, at, surface->mapToGlobal(at), Qt::LeftButton, down, ToQt(modifiers)};
        QApplication::sendEvent(surface, &event);
    }
}

void ClickItem(Window window, int32_t index, QEvent::Type press, Modifiers modifiers) {
    auto* box = As<ListBox>(window);
    if (!box) return;
    const QModelIndex item = box->model()->index(index, 0);
    box->scrollTo(item);
    // Cut to the viewport, since the middle of a long row may be out of sight: for a row 600 wide
    // in a viewport 200 wide, both starting at 0, the click goes to x = 99 and not 299.
    const QRect row = box->visualRect(item) & box->viewport()->rect();
    if (item.isValid()) SendMouse(window, row.center(), press, modifiers);
}

void SendKey(Window window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Mnemonics and other shortcuts come before the control with the focus.
    QWidget* target = Reachable(window);
    // True means that a shortcut took the key; the control then gets neither the press nor the
    // release.
    if (target && qt_sendShortcutOverrideEvent(target, 0, key, modifiers, text, false, 1)) return;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event{type, key, modifiers, text};
        if (QWidget* widget = Reachable(window)) QApplication::sendEvent(widget, &event);
    }
}

int KeyOf(char32_t code, Modifiers modifiers) {
    switch (code) {
        case '\t': return modifiers.has(Modifier::Shift) ? Qt::Key_Backtab : Qt::Key_Tab;
        case '\r':
        case '\n': return Qt::Key_Return;
        case '\b': return Qt::Key_Backspace;
        case '\x1b': return Qt::Key_Escape;
        // Qt's letter keys have the codes of the capitals: 'a' (97) becomes 65, which is
        // Qt::Key_A.
        default: return static_cast<int>(QChar::toUpper(code));
    }
}

QString TextOf(char32_t code, Modifiers modifiers) {
    constexpr char32_t kControlMask = 0x1F;
    if (code == '\n') code = '\r';
    // Control turns a letter into its control character: 'a' is 0x61, and 0x61 & 0x1F is 1, the
    // text that Fill sends with its Control+A.
    if (modifiers.has(Modifier::Control) && code >= 'A' && code <= 'z') code &= kControlMask;
    return QString::fromUcs4(&code, 1);
}

}  // namespace

void Click(Window control) {
    const QWidget* widget = Reachable(control);
    if (!widget) return;
    // In the middle of a wide check box the click could fall beyond the label, where Qt ignores
    // it. At a height of 24 it goes to x = 8, y = 11 instead.
    const auto* button = As<QAbstractButton>(control);
    const QPoint middle = widget->rect().center();
    Click(control, {button && button->isCheckable() ? widget->height() / 3 : middle.x(), middle.y()});
}

void Click(Window window, DevPoint at) { SendMouse(window, ToQt(at), QEvent::MouseButtonPress, {}); }

void Type(Window window, std::string_view text, Modifiers modifiers) {
    if (!Reachable(window)) return;
    if (WidgetOf(window)->isWindow() && WidgetOf(window)->focusWidget()) window = Wrap(WidgetOf(window)->focusWidget());
    window.Focus();
    for (const char32_t code : ToQt(text).toUcs4()) {
        SendKey(window, KeyOf(code, modifiers), ToQt(modifiers), TextOf(code, modifiers));
        // The key may have moved the focus: of "a\tb", the b goes to the control that Tab led to.
        window = FocusedWindow();
    }
}

void Press(Window window, Key key, Modifiers modifiers) { SendKey(window, ToQt(key), ToQt(modifiers), {}); }

void Fill(Window control, std::string_view text) {
    if (Reachable(control)) control.Focus();
    // With everything selected, the first character typed replaces it all. An empty text has no
    // such character, so a Backspace deletes the selection.
    SendKey(control, Qt::Key_A, Qt::ControlModifier, "\x01");
    Type(control, text.empty() ? "\b" : text);
}

void Choose(Window control, int32_t index, Modifiers modifiers) {
    if (!Reachable(control)) return;
    if (auto* combo = As<QComboBox>(control); combo && index >= 0 && index < combo->count()) {
        control.Focus();
        combo->setCurrentIndex(index);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so it is sent by
        // hand, also when the item was the current one already.
        combo->activated(index);
    } else if (auto* tabs = As<QTabWidget>(control); tabs && tabs->isTabVisible(index)) {
        tabs->setCurrentIndex(index);
    } else if (auto* slider = As<QAbstractSlider>(control)) {
        slider->setValue(index);
    } else {
        ClickItem(control, index, QEvent::MouseButtonPress, modifiers);
    }
}

void DoubleClick(List list, int32_t index) {
    // A double click reaches a widget as press, release, double click, release; each call sends
    // two of these.
    ClickItem(list, index, QEvent::MouseButtonPress, {});
    ClickItem(list, index, QEvent::MouseButtonDblClick, {});
}

void TurnWheel(Window window, int32_t delta) {
    QWidget* surface = Surface(Reachable(window));
    if (!surface) return;
    const QPoint at = surface->rect().center();
    QWheelEvent event{at, surface->mapToGlobal(at), {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false};
    QApplication::sendEvent(surface, &event);
}

void PostEscape() {
    QCoreApplication::postEvent(qApp, new QKeyEvent{QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier});
}

void Reveal(Window control) {
    // From the outermost page in, since a row of tabs may itself lie on a page that is not shown.
    std::vector<std::pair<QTabWidget*, int>> pages;
    for (QWidget* widget = WidgetOf(control); widget && !widget->isWindow(); widget = widget->parentWidget()) {
        QWidget* stack = widget->parentWidget();
        // A QTabWidget keeps its pages in a stack of its own, so it is the grandparent of a page,
        // not the parent.
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(widget) >= 0) pages.emplace_back(tabs, tabs->indexOf(widget));
    }
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        if (page->first->currentIndex() != page->second) Choose(Wrap(page->first), page->second);
    }
}

std::vector<Window> Controls(Window dialog) {
    std::vector<Window> controls;
    const QWidget* top = WidgetOf(dialog);
    if (!top) return controls;
    for (const QWidget* widget : top->findChildren<QWidget*>()) {
        const Node* node = Node::Existing(widget);
        // The children include those of dialogs that this one owns; comparing the top-level window
        // leaves them out.
        if (node && node->id != 0 && widget->window() == top) controls.push_back(node->window());
    }
    return controls;
}

Window FindDialog(int32_t id) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (dynamic_cast<DialogFrame*>(widget) && Wrap(widget).id() == id) return Wrap(widget);
    }
    return {};
}

bool IsOpen(Window dialog) {
    const auto* frame = As<DialogFrame>(dialog);
    // A modal dialog counts as closed once it has an outcome, even if it is still on the screen.
    return frame && (frame->isModal() ? !frame->outcome() : frame->isVisible());
}

}  // namespace folivo::ui::user
