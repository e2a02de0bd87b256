/*
 * Carries out the calls on a checked window handle with Qt's widgets. Calls look the handle up
 * anew, as a widget or as the Node that holds what Qt has no place for, and a failed lookup makes
 * them do nothing or answer an empty value. Where the kind of control matters, casts are tried in
 * turn, with the plain widget's title or icon as the last resort. Positions and sizes are read
 * only after a dialog not yet shown has been laid out, and moving a control takes it out of its
 * layout. Focus and FocusedWindow share the last focused window, which stands in while Qt reports
 * no focus.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>

#include "platform/ui/qt/node.h"
#include "platform/ui/qt/widgets.h"

namespace folivo::ui {
namespace {

/// Stands for the focus while no window of ours is active, as in batch mode.
Window lastFocused;

/// Before a dialog is first shown, Qt has not worked out its size.
QWidget* LaidOut(Window window) {
    QWidget* widget = WidgetOf(window);
    QWidget* top = widget ? widget->window() : nullptr;
    // A size that was set explicitly (WA_Resized) is kept; otherwise the dialog shrinks or grows
    // to what its layout asks for.
    if (top && top->layout() && !top->isVisible()) {
        top->layout()->activate();
        if (!top->testAttribute(Qt::WA_Resized)) top->adjustSize();
    }
    return widget;
}

// Begins with the widget itself and climbs past those without a handle, such as the stack that Qt
// puts between a row of tabs and its pages.
Window NearestWindow(const QWidget* widget) {
    while (widget && !Node::Existing(widget)) widget = widget->parentWidget();
    return widget ? Node::Existing(widget)->window() : Window{};
}

}  // namespace

Window::operator bool() const { return Node::Find(handle_) != nullptr; }

int32_t Window::id() const {
    const Node* node = Node::Find(handle_);
    return node ? node->id : 0;
}

Window Window::parent() const {
    const QWidget* widget = WidgetOf(*this);
    return widget ? NearestWindow(widget->parentWidget()) : Window{};
}

Window Window::FindItem(int32_t id) const {
    const QWidget* top = WidgetOf(*this);
    if (!top) return {};
    for (const QWidget* widget : top->findChildren<QWidget*>()) {
        const Node* node = Node::Existing(widget);
        // The window is compared because dialogs owned by this one are among its children, and
        // their controls may use the same ids. This window may itself be a control, hence
        // top->window().
        if (node && node->id == id && widget->window() == top->window()) return node->window();
    }
    return {};
}

std::string Window::text() const {
    if (auto* line = As<QLineEdit>(*this)) return line->text().toStdString();
    if (auto* combo = As<QComboBox>(*this)) return combo->currentText().toStdString();
    if (auto* label = As<QLabel>(*this)) return label->text().toStdString();
    if (auto* button = As<QAbstractButton>(*this)) return button->text().toStdString();
    if (auto* group = As<QGroupBox>(*this)) return group->title().toStdString();
    if (auto* lines = As<QTextEdit>(*this)) {
        // Unlike the plain text, the raw one keeps no-break spaces.
        QString raw = lines->document()->toRawText();
        // The raw text parts paragraphs with U+2029 and lines within one with U+2028; both become
        // a line feed.
        return raw.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n').toStdString();
    }
    const QWidget* widget = WidgetOf(*this);
    return widget ? widget->windowTitle().toStdString() : std::string{};
}

void Window::SetText(std::string_view utf8) const {
    const QString text = ToQt(utf8);
    if (auto* line = As<QLineEdit>(*this)) return line->setText(text);
    if (auto* lines = As<QTextEdit>(*this)) {
        lines->setPlainText(WithLineFeeds(text));
        // Has to follow setPlainText, since it places the lines of the text that is there now.
        return KeepPageLines(lines);
    }
    // In a combo box that is not editable this selects the item with that text, and changes
    // nothing when there is none.
    if (auto* combo = As<QComboBox>(*this)) return combo->setCurrentText(text);
    if (auto* label = As<QLabel>(*this)) return label->setText(WithLineFeeds(text));
    if (auto* button = As<QAbstractButton>(*this)) return button->setText(text);
    if (auto* group = As<QGroupBox>(*this)) return group->setTitle(text);
    if (QWidget* widget = WidgetOf(*this)) widget->setWindowTitle(text);
}

void Window::SetImage(const Image& image) const {
    QWidget* widget = WidgetOf(*this);
    if (!widget) return;
    const QPixmap pixmap = QPixmap::fromImage(ToQt(image));
    if (auto* label = As<QLabel>(*this)) return label->setPixmap(pixmap);
    if (auto* button = As<QAbstractButton>(*this)) return button->setIcon(pixmap);
    widget->setWindowIcon(pixmap);
}

void Window::SetFont(const Font& font) const {
    QWidget* widget = WidgetOf(*this);
    if (!widget) return;
    // Measured before the new font is set, to know how many characters a tab stop spans. A stop at
    // 80 with characters 8 wide is 10 characters; with a font 6 wide it moves to 60.
    const qreal oldWidth = QFontMetricsF{widget->font()}.averageCharWidth();
    widget->setFont(ToQt(font));
    // Tab stops are counted in characters.
    if (auto* lines = As<QTextEdit>(*this); lines && oldWidth > 0) {
        lines->setTabStopDistance(lines->tabStopDistance() / oldWidth *
                                  QFontMetricsF{lines->font()}.averageCharWidth());
    }
}

void Window::SetColors(Color text, Color background) const {
    QWidget* widget = WidgetOf(*this);
    if (!widget) return;
    QPalette palette = widget->palette();
    // Edit controls and lists paint with Text and Base, labels and dialogs with WindowText and
    // Window, so both pairs are set. The other roles keep their colours.
    for (const auto role : {QPalette::Text, QPalette::WindowText}) palette.setColor(role, ToQt(text));
    for (const auto role : {QPalette::Base, QPalette::Window}) palette.setColor(role, ToQt(background));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool Window::shown() const {
    const QWidget* widget = WidgetOf(*this);
    // Qt sets WA_WState_ExplicitShowHide once a widget has been shown or hidden by a call. A
    // control without it was hidden by nobody and will appear with its dialog, so it counts as
    // shown.
    if (!widget) return false;
    // A control that awaits its dialog's first showing counts as hidden, too.
    return !widget->isHidden() || (!widget->isWindow() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void Window::Show(bool shown) const {
    QWidget* widget = WidgetOf(*this);
    if (!widget) return;
    if (shown && (widget->isWindow() || Node::Of(widget).overlay)) widget->raise();
    widget->setVisible(shown);
}

bool Window::enabled() const {
    const QWidget* widget = WidgetOf(*this);
    // isEnabled would also be false below a disabled parent. This attribute is set by disabling
    // the widget itself.
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

void Window::Enable(bool enabled) const {
    if (QWidget* widget = WidgetOf(*this)) widget->setEnabled(enabled);
}

void Window::Restore() const {
    if (QWidget* widget = WidgetOf(*this)) widget->setWindowState(Qt::WindowNoState);
}

void Window::Focus() const {
    QWidget* widget = WidgetOf(*this);
    if (!widget) return;
    // Noted even if the window is not active: Qt then has no focus widget to report, and
    // FocusedWindow starts from here.
    lastFocused = *this;
    widget->setFocus();
}

void Window::EnableInputMethod(bool enabled) const {
    if (QWidget* widget = WidgetOf(*this)) widget->setAttribute(Qt::WA_InputMethodEnabled, enabled);
}

void Window::Invalidate() const {
    // The viewport is a widget of its own, which an update of the area around it does not repaint.
    if (auto* area = As<QAbstractScrollArea>(*this)) area->viewport()->update();
    if (QWidget* widget = WidgetOf(*this)) widget->update();
}

DevRect Window::bounds() const {
    const QWidget* widget = LaidOut(*this);
    // For a dialog, pos includes the frame, just as move expects, so setting the bounds that were
    // read leaves it in place; geometry would not.
    return widget ? FromQt(QRect{widget->pos(), widget->size()}) : DevRect{};
}

void Window::SetBounds(const DevRect& bounds) const {
    const Window self = *this;
    Move({bounds.left, bounds.top});
    // Looked up after Move and through the copied handle, so that no pointer from before the move
    // is used.
    QWidget* widget = WidgetOf(self);
    const QSize size{std::max(bounds.width(), 0), std::max(bounds.height(), 0)};
    const bool resized = widget && widget->size() != size;
    if (widget) widget->resize(size);
    // Its lines are laid out anew in the room that it has now. Placing them lays them out in the room that it has,
    // so a move alone, as the page scrolls, leaves them as they are.
    if (auto* lines = As<QTextEdit>(self); lines && resized) KeepPageLines(lines);
}

void Window::Move(DevPoint topLeft) const {
    QWidget* widget = WidgetOf(*this);
    if (!widget) return;
    if (!widget->isWindow() && widget->parentWidget()->layout()) {
        // First the layout gives the control and its neighbours their places, since the control
        // keeps its size from there when it leaves.
        LaidOut(*this);
        // A layout would put the control back the next time it is activated. The one that holds it
        // may be nested, so all are asked; the others ignore the call.
        for (QLayout* layout : widget->parentWidget()->findChildren<QLayout*>()) layout->removeWidget(widget);
        widget->raise();
    }
    widget->move(ToQt(topLeft));
}

std::any Window::property(const std::string& name) const {
    const Node* node = Node::Find(handle_);
    return node && node->properties.contains(name) ? node->properties.at(name) : std::any{};
}

void Window::SetProperty(const std::string& name, std::any value) const {
    if (Node* node = Node::Find(handle_)) node->properties[name] = std::move(value);
}

void Window::Subclass(Procedure procedure) const {
    Node* node = Node::Find(handle_);
    // An empty procedure is left out, since calling one would throw std::bad_function_call.
    if (node && procedure) node->procedures.push_back(std::make_shared<Procedure>(std::move(procedure)));
}

Window FocusedWindow() {
    const QWidget* focused = qApp ? QApplication::focusWidget() : nullptr;
    // Asks the dialog and not the remembered control, because the focus may have moved on within
    // the dialog since.
    if (const QWidget* last = WidgetOf(lastFocused); last && !focused) focused = last->window()->focusWidget();
    return NearestWindow(focused);
}

Window Overlay(QWidget* control, Window parent) {
    std::unique_ptr<QWidget> owned{control};
    if (!parent) return {};
    control->setParent(WidgetOf(parent));
    // An explicit hide keeps the control from appearing along with its parent, and makes
    // Window::shown answer false.
    control->hide();
    control->setAcceptDrops(false);
    // A click that the control has no use for is no click on the page.
    control->setAttribute(Qt::WA_NoMousePropagation);
    Node::Of(control).overlay = true;
    return Wrap(owned.release());
}

}  // namespace folivo::ui
