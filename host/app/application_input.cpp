// The program in the user's place: mouse and keys as real events, and a look at the window.
#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "host/app/application.h"
#include "host/support/files.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/events.h"
#include "host/viewer/frame.h"
#include "host/viewer/input.h"
#include "host/viewer/page_widget.h"
#include "host/viewer/viewport.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/stand_in.h"

namespace folivo::host {
namespace {

ui::Modifiers ToPlatform(Modifiers modifiers) {
    return ui::Modifiers::FromWord(static_cast<uint8_t>(modifiers.word()));
}

auto Holding(Modifiers modifiers) { return ScopedValue{ui::Unattended().modifiers, ToPlatform(modifiers)}; }

/// The pointer over a page view. As with a real one, whoever is under it at the press gets all until the release.
class Mouse {
public:
    Mouse(PageWidget& page, QPoint at) : page_(&page), target_(page.childAt(at) ? page.childAt(at) : &page), at_(at) {}

    void Move(QPoint to) {
        at_ = to;
        Send(QEvent::MouseMove, Qt::NoButton);
    }

    void Press(Qt::MouseButton button, bool second) {
        QWidget* taker = target_;
        while (taker && !(taker->focusPolicy() & Qt::ClickFocus)) taker = taker->parentWidget();
        if (taker) taker->setFocus(Qt::MouseFocusReason);
        held_ = button;
        Send(second ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, button);
    }

    void Release() {
        Send(QEvent::MouseButtonRelease, std::exchange(held_, Qt::NoButton));
        LeftButtonReleased();
    }

private:
    void Send(QEvent::Type type, Qt::MouseButton button) {
        if (!page_ || !target_) return;
        const QPoint onScreen = page_->mapToGlobal(at_);
        QMouseEvent event{type,  target_->mapFromGlobal(onScreen), onScreen, button,
                          held_, ui::ToQt(ui::ModifiersDown())};
        QApplication::sendEvent(target_, &event);
    }

    QPointer<QWidget> page_;
    QPointer<QWidget> target_;
    QPoint at_;
    Qt::MouseButton held_ = Qt::NoButton;
};

/// Shows the spot and moves the pointer there. Nothing when that has closed the window.
std::optional<QPoint> Approach(ViewDoc window, Application::Spot spot) {
    const PageView view = ViewDocGetPageView(window);
    if (spot.page < 0 || spot.page >= ModelDocGetPageCount(ViewDocGetModelDoc(window))) Raise(kErrBadArgument);
    QPoint at;
    {
        const Busy busy;
        BringToFront(window);
        ViewPageViewGoToPage(view, spot.page);
        if (!ViewDocIsValid(window)) return std::nullopt;
        const FocusPageScope shown{view, ViewPageViewGetPageNum(view)};
        const DevPoint now = ViewPageViewPointToDevice(view, spot.point);
        ViewPageViewScrollToRect(view, {now.x, now.y, now.x + 1, now.y + 1});
        at = ui::ToQt(ViewPageViewPointToDevice(view, spot.point));
    }
    Mouse{Viewport::From(view).widget(), at}.Move(at);
    return ViewDocIsValid(window) ? std::optional{at} : std::nullopt;
}

/// Whoever takes the press may poll the mouse; what is left of the plan happens afterwards.
void Stroke(ViewDoc window, QPoint from, const std::vector<QPoint>& path, Qt::MouseButton button, bool second) {
    Mouse mouse{DocWindow::From(window).viewport().widget(), from};
    // The button is down for a moment before anything else happens.
    gPlannedMouse.emplace_back([] {});
    for (const QPoint to : path) gPlannedMouse.emplace_back([&mouse, to] { mouse.Move(to); });
    gPlannedMouse.emplace_back([&mouse] { mouse.Release(); });
    mouse.Press(button, second);
    while (TakePlannedMouseStep()) continue;
}

/// The window with the keyboard: a dialog that is being operated, or else the front document's.
ui::Window KeyboardWindow() {
    if (QWidget* dialog = QApplication::activeModalWidget()) return ui::Wrap(dialog->focusWidget());
    const DocWindow* front = DocWindow::Find(ViewGetActiveDoc());
    if (!front) return {};
    front->frame().Activate();
    QWidget* focused = front->frame().focusWidget();
    return ui::Wrap(focused ? focused : &front->frame().pageWidget());
}

Application::Picture PictureOf(const QImage& image) {
    Application::Picture picture{image.width(), image.height()};
    const auto* first = reinterpret_cast<const QRgb*>(image.constBits());
    for (const QRgb pixel : std::span{first, image.sizeInBytes() / sizeof(QRgb)}) {
        picture.pixels.push_back({uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel))});
    }
    return picture;
}

/// The page may be larger than the window, so it is taken a windowful at a time.
QImage GrabPage(PageView view) {
    Viewport& viewport = Viewport::From(view);
    QImage page{viewport.pageRect().size(), QImage::Format_RGB32};
    if (page.isNull()) Raise(kErrNoMemory);
    QPainter painter{&page};
    for (int y = 0; y < page.height(); y += viewport.widget().height()) {
        for (int x = 0; x < page.width(); x += viewport.widget().width()) {
            const QPoint corner = viewport.pageRect().topLeft() + QPoint{x, y};
            ViewPageViewScrollTo(view, {corner.x(), corner.y()});
            ViewPageViewDrawNow(view);
            painter.drawPixmap(-Viewport::From(view).pageRect().topLeft(), viewport.widget().grab());
        }
    }
    return page;
}

}  // namespace

void Application::MoveMouse(ViewDoc window, Spot to) {
    Approach(window, to);
    Settle();
}

void Application::Click(ViewDoc window, Spot at, Press press) {
    const auto held = Holding(press.modifiers);
    const std::optional<QPoint> place = Approach(window, at);
    for (int32_t count = 0; count < press.clicks && place && ViewDocIsValid(window); ++count) {
        Stroke(window, *place, {}, press.button == Button::Left ? Qt::LeftButton : Qt::RightButton, count % 2 == 1);
    }
    Settle();
}

void Application::Drag(ViewDoc window, Spot from, const std::vector<FixedPoint>& path, Modifiers modifiers) {
    const auto held = Holding(modifiers);
    if (const std::optional<QPoint> start = Approach(window, from)) {
        std::vector<QPoint> places;
        places.reserve(path.size());
        for (const FixedPoint point : path) {
            places.push_back(ui::ToQt(ViewPageViewPointToDevice(ViewDocGetPageView(window), point)));
        }
        Stroke(window, *start, places, Qt::LeftButton, false);
    }
    Settle();
}

void Application::Type(std::string_view text, Modifiers modifiers) {
    const auto held = Holding(modifiers);
    for (const char32_t code : ui::ToQt(text).toUcs4()) {
        ui::user::Type(KeyboardWindow(), QString::fromUcs4(&code, 1).toStdString(), ToPlatform(modifiers));
        Settle();
    }
}

void Application::PressKey(ui::Key key, Modifiers modifiers) {
    const auto held = Holding(modifiers);
    ui::user::Press(KeyboardWindow(), key, ToPlatform(modifiers));
    Settle();
}

std::string Application::Tip(ViewDoc window) const {
    return DocWindow::From(window).viewport().widget().toolTip().toStdString();
}

Application::Picture Application::Render(ViewDoc window, int32_t page, Fixed zoom) {
    if (page < 0 || page >= ModelDocGetPageCount(ViewDocGetModelDoc(window))) Raise(kErrBadArgument);
    const PageView view = ViewDocGetPageView(window);
    const Busy busy;
    // A batch run draws its pages without their content until a rendering asks for them, so a page drawn that way is
    // drawn again, whole, before its picture is taken.
    const bool drewContent = std::exchange(gDrawsPageContent, true);
    const ScopeExit restoring{[=] { gDrawsPageContent = drewContent; }};
    if (!drewContent) Viewport::From(view).InvalidatePage();
    ViewPageViewGoToPage(view, page);
    const ViewDef before = ViewDocGetViewDef(window);
    ViewDocSetViewDef(window, {.page = before.page, .zoom = zoom, .scroll = before.scroll, .pane = before.pane});
    const QImage image = GrabPage(view);
    ViewDocSetViewDef(window, before);
    return PictureOf(image);
}

Application::Picture Application::Shown(ViewDoc window) const {
    // Qt paints what is out of date when it next gets round to it, which a person would not notice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QWidget& widget = DocWindow::From(window).viewport().widget();
    const QPoint corner = widget.mapTo(widget.window(), QPoint{});
    const QPixmap shot =
        widget.screen()->grabWindow(widget.window()->winId(), corner.x(), corner.y(), widget.width(), widget.height());
    return PictureOf(shot.toImage().convertToFormat(QImage::Format_RGB32));
}

void Application::Picture::SavePng(const std::filesystem::path& path) const {
    static_assert(sizeof(ui::Color) == 3);
    const QImage image{reinterpret_cast<const uchar*>(pixels.data()), width, height, 3 * width, QImage::Format_RGB888};
    QBuffer png;
    if (!image.save(&png, "PNG")) Raise(kErrFileWrite);
    FileReplace(path, png.data().toStdString());
}

}  // namespace folivo::host
