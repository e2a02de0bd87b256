#include "platform/speech/audio_output.h"

#include <dlfcn.h>
#include <pcaudiolib/audio.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace folivo::platform {
namespace {

/// The sound library's own report of every failed attempt, several lines each, is silenced; the user hears once
/// that there is no device. Found at run time, because the sound library brings it and we link no more of it.
using SoundLibraryReport = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                    ...);
void SilentReport(const char*, int, const char*, int, const char*, ...) {}

void SilenceSoundLibrary() {
    using SetReport = int (*)(SoundLibraryReport);
    if (const auto set = reinterpret_cast<SetReport>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) {
        set(SilentReport);
    }
}

/// Whether the machine has been found to have no output: found out once for the whole process, whose players run
/// on threads of their own.
std::atomic<bool> gHasNoDevice = false;
std::once_flag gSilenced;

std::function<std::unique_ptr<AudioOutput>()> gSubstitute;

class SystemOutput final : public AudioOutput {
public:
    bool Open(int sampleRate) override {
        if (gHasNoDevice) return false;
        if (!device_) device_.reset(create_audio_device_object(nullptr, "Folivo", "Speech"));
        // After the first call into the sound library, which loads it and the libraries that bring the report.
        std::call_once(gSilenced, SilenceSoundLibrary);
        if (device_ && audio_object_open(device_.get(), AUDIO_OBJECT_FORMAT_S16LE, sampleRate, 1) == 0) return true;
        if (!gHasNoDevice.exchange(true)) {
            std::fputs("folivo: There is no sound device, so speech and sounds stay silent.\n", stderr);
        }
        return false;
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

std::unique_ptr<AudioOutput> SystemAudioOutput() {
    return gSubstitute ? gSubstitute() : std::make_unique<SystemOutput>();
}

void AudioOutputSubstitute(std::function<std::unique_ptr<AudioOutput>()> factory) { gSubstitute = std::move(factory); }

}  // namespace folivo::platform
