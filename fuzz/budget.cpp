#include "fuzz/budget.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>

namespace folivo::fuzz {
namespace {

/// How often a script that has outrun the budget is told again: each one after it, in the same input, stops as soon
/// as the engine's interrupt asks.
constexpr std::chrono::milliseconds kAgain{10};

clockid_t ThisThreadsClock() {
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    pthread_getcpuclockid(pthread_self(), &clock);
    return clock;
}

std::chrono::nanoseconds CpuTime(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds{time.tv_sec} + std::chrono::nanoseconds{time.tv_nsec};
}

}  // namespace

ScriptBudget::ScriptBudget() : clock_(ThisThreadsClock()), thread_([this] { Watch(); }) {
    // The key that the press comes from is made here, where Qt keeps its devices, rather than on the thread.
    QInputDevice::primaryKeyboard();
}

ScriptBudget::~ScriptBudget() {
    Enter(State::Ending);
    changed_.notify_one();
    thread_.join();
}

// The thread is not woken as each input begins and ends, which took two switches of threads for every input: it
// sleeps until the running input's budget is spent, and only then looks whether that input has ended meanwhile.
void ScriptBudget::Begin() {
    if (Enter(State::Running)) changed_.notify_one();
}

void ScriptBudget::End() {
    Enter(State::Resting);
    if (QCoreApplication::instance()) QCoreApplication::removePostedEvents(qApp, QEvent::KeyPress);
}

bool ScriptBudget::Enter(State state) {
    const std::lock_guard lock{mutex_};
    state_ = state;
    ++input_;
    started_ = std::chrono::steady_clock::now();
    startedCpu_ = CpuTime(clock_);
    return idle_;
}

bool ScriptBudget::Spend(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ended) {
    using std::chrono::steady_clock;
    for (;;) {
        const std::chrono::nanoseconds used = CpuTime(clock_) - startedCpu_, passed = steady_clock::now() - started_;
        if (used >= kBudget || passed >= kLongest) return true;
        // The thread has had at most as much CPU time as has passed, so its budget is not spent before this.
        if (changed_.wait_for(lock, std::min(kBudget - used, kLongest - passed), ended)) return false;
    }
}

void ScriptBudget::Watch() {
    std::unique_lock lock{mutex_};
    while (state_ != State::Ending) {
        if (state_ != State::Running) {
            idle_ = true;
            changed_.wait(lock);
            idle_ = false;
            continue;
        }
        const uint64_t input = input_;
        const auto ended = [&] { return input_ != input; };
        if (!Spend(lock, ended)) continue;
        do {
            QCoreApplication::postEvent(qApp, new QKeyEvent{QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier});
        } while (!changed_.wait_for(lock, kAgain, ended));
    }
}

}  // namespace folivo::fuzz
