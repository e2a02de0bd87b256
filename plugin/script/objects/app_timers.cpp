// Timers: idle procedures that run a script. One runs only while a script holds its TimeOut object.
#include <unordered_map>

#include "plugin/script/events/run_script.h"
#include "plugin/script/objects/app_methods.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/objects.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

constexpr double kTicksPerMillisecond = 0.06;

enum class Repeat : bool { No, Yes };

struct Timer : Tracked<Timer> {
    /// With its own copies of the event's texts.
    Timer(TextStr text, const EventRecord& current, Repeat repeats)
        : script(std::move(text)), event(current), repeat(repeats) {
        if (event.value) event.value = &(value = *event.value);
        if (event.change) event.change = &(change = *event.change);
    }

    TextStr script, value, change;
    EventRecord event;
    Repeat repeat;
    /// The host's first call comes at once, and only starts the wait.
    bool armed = false;
};
using TimerRef = std::shared_ptr<Timer>;

struct Registration {
    ModelDoc doc;
    std::weak_ptr<Timer> timer;
};
/// The timers that the host knows, by their client data.
std::unordered_map<void*, Registration> gRegistered;

void TimerProc(void* client);

void Unregister(void* client) {
    if (gRegistered.erase(client) > 0) ViewRemoveIdleProc(TimerProc, client);
}

void TimerProc(void* client) {
    const auto found = gRegistered.find(client);
    // Held here, the timer survives a collection during its own script.
    const TimerRef timer = found != gRegistered.end() ? found->second.timer.lock() : nullptr;
    if (!timer) return Unregister(client);
    if (!std::exchange(timer->armed, true)) return;

    const ModelDoc doc = found->second.doc;
    if (timer->repeat == Repeat::No) Unregister(client);
    const size_t stoppedBefore = js::RunsStopped();
    JSRunEventScript(doc, timer->script, timer->event);
    // A run that had to be stopped would be stopped again at every turn, and leave nothing else time to run.
    if (js::RunsStopped() != stoppedBefore) Unregister(client);
}

void DropTimersOf(ModelDoc doc, void*) {
    for (const auto& [client, registration] : std::unordered_map{gRegistered}) {
        if (registration.doc == doc) Unregister(client);
    }
}

const js::Class kTimeOutClass{"TimeOut"};

js::Value StartTimer(const js::Call& call, Repeat repeat) {
    call.RequireCount(1, 2);
    const double milliseconds = call[1].number();
    js::Require(milliseconds > 0, js::Error::InvalidArguments);
    TextStr script = PdfTextOf(call[0]);
    const ModelDoc doc = ViewDocGetModelDoc(RequireEventView());

    const auto timer = std::make_shared<Timer>(std::move(script), *EventCurrent(), repeat);
    void* client = timer->handle().ToClientData();
    ViewAddIdleProc(TimerProc, client,
                    static_cast<int32_t>(std::min<double>(milliseconds * kTicksPerMillisecond, INT32_MAX)));
    gRegistered[client] = {doc, timer};
    return js::NewObject(kTimeOutClass, timer);
}

}  // namespace

void TimersInit() { Listen(notification::DocWillClose, DropTimersOf); }

js::Value AppSetTimeOut(const js::Call& call) { return StartTimer(call, Repeat::No); }
js::Value AppSetInterval(const js::Call& call) { return StartTimer(call, Repeat::Yes); }

void AppClearTimeOut(const js::Call& call) {
    call.RequireCount(1);
    js::Require(call[0].isObject() || call[0].isNull(), js::Error::InvalidArguments);
    if (const TimerRef* timer = call[0].datum<TimerRef>()) Unregister((*timer)->handle().ToClientData());
}

}  // namespace folivo::forms
