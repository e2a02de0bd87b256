#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace folivo::platform {

/// Where sound goes: 16-bit samples of one channel. One thread uses it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Called before each stretch of sound. False when there is no device.
    virtual bool Open(int sampleRate) = 0;
    /// Returns when the device has taken the samples; false when it failed.
    virtual bool Write(std::span<const int16_t> samples) = 0;
    /// Ends the stretch, after playing or dropping what the device still holds.
    virtual void Close(bool playOut) = 0;
};

/// The system's default device, which is not touched before the first Open.
std::unique_ptr<AudioOutput> SystemAudioOutput();

/// Makes SystemAudioOutput answer what `factory` does, for the speech engines and players made from now on.
void AudioOutputSubstitute(std::function<std::unique_ptr<AudioOutput>()> factory);

}  // namespace folivo::platform
