#include "platform/speech/audio_output.h"

#include <pcaudiolib/audio.h>

namespace folivo::platform {
namespace {

class SystemOutput final : public AudioOutput {
public:
    bool Open(int sampleRate) override {
        if (!device_) device_.reset(create_audio_device_object(nullptr, "Folivo", "Speech"));
        return device_ && audio_object_open(device_.get(), AUDIO_OBJECT_FORMAT_S16LE, sampleRate, 1) == 0;
    }

    bool Write(std::span<const int16_t> samples) override {
        return audio_object_write(device_.get(), samples.data(), samples.size_bytes()) == 0;
    }

    void Close(bool playOut) override {
        (playOut ? audio_object_drain : audio_object_flush)(device_.get());
        audio_object_close(device_.get());
    }

private:
    std::unique_ptr<audio_object, void (*)(audio_object*)> device_{nullptr, audio_object_destroy};
};

}  // namespace

std::unique_ptr<AudioOutput> SystemAudioOutput() { return std::make_unique<SystemOutput>(); }

}  // namespace folivo::platform
