// Functions whose owners are not written yet, each with the least behaviour that lets its callers run.
#include "plugin/core/base/upcalls.h"
#include "plugin/script/upcalls.h"
#include "plugin/speech/cues/cues.h"
#include "plugin/speech/driver/driver.h"

namespace folivo::forms {

// speech/

void SpeechCueAlert(ui::Icon, ui::Buttons, std::string_view) {}
void SpeechCueAlertButton(ui::Answer) {}
void SpeechCueText(std::string_view) {}
void SpeechDescribeField(FieldNode, ModelAnnot) {}
void SpeechSpeakWithVoice(uint32_t, uint32_t, uint32_t, std::string_view) {}
void SoundCuePlay(std::string_view, bool) {}
bool SpeechTerm() { return true; }

// authoring/

std::optional<TextStr> LaunchTextDialog(const TextDialog&) { return std::nullopt; }
bool LaunchListDialog(const ListDialog&) { return false; }
std::optional<std::string> LaunchResponseDialog(std::string_view, std::string_view, std::string_view, size_t, ViewDoc) {
    return std::nullopt;
}
void MenuCalcOrderExecute(void*) {}
bool FormToolIsActive(ViewDoc) { return false; }

}  // namespace folivo::forms
