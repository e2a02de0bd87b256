#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace folivo::forms::js {

/// Calls `tick`, on a thread of its own, every few milliseconds while it is armed. Unarmed it sleeps.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> tick) : thread_([this, tick = std::move(tick)] { Watch(tick); }) {}
    ~Watchdog() { Enter(State::Ending); }

    void Arm() { Enter(State::Armed); }
    void Disarm() { Enter(State::Resting); }

private:
    enum class State { Resting, Armed, Ending };
    static constexpr std::chrono::milliseconds kPeriod{20};

    void Enter(State state) {
        state_ = state;
        state_.notify_one();
    }

    void Watch(const std::function<void()>& tick) {
        for (state_.wait(State::Resting); state_ != State::Ending; state_.wait(State::Resting)) {
            std::this_thread::sleep_for(kPeriod);
            if (state_ == State::Armed) tick();
        }
    }

    std::atomic<State> state_ = State::Resting;
    std::jthread thread_;
};

}  // namespace folivo::forms::js
