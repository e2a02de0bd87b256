// What this layer keeps for each widget that has a handle.
#pragma once

#include <QWidget>
#include <map>
#include <optional>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/qt/bridge.h"
#include "sdk/tracked.h"

namespace folivo::ui {

/// A child object of its widget, so that the handle goes stale with it. It turns input events into messages.
class Node : public QObject, public Tracked<Node, Window::Id> {
public:
    /// Makes one when the widget has none.
    static Node& Of(QWidget* widget);
    /// Null for a widget without a handle.
    static Node* Existing(const QWidget* widget);

    ~Node() override;

    QWidget* widget() const { return widget_; }
    Window window() const { return Window{handle()}; }

    int32_t id = 0;
    /// Made by this layer to lie over a page, where it keeps plain keys from the viewer's shortcuts.
    bool overlay = false;
    bool destroying = false;
    /// Where a control over a page puts its lines.
    std::optional<PageLines> pageLines;
    std::map<std::string, std::any> properties;
    /// The latest last. Shared, so that one may outlive its window until it returns.
    std::vector<std::shared_ptr<Procedure>> procedures;

private:
    explicit Node(QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* widget_;
};

/// The window's widget, when it is of that class.
template <class Widget>
Widget* As(Window window) {
    return dynamic_cast<Widget*>(WidgetOf(window));
}

/// Sends to the widget's window and then to those above it, up to its dialog, until one handles it.
bool SendUpwards(QWidget* widget, const Message& message);
void Notify(QWidget* widget, Notice notice, bool onPicture = false);
/// Runs the program's code from within Qt's: what it throws goes to the modal dialog around `window`, or nowhere.
void Shielded(Window window, const std::function<void()>& body);

/// Offers an input event to the window's procedures, and answers whether Qt is to leave it at that.
bool TranslateInput(Window window, QEvent& event);
Qt::Key ToQt(Key key);

}  // namespace folivo::ui
