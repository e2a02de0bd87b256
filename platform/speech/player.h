#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/speech/audio_output.h"

namespace folivo::platform {

/// Plays a queue of sounds, one after another, on a thread that starts with the first of them.
class Player {
public:
    /// Takes the next samples. False asks the sound to end.
    using Sink = std::function<bool(std::span<const int16_t>)>;
    /// Makes its samples, on the player's thread.
    using Sound = std::function<void(const Sink&)>;

    Player(std::unique_ptr<AudioOutput> output, int sampleRate);
    ~Player();

    void Queue(Sound sound);
    void Pause();
    /// False when nothing is queued or under way.
    bool Resume();
    /// Cuts the sound under way short, drops the rest and ends a pause.
    void Reset();
    bool IsPlaying();

private:
    void Run();
    void PlayQueue(std::unique_lock<std::mutex>& lock);
    bool Write(std::span<const int16_t> samples);

    const std::unique_ptr<AudioOutput> output_;
    const int sampleRate_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Sound> queue_;
    /// A stretch of sound is under way, and no Reset has cut it.
    bool playing_ = false;
    bool paused_ = false;
    bool quitting_ = false;
    std::thread thread_;
};

}  // namespace folivo::platform
