/*
 * Connects Qt widgets with the program's windows, each through a node that filters the widget's
 * events and holds its procedures. Input goes from the filter through TranslateInput to
 * Window::Send, while notices climb from a control through its parents until a procedure takes
 * them. The program's code may destroy any window while it runs, so handles are copied beforehand
 * and tested afterwards. Destroyed widgets are set aside and deleted once no call into the program
 * is under way.
 */
#include "platform/ui/qt/node.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <ranges>
#include <unordered_map>

#include "platform/ui/qt/dialog_frame.h"

namespace folivo::ui {
namespace {

std::unordered_map<const QWidget*, Node*>& Nodes() {
    // Never destroyed: widgets may outlive the statics of this library.
    static auto* nodes = new std::unordered_map<const QWidget*, Node*>;
    return *nodes;
}

/// How many calls from Qt into the program are under way. While there is one, a destroyed widget may be on the stack.
int callsUnderWay = 0;
// QPointers, because something else may delete a widget first; the entry is then null and deleting
// it does nothing.
std::vector<QPointer<QWidget>> destroyedWidgets;

void DeleteDestroyedWidgets() {
    // The timer can fire in an event loop that a procedure started, such as a menu's. The widgets
    // then wait, and the end of the outermost Shielded call sets a new timer.
    if (callsUnderWay > 0) return;
    // The list is emptied first, since deleting a widget can run code that adds to it.
    for (const QPointer<QWidget>& widget : std::exchange(destroyedWidgets, {})) delete widget.data();
}

void DeleteDestroyedWidgetsSoon() {
    if (callsUnderWay == 0 && !destroyedWidgets.empty()) QTimer::singleShot(0, qApp, DeleteDestroyedWidgets);
}

/// The widget's window and all below it.
std::vector<Window> WindowsFrom(QWidget* top) {
    // The top window comes first, and its node is made if need be; widgets below it without a node
    // are passed over.
    std::vector<Window> windows{Wrap(top)};
    for (const QWidget* widget : top->findChildren<QWidget*>()) {
        if (const Node* node = Node::Existing(widget)) windows.push_back(node->window());
    }
    return windows;
}

// Opening a popup such as a menu takes the focus just for a while and does not count.
bool IsFocusEvent(const QEvent& event) {
    if (event.type() != QEvent::FocusIn && event.type() != QEvent::FocusOut) return false;
    return static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason;
}

}  // namespace

// A child of its widget, so it goes with it at the latest. Scroll areas get mouse input on their
// viewport, which therefore needs the filter too.
Node::Node(QWidget* widget) : QObject(widget), widget_(widget) {
    Nodes()[widget] = this;
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(this);
}

Node::~Node() { Nodes().erase(widget_); }

Node& Node::Of(QWidget* widget) {
    Node* node = Existing(widget);
    return node ? *node : *new Node(widget);
}

Node* Node::Existing(const QWidget* widget) {
    const auto found = Nodes().find(widget);
    return found != Nodes().end() ? found->second : nullptr;
}

bool Node::eventFilter(QObject* watched, QEvent* event) {
    // Copied because a procedure may delete this node. After the calls below no member is touched,
    // and a dead window answers true, so Qt does not pass it the event.
    const Window self = window();
    if (IsFocusEvent(*event)) {
        const bool gained = event->type() == QEvent::FocusIn;
        if (watched == widget_) Notify(widget_, gained ? Notice::FocusGained : Notice::FocusLost);
        return !self;
    }
    return !procedures.empty() && (TranslateInput(self, *event) || !self);
}

Window Wrap(QWidget* widget) { return widget ? Node::Of(widget).window() : Window{}; }

QWidget* WidgetOf(Window window) {
    const Node* node = Node::Find(window.handle());
    return node ? node->widget() : nullptr;
}

void Shielded(Window window, const std::function<void()>& body) {
    // Counted for nested calls too. Since the catch takes everything, the count always comes down
    // again, and it must do so before the deletion is scheduled.
    ++callsUnderWay;
    try {
        body();
    } catch (...) {
        if (DialogFrame* dialog = DialogFrame::Around(window)) dialog->Fail(std::current_exception());
    }
    --callsUnderWay;
    DeleteDestroyedWidgetsSoon();
}

bool Window::Send(const Message& message) const {
    const Window self = *this;  // a procedure may free what holds this handle
    const Node* node = Node::Find(handle_);
    if (!node) return false;
    // A copy, so procedures may come and go during the loop. The one added last is asked first.
    const auto procedures = node->procedures;
    for (const auto& procedure : procedures | std::views::reverse) {
        // Stays true if the procedure throws, so the message counts as handled. Destroying goes on
        // to the remaining procedures even when handled, as long as the window lives.
        bool handled = true;
        Shielded(self, [&] { handled = (*procedure)(self, message); });
        if (!self || (handled && !std::holds_alternative<msg::Destroying>(message))) return true;
    }
    return false;
}

bool SendUpwards(QWidget* widget, const Message& message) {
    // The window at the top is still asked, but not its owner.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const Node* node = Node::Existing(widget);
        if (node && node->window().Send(message)) return true;
    }
    return false;
}

void Notify(QWidget* widget, Notice notice, bool onPicture) {
    const Node* node = Node::Existing(widget);
    if (!node || node->destroying) return;
    // Looked up before sending, since the control may be gone afterwards. A click on the kCancel
    // control that nobody takes ends the dialog with 0.
    const Window dialog = DialogFrame::Around(node->window()) ? Wrap(widget->window()) : Window{};
    const msg::Command command{node->id, notice, onPicture};
    if (SendUpwards(widget, command) || command.id != kCancel || notice != Notice::Clicked) return;
    if (DialogFrame* frame = As<DialogFrame>(dialog)) frame->End(0);
}

void Window::Destroy() const {
    const Window self = *this;
    const Node* own = Node::Find(handle_);
    if (!own || own->destroying) return;
    const QPointer<QWidget> widget = own->widget();
    const std::vector<Window> windows = WindowsFrom(widget);
    // All are marked before the first message, so a procedure that calls Destroy again returns at
    // once and no more notices go out.
    for (Window window : windows) Node::Find(window.handle())->destroying = true;
    for (Window window : windows) window.Send(msg::Destroying{});

    const Window focused = FocusedWindow();
    // Done while the nodes still exist, so the focus goes to the parent rather than wherever Qt
    // would move it.
    if (widget && !widget->isWindow() && std::ranges::count(windows, focused) > 0) self.parent().Focus();
    // From here the handles are dead, though the widget lives on. A node that is already gone is
    // found as null, which delete ignores.
    for (Window window : windows) delete Node::Find(window.handle());
    if (!widget) return;

    // Qt may be in the middle of one of the widget's events, so it stays until the stack has unwound, and
    // without a parent that could take it along.
    widget->hide();
    widget->setParent(nullptr);
    destroyedWidgets.push_back(widget);
    DeleteDestroyedWidgetsSoon();
}

}  // namespace folivo::ui
