#include "fuzz/budget.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>

namespace folivo::fuzz {
namespace {

/// How often a script that has outrun the budget is told again: each one after it, in the same input, stops as soon
/// as the engine's interrupt asks.
constexpr std::chrono::milliseconds kAgain{10};

}  // namespace

ScriptBudget::ScriptBudget() : thread_([this] { Watch(); }) {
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
    return idle_;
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
        if (changed_.wait_until(lock, started_ + kBudget, ended)) continue;
        do {
            QCoreApplication::postEvent(qApp, new QKeyEvent{QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier});
        } while (!changed_.wait_for(lock, kAgain, ended));
    }
}

}  // namespace folivo::fuzz
