// What libFuzzer calls: the target that FOLIVO_FUZZ_TARGET names, in one viewer for the whole run.
#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "fuzz/targets.h"

namespace {

/// How long the scripts of one input may run before Escape stops them, as a person would stop them.
constexpr std::chrono::milliseconds kScriptBudget{250};

/// Presses Escape, from a thread of its own, once an input has run for longer than its budget. The engine's
/// interrupt asks whether Escape was pressed, and ends the script that runs.
class ScriptBudget {
public:
    ScriptBudget() : thread_([this] { Watch(); }) {
        // The key that the press comes from is made here, where Qt keeps its devices, rather than on the thread.
        QInputDevice::primaryKeyboard();
    }
    ~ScriptBudget() {
        Enter(State::Ending);
        thread_.join();
    }

    void Begin() { Enter(State::Running); }
    /// Drops a press that nothing has seen yet, so that the next input does not begin stopped.
    void End() {
        Enter(State::Resting);
        if (QCoreApplication::instance()) QCoreApplication::removePostedEvents(qApp, QEvent::KeyPress);
    }

private:
    enum class State { Resting, Running, Ending };

    void Enter(State state) {
        const std::lock_guard lock{mutex_};
        state_ = state;
        ++input_;
        changed_.notify_one();
    }

    void Watch() {
        std::unique_lock lock{mutex_};
        while (state_ != State::Ending) {
            if (state_ != State::Running) {
                changed_.wait(lock);
                continue;
            }
            const uint64_t input = input_;
            if (changed_.wait_for(lock, kScriptBudget, [&] { return input_ != input; })) continue;
            QCoreApplication::postEvent(qApp, new QKeyEvent{QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier});
            // Once for each input; a script that runs on gets the next press after another budget.
            changed_.wait_for(lock, kScriptBudget, [&] { return input_ != input; });
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Resting;
    uint64_t input_ = 0;
    std::thread thread_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const folivo::fuzz::Target target = folivo::fuzz::FindTarget(FOLIVO_FUZZ_TARGET);
    static folivo::test::Viewer& viewer = folivo::test::SharedViewer();
    static ScriptBudget budget;
    budget.Begin();
    target(viewer, {reinterpret_cast<const char*>(data), size});
    budget.End();
    // What the viewer noted for the tests would otherwise grow for the whole run.
    viewer.alerts.clear();
    viewer.console.clear();
    // The documents that a target keeps open are closed while the libraries that hold them are still whole: what
    // they made at the first input ends after this.
    static const int quitFirst = std::atexit([] { folivo::test::SharedViewer().Quit(); });
    (void)quitFirst;
    return 0;
}
