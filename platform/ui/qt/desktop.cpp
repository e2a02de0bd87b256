#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <iostream>

#include "platform/speech/player.h"
#include "platform/speech/wave_file.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/dialog_frame.h"
#include "platform/ui/stand_in.h"

namespace folivo::ui {
namespace {

bool gQuitting = false;

/// Qt cannot look into its queue. So while one of these lives the queue may be run: it notes Escape, and holds back
/// whatever would reach the program, to be posted again at its end.
class EscapeWatch : public QObject {
public:
    EscapeWatch() { qApp->installEventFilter(this); }
    ~EscapeWatch() override {
        qApp->removeEventFilter(this);
        for (auto& [receiver, event] : held_) {
            if (receiver) QCoreApplication::postEvent(receiver, event.release());
        }
    }

    bool pressed() const { return pressed_; }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) return pressed_ = true;
            // Who asks to quit wants what holds the viewer stopped as much; the keys are kept for the quit itself.
            if (key->matches(QKeySequence::Quit)) pressed_ = true;
        }
        // So does who closes a window through the window manager; the close, too, is kept until then.
        if (type == QEvent::Close && event->spontaneous()) pressed_ = true;
        // Timers wait while the keys are looked at: one that is not served now fires again later, so none is lost.
        if (type == QEvent::Timer) return true;
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        const bool paints = type == QEvent::UpdateRequest || type == QEvent::Expose || type == QEvent::Resize;
        if (!event->isInputEvent() && !paints && type != QEvent::Close) return false;
        held_.emplace_back(receiver, event->clone());
        event->ignore();
        return true;
    }

    bool pressed_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

const QScreen& Screen() {
    EnsureApplication();
    return *QApplication::primaryScreen();
}

QClipboard& Clipboard() {
    EnsureApplication();
    return *QApplication::clipboard();
}

}  // namespace

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static char name[] = "folivo", option[] = "-platform", platform[] = "offscreen";
    static char* arguments[] = {name, option, platform, nullptr};
    static int count = 3;
    // It lasts as long as the process, like the windows that still hang on it at exit.
    new QApplication(count, arguments);
}

DevRect ScreenBounds() { return FromQt(Screen().geometry()); }
int32_t ScreenDotsPerInch() { return qRound(Screen().logicalDotsPerInchY()); }

int32_t ScrollBarWidth() {
    EnsureApplication();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

Modifiers ModifiersDown() {
    if (const StandIn* standIn = CurrentStandIn()) return standIn->modifiers;
    EnsureApplication();
    return FromQt(QApplication::queryKeyboardModifiers());
}

bool EscapePressed() {
    if (!QCoreApplication::instance()) return false;
    const EscapeWatch watch;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return watch.pressed();
}

bool StandInStopsScript(std::chrono::milliseconds held, bool formatting) {
    const StandIn* standIn = CurrentStandIn();
    return standIn && standIn->stopScript && standIn->stopScript(held, formatting);
}

void PumpEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void Quit() {
    gQuitting = true;
    QCoreApplication::exit();
}

bool IsQuitting() { return gQuitting; }

std::optional<std::string> ClipboardText() {
    const QMimeData* data = Clipboard().mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    return data->text().toStdString();
}

void SetClipboardText(std::string_view text) { Clipboard().setText(ToQt(text)); }

void Log(std::string_view text) {
    const StandIn* standIn = CurrentStandIn();
    if (standIn && standIn->log) return standIn->log(text);
    if (standIn) std::cerr << text;
}

void Beep(BeepKind kind) {
    if (const StandIn* standIn = CurrentStandIn()) {
        if (standIn->beep) standIn->beep(kind);
        return;
    }
    EnsureApplication();
    QApplication::beep();
}

void PlaySound(std::string_view wave) {
    if (const StandIn* standIn = CurrentStandIn()) {
        if (standIn->sound) standIn->sound(wave);
        return;
    }
    constexpr int kSampleRate = 22050;
    static platform::Player player{platform::SystemAudioOutput(), kSampleRate};
    player.Reset();
    player.Queue([samples = platform::WaveDecode(wave, kSampleRate)](const auto& sink) { sink(samples); });
}

}  // namespace folivo::ui
