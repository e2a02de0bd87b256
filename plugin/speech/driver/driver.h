// The speech driver: the functions behind the "TTS" table, and the one place that talks to the engine.
#pragma once

#include <cstdint>

namespace folivo::forms {

#define TABLE_OPS "sdk/ops/speech.def"
#define TABLE_VISIT VisitSpeechTable
#include "sdk/serve_table.inc"

}  // namespace folivo::forms
