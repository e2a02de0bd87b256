#pragma once

#include "platform/speech/audio_output.h"
#include "platform/speech/speech_engine.h"

namespace folivo::platform {

/// eSpeak NG speaking into `output`; null when its data is not installed. One may exist at a time.
std::unique_ptr<SpeechEngine> EspeakEngineCreate(std::unique_ptr<AudioOutput> output);

}  // namespace folivo::platform
