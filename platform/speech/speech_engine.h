// Text-to-speech: voices, and one ordered queue of text, silence and named waves. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace folivo::platform {

enum class Gender { Neutral, Female, Male };

struct Voice {
    /// What the engine knows the voice by.
    std::string id;
    /// What people know it by.
    std::string name;
    Gender gender = Gender::Neutral;
    int age = kAdultAge;

    static constexpr int kAdultAge = 30;
};

/// No call blocks on the sound itself.
class SpeechEngine {
public:
    static constexpr uint32_t kFullVolume = 65535;

    virtual ~SpeechEngine() = default;

    /// The installed voices, the default one first.
    virtual std::vector<Voice> Voices() = 0;
    /// Lets text be queued under the voice's name, and gives the engine that voice's own pitch.
    virtual bool AddVoice(const Voice& voice) = 0;
    /// Lets a wave file be queued by giving its name, in any case, as the whole text.
    virtual bool RegisterWave(std::string_view name, const std::string& path) = 0;

    /// Pitch and volume hold for what is queued afterwards.
    virtual uint16_t Pitch() = 0;
    virtual void SetPitch(uint16_t pitch) = 0;
    virtual void SetVolume(uint32_t volume) = 0;

    /// Queues tagged text (see tagged_text.h). A name that no added voice has means the default voice.
    virtual bool Queue(std::string_view text, std::string_view voiceName) = 0;
    /// Speaks plain text at once, in place of what is queued.
    virtual void SpeakNow(std::string_view text) = 0;

    virtual bool Pause() = 0;
    /// False when nothing is queued or under way.
    virtual bool Resume() = 0;
    /// Stops, and drops what is queued.
    virtual bool Reset() = 0;
    /// Whether something is queued or under way and not paused.
    virtual bool IsSpeaking() = 0;
};

/// The system's engine, speaking through the system's audio device; null when there is none.
std::unique_ptr<SpeechEngine> SpeechEngineCreate();

/// Makes SpeechEngineCreate answer what `factory` does.
void SpeechEngineSubstitute(std::function<std::unique_ptr<SpeechEngine>()> factory);

}  // namespace folivo::platform
