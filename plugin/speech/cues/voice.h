// What the cues share. They reach the driver through the "TTS" table, like any other plug-in.
#pragma once

#include "plugin/core/base/strings.h"

namespace folivo::forms {

/// Imports the table when it is not held yet, and answers whether it is there.
bool SpeechTableImport();
/// The table is there and the preference is on.
bool SpeechCuesEnabled();
bool SoundCuesEnabled();

/// The wording that the script files give a key such as "IDS_SPEECH_PAGE_NUM", with the arguments filled in.
/// Empty when they give none.
std::string SpeechMessage(std::string_view key, std::initializer_list<FormatArgument> arguments = {});

/// Queues a text, and answers whether there was one.
bool QueueText(std::string_view text);
/// Stops what is being spoken and speaks `text`, unless it is empty.
void Speak(std::string_view text);

/// The parts of SpeechCuesInit.
void DocumentCuesRegister();
void SpeechMenusRegister();

}  // namespace folivo::forms
