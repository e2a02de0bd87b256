/*
 * Feeds queued sounds to the audio device from one worker thread; callers only change the queue
 * and the flags under `mutex_` and wake the thread through `changed_`. Run waits for work,
 * PlayQueue opens the device for one stretch of sounds, and Write passes their samples on in
 * blocks. Clearing `playing_` cuts a stretch, which the thread notices at its next locked check.
 */
#include "platform/speech/player.h"

#include <algorithm>

namespace folivo::platform {
namespace {

/// Samples written at a time: about as late as a pause or a reset can be heard.
constexpr size_t kBlockSize = 1024;

}  // namespace

Player::Player(std::unique_ptr<AudioOutput> output, int sampleRate)
    : output_(std::move(output)), sampleRate_(sampleRate) {}

Player::~Player() {
    {
        const std::lock_guard lock{mutex_};
        quitting_ = true;
    }
    // Must come after `quitting_` is set: its notification is what wakes a waiting thread, which
    // would otherwise sleep on and block the join.
    Reset();
    if (thread_.joinable()) thread_.join();
}

void Player::Queue(Sound sound) {
    const std::lock_guard lock{mutex_};
    queue_.push_back(std::move(sound));
    if (!thread_.joinable()) thread_ = std::thread{&Player::Run, this};
    changed_.notify_one();
}

void Player::Pause() {
    const std::lock_guard lock{mutex_};
    paused_ = true;
}

bool Player::Resume() {
    const std::lock_guard lock{mutex_};
    paused_ = false;
    changed_.notify_one();
    return playing_ || !queue_.empty();
}

void Player::Reset() {
    const std::lock_guard lock{mutex_};
    queue_.clear();
    playing_ = paused_ = false;
    changed_.notify_one();
}

bool Player::IsPlaying() {
    const std::lock_guard lock{mutex_};
    return !paused_ && (playing_ || !queue_.empty());
}

void Player::Run() {
    std::unique_lock lock{mutex_};
    while (true) {
        changed_.wait(lock, [&] { return quitting_ || (!paused_ && !queue_.empty()); });
        if (quitting_) return;
        playing_ = true;
        PlayQueue(lock);
        playing_ = false;
    }
}

/// One stretch of sound. The device is slow, so it is never called under the lock.
void Player::PlayQueue(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    const bool opened = output_->Open(sampleRate_);
    lock.lock();
    if (!opened) {
        // After a Reset the queue holds only sounds queued since, so they stay for the next
        // stretch.
        if (playing_) queue_.clear();
        return;
    }

    while (playing_ && !queue_.empty()) {
        // Moved out first, since Reset may clear the queue while the sound runs unlocked.
        const Sound sound = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        sound([this](std::span<const int16_t> samples) { return Write(samples); });
        lock.lock();
    }

    // True when the queue ran dry, false when a Reset cut the stretch.
    const bool playOut = playing_;
    lock.unlock();
    output_->Close(playOut);
    lock.lock();
}

bool Player::Write(std::span<const int16_t> samples) {
    while (!samples.empty()) {
        {
            std::unique_lock lock{mutex_};
            // A pause holds the sound here, between blocks. Testing `playing_` as well lets a
            // Reset through even when another Pause follows at once.
            changed_.wait(lock, [&] { return !paused_ || !playing_; });
            if (!playing_) return false;
        }
        const size_t count = std::min(samples.size(), kBlockSize);
        if (!output_->Write(samples.first(count))) return false;
        samples = samples.subspan(count);
    }
    return true;
}

}  // namespace folivo::platform
