// The "TTS" table, which the forms plug-in publishes: speech and sound cues for other plug-ins.
#pragma once

#include "sdk/core.h"

namespace folivo::tts_api {

#define TABLE SpeechTable
#define TABLE_NAME "TTS"
#define TABLE_VERSION 0x10011
#define TABLE_OPS "sdk/ops/speech.def"
#include "sdk/declare_table.inc"

}  // namespace folivo::tts_api
