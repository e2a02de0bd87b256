// The speech driver: the functions behind the "TTS" table, and the one place that talks to the engine.
#pragma once

#include <cstdint>
#include <string_view>

namespace folivo::forms {

#define TABLE_OPS "sdk/ops/speech.def"
#define TABLE_VISIT VisitSpeechTable
#include "sdk/serve_table.inc"

/// SpeechQueueText for a text in UTF-8, which loses no character that the host encoding lacks.
bool SpeechQueueUtf8(std::string_view text, bool noVoice);

}  // namespace folivo::forms
