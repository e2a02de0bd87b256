/*
 * Turns Qt's events on a page view into work on its viewport and calls to the input and navigation
 * functions. Painting lets the viewport that belongs to `view_` present itself, or draws a hint
 * while there is none. Mouse and key events go out translated into points, modifiers and key
 * codes. Layout, zooming and scrolling run inside Dispatch on a copy of `view_`, and are skipped
 * while the view has no viewport.
 */
#include "host/viewer/page_widget.h"

#include <QApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>

#include "host/support/language.h"
#include "host/viewer/events.h"
#include "host/viewer/input.h"
#include "host/viewer/navigation.h"
#include "host/viewer/viewport.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

constexpr int kNotch = 120;

// Qt reports Shift+Tab as a key of its own, Backtab. It gets Tab's code, and Shift still shows in
// the modifiers that go with it.
constexpr std::pair<Qt::Key, KeyCode> kKeyCodes[] = {
    {Qt::Key_Backspace, kKeyBackspace}, {Qt::Key_Tab, kKeyTab},           {Qt::Key_Backtab, kKeyTab},
    {Qt::Key_Return, kKeyReturn},       {Qt::Key_Enter, kKeyKeypadEnter}, {Qt::Key_Escape, kKeyEscape},
    {Qt::Key_Left, kKeyLeft},           {Qt::Key_Right, kKeyRight},       {Qt::Key_Up, kKeyUp},
    {Qt::Key_Down, kKeyDown},           {Qt::Key_Delete, kKeyDelete},     {Qt::Key_PageUp, kKeyPageUp},
    {Qt::Key_PageDown, kKeyPageDown},   {Qt::Key_Home, kKeyHome},         {Qt::Key_End, kKeyEnd},
};

Modifiers ModifiersOf(const QInputEvent& event) { return Modifiers::FromWord(ui::FromQt(event.modifiers()).word()); }

DevPoint PlaceOf(const QMouseEvent& event) { return {event.pos().x(), event.pos().y()}; }

/// 0 for a key that has no code.
KeyCode CodeOf(const QKeyEvent& event) {
    // Must come before the table, which would answer Ctrl+Return with the plain Return code.
    if (event.key() == Qt::Key_Return && ModifiersOf(event).has(Modifier::Control)) return kKeyLineFeed;
    for (const auto& [key, code] : kKeyCodes) {
        if (event.key() == key) return code;
    }
    KeyCode code = 0;
    // The character's bytes in the host's code page are packed with the first byte highest: 0x41
    // stays 0x41, and 0x82 0xA0 becomes 0x82A0. Empty text, or text that cannot be encoded, leaves
    // 0.
    for (const uint8_t byte : Encode(HostCodePage(), event.text().left(1).toStdU16String()).value_or("")) {
        code = static_cast<KeyCode>(code << 8 | byte);
    }
    return code;
}

}  // namespace

PageWidget::PageWidget() {
    // Qt then no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and MouseMoved would miss
    // plain hovering.
    setMouseTracking(true);
    setAccessibleName("Page");
}

void PageWidget::MoveChildren(QPoint distance) {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own is placed on the screen, not on the page, and stays
        // where it is.
        if (!child->isWindow()) child->move(child->pos() + distance);
    }
}

bool PageWidget::event(QEvent* event) {
    // The new screen may have another density.
    if (event->type() == QEvent::ScreenChangeInternal) LayOutAgain();
    // The base class hands the event on to the handlers below, so it must be called for every
    // type.
    return QWidget::event(event);
}

void PageWidget::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    if (const Viewport* viewport = Viewport::Find(view_)) return viewport->Present(painter);
    painter.fillRect(rect(), palette().window());
    painter.drawText(rect(), Qt::AlignCenter, "Choose File > Open to open a document.");
}

void PageWidget::resizeEvent(QResizeEvent*) { LayOutAgain(); }

void PageWidget::focusOutEvent(QFocusEvent*) {
    if (qApp->autoSipEnabled() && testAttribute(Qt::WA_InputMethodEnabled)) QGuiApplication::inputMethod()->hide();
}

void PageWidget::LayOutAgain() {
    // A resize can come while the view has no viewport to lay out.
    if (!Viewport::Find(view_)) return;
    Dispatch([view = view_] {
        Viewport::From(view).LayOutAgain();
        // Looked up again, so that nothing is drawn if the viewport went away during the layout.
        if (Viewport* viewport = Viewport::Find(view)) viewport->DrawNow();
    });
}

void PageWidget::mousePressEvent(QMouseEvent* event) {
    // Qt's default double-click handler calls this one, which is how that event type arrives here.
    const int32_t clicks = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
    if (event->button() == Qt::LeftButton) LeftButtonPressed(view_, PlaceOf(*event), ModifiersOf(*event), clicks);
    if (event->button() == Qt::RightButton) RightButtonPressed(view_, PlaceOf(*event), ModifiersOf(*event), clicks);
}

void PageWidget::mouseMoveEvent(QMouseEvent* event) { MouseMoved(view_, PlaceOf(*event)); }

void PageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) LeftButtonReleased();
}

void PageWidget::leaveEvent(QEvent*) { MouseLeft(view_); }

void PageWidget::wheelEvent(QWheelEvent* event) {
    if (!Viewport::Find(view_)) return;
    const QPoint turn = event->angleDelta();
    // A touch pad sends many small turns, which must add up to a notch before anything jumps.
    wheelRest_ += turn.y();
    // Turns of 50, 50 and 50 add up to 50, 100 and 150: the third is a notch, and the sum starts
    // again from 0.
    const bool notch = std::abs(wheelRest_) >= kNotch;
    if (notch) wheelRest_ = 0;
    // The lambda holds `event` and `notch` by reference, so it relies on Dispatch running it
    // before this handler returns.
    Dispatch([&, view = view_] {
        if (ModifiersOf(*event).has(Modifier::Control)) {
            if (notch) ZoomStep(view, turn.y() > 0);
        } else if (notch) {
            // Qt counts a turn towards the user as negative, so -120 moves 60 downwards.
            ScrollOrTurn(view, -turn.y() / 2);
        } else {
            ScrollBy(view, {-turn.x() / 2, -turn.y() / 2});
        }
    });
}

void PageWidget::keyPressEvent(QKeyEvent* event) {
    // A key that an editor had no use for comes here too, and has been to the selection already.
    const KeyCode code = window()->focusWidget() == this ? CodeOf(*event) : 0;
    // An ignored key event goes on to the parent widget.
    if (code == 0) return event->ignore();
    KeyPressed(view_, code, ModifiersOf(*event));
}

}  // namespace folivo::host
