/*
 * Keeps count of what makes the viewer busy, and runs timed idle procedures while that count is 0.
 * A single timer waits for the procedure due first; RunIdleProcs runs those that are due and sets
 * it again, as do adding a procedure and the end of the last busy scope.
 */
#include "host/viewer/events.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "host/viewer/frame.h"

namespace folivo::host {
namespace {

using Clock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 60>>;

struct Idler {
    IdleProc procedure;
    void* client;
    Ticks period;
    Clock::time_point due;
    // Tells entries apart even when one procedure is added twice with the same client, and stays
    // right when the vector moves them.
    uint64_t serial;
};

std::vector<Idler> gIdlers;
uint64_t gIdlersAdded = 0;
int32_t gBusyDepth = 0;

// Rounded up, so never early. A tick is a sixtieth of a second: 30 make half a second.
Clock::time_point After(Ticks delay) { return Clock::now() + ceil<Clock::duration>(delay); }

QTimer& IdleTimer() {
    static QTimer* const timer = [] {
        auto* made = new QTimer{qApp};
        made->setSingleShot(true);
        made->setTimerType(Qt::PreciseTimer);
        made->callOnTimeout(RunIdleProcs);
        return made;
    }();
    return *timer;
}

/// The timer runs only while there is something to wait for, so a viewer at rest uses no processor.
void ScheduleIdle() {
    if (gIdlers.empty() || !IsIdle()) return IdleTimer().stop();
    // An overdue procedure gives a negative wait, which becomes 0.
    const auto wait = ceil<std::chrono::milliseconds>(std::ranges::min(gIdlers, {}, &Idler::due).due - Clock::now());
    IdleTimer().start(static_cast<int>(std::clamp<int64_t>(wait.count(), 0, INT32_MAX)));
}

void LeaveBusy() {
    // Scopes nest: from 2 to 1 the viewer stays busy. An end without a beginning is ignored.
    if (gBusyDepth == 0 || --gBusyDepth > 0) return;
    ScheduleIdle();
    Frame::RefreshAllSoon();
}

}  // namespace

Busy::Busy() { ++gBusyDepth; }
Busy::~Busy() { LeaveBusy(); }

void ViewBeginModal() { ++gBusyDepth; }
void ViewEndModal() { LeaveBusy(); }

bool IsIdle() { return gBusyDepth == 0; }

void Dispatch(const std::function<void()>& handler) {
    const Busy busy;
    Reporting(handler);
}

bool RunIdleProcs() {
    if (!IsIdle()) return false;
    // Serials are gathered first, because a procedure may add or remove others while it runs.
    std::vector<uint64_t> due;
    for (const Idler& idler : gIdlers) {
        if (idler.due <= Clock::now()) due.push_back(idler.serial);
    }
    for (const uint64_t serial : due) {
        const auto idler = std::ranges::find(gIdlers, serial, &Idler::serial);
        if (idler == gIdlers.end()) continue;
        // One that stays for every idle time must not make the viewer spin.
        idler->due = After(std::max(idler->period, Ticks{1}));
        // Runs from a copy, as the procedure may remove its own entry.
        Dispatch([running = *idler] { running.procedure(running.client); });
    }
    ScheduleIdle();
    return !due.empty();
}

void ViewAddIdleProc(IdleProc idle, void* client, int32_t period) {
    gIdlers.push_back({idle, client, Ticks{period}, After(Ticks{period}), ++gIdlersAdded});
    ScheduleIdle();
}

void ViewRemoveIdleProc(IdleProc idle, void* client) {
    std::erase_if(gIdlers, [&](const Idler& idler) { return idler.procedure == idle && idler.client == client; });
}

}  // namespace folivo::host
