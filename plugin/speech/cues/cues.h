// Speech cues say what happens in the viewer, and sound cues play a tone for it. Each kind is silent unless
// its preference is on. Texts are host-encoded. No cue raises.
#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/document.h"

namespace folivo::forms {

/// Listens to the viewer's documents and pages, and adds the speech menu items.
void SpeechCuesInit();

/// Stops what is being spoken and speaks `text`, unless it is empty.
void SpeechCueText(std::string_view text);

/// Speaks the name, kind and value of a field that has gained the focus.
void SpeechDescribeField(FieldNode field, ModelAnnot widget);

/// Says that the page has no field for Tab to go to.
void SpeechCueNoFields();

/// Speaks `text` with these settings (steps from 0 to 10, words a minute), then goes back to the former ones.
void SpeechSpeakWithVoice(uint32_t pitch, uint32_t volume, uint32_t rate, std::string_view text);

/// Plays the sound cue of that name, such as "ActionCut".
void SoundCuePlay(std::string_view name, bool stopFirst);

}  // namespace folivo::forms
