// The speech driver: the functions behind the "TTS" table, and the one place that talks to the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folivo::forms {

#define TABLE_OPS "sdk/ops/speech.def"
#define TABLE_VISIT VisitSpeechTable
#include "sdk/serve_table.inc"

// The same as the table's entries for texts in UTF-8, which lose no character that the host encoding lacks.
bool SpeechQueueUtf8(std::string_view text, bool noVoice);
std::optional<std::string> SpeechGetPunctuationsUtf8();
void SpeechSetPunctuationsUtf8(std::string_view text);

}  // namespace folivo::forms
