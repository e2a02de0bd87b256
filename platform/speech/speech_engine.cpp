/*
 * Hands out the substitute factory's engine when one is set, otherwise eSpeak NG on the system's
 * audio output.
 */
#include "platform/speech/speech_engine.h"

#include "platform/speech/espeak_engine.h"

namespace folivo::platform {
namespace {

std::function<std::unique_ptr<SpeechEngine>()> gSubstitute;

}  // namespace

std::unique_ptr<SpeechEngine> SpeechEngineCreate() {
    return gSubstitute ? gSubstitute() : EspeakEngineCreate(SystemAudioOutput());
}

// An empty `factory` brings the system's engine back.
void SpeechEngineSubstitute(std::function<std::unique_ptr<SpeechEngine>()> factory) {
    gSubstitute = std::move(factory);
}

}  // namespace folivo::platform
