// How long the scripts of one input may run before they are stopped.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace folivo::fuzz {

/// Presses Escape, from a thread of its own, once an input has run for longer than its budget, and again every few
/// milliseconds until the input ends. The script engine's interrupt asks whether Escape was pressed, and ends the
/// script that runs: a script that runs for ever costs the input its budget, and those after it almost nothing.
class ScriptBudget {
public:
    static constexpr std::chrono::milliseconds kBudget{250};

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
    void Watch();

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Resting;
    uint64_t input_ = 0;
    std::chrono::steady_clock::time_point started_;
    bool idle_ = false;
    std::thread thread_;
};

}  // namespace folivo::fuzz
