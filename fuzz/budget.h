// How long the scripts of one input may run before they are stopped.
#pragma once

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace folivo::fuzz {

/// Presses Escape, from a thread of its own, once an input has had its budget of the viewer's thread, and again every
/// few milliseconds until the input ends. The script engine's interrupt asks whether Escape was pressed, and ends the
/// script that runs: a script that runs for ever costs the input its budget, and those after it almost nothing.
class ScriptBudget {
public:
    /// Of the CPU time of the viewer's thread, which runs the scripts and all else that the input does: a machine busy
    /// with other work gives that thread less of each second, and its scripts are not stopped sooner for that, nor the
    /// outcome of an input changed by the load. An input that waits without running anything is stopped once eight
    /// budgets have passed on the clock: a thread that gets an eighth of a core is rare even on a crowded machine.
    /// An unoptimised build (the sanitizers' tests) does the same work some four times slower, and gets as much more.
#ifdef __OPTIMIZE__
    static constexpr std::chrono::milliseconds kBudget{250};
#else
    static constexpr std::chrono::milliseconds kBudget{1000};
#endif
    static constexpr std::chrono::milliseconds kLongest = 8 * kBudget;

    /// To be made while the viewer runs, on its thread.
    ScriptBudget();
    ScriptBudget(const ScriptBudget&) = delete;
    ScriptBudget& operator=(const ScriptBudget&) = delete;
    ~ScriptBudget();

    void Begin();
    /// Drops the presses that nothing has seen, so that the next input does not begin stopped.
    void End();

private:
    enum class State { Resting, Running, Ending };

    /// Answers whether the thread is waiting for an input to begin: only then must it be woken.
    bool Enter(State state);
    /// Waits until the running input has spent its budget (true) or has ended (false).
    bool Spend(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ended);
    void Watch();

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Resting;
    uint64_t input_ = 0;
    /// The CPU time clock of the viewer's thread.
    const clockid_t clock_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::nanoseconds startedCpu_{};
    bool idle_ = false;
    std::thread thread_;
};

}  // namespace folivo::fuzz
