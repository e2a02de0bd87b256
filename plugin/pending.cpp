// Functions whose owners are not written yet, each with the least behaviour that lets its callers run.
#include "plugin/core/base/upcalls.h"
#include "plugin/speech/cues/cues.h"

namespace folivo::forms {

// speech/

void SpeechCueAlert(ui::Icon, ui::Buttons, std::string_view) {}
void SpeechCueAlertButton(ui::Answer) {}
void SpeechCueText(std::string_view) {}
void SpeechDescribeField(FieldNode, ModelAnnot) {}
void SpeechSpeakWithVoice(uint32_t, uint32_t, uint32_t, std::string_view) {}
void SoundCuePlay(std::string_view, bool) {}

}  // namespace folivo::forms
