#include "plugin/speech/cues/cues.h"

#include "plugin/core/base/prefs.h"
#include "plugin/core/base/upcalls.h"
#include "plugin/speech/cues/voice.h"
#include "plugin/speech/upcalls.h"
#include "sdk/speech.h"

namespace folivo::forms {

namespace tts = tts_api;

namespace {

std::string_view KeyOf(ui::Icon icon) {
    switch (icon) {
        case ui::Icon::Stop: return "IDS_SPEECH_ALERTICON_ERROR";
        case ui::Icon::Warning: return "IDS_SPEECH_ALERTICON_WARNING";
        case ui::Icon::Question: return "IDS_SPEECH_ALERTICON_QUESTION";
        case ui::Icon::Information: return "IDS_SPEECH_ALERTICON_STATUS";
        default: return {};
    }
}

std::string_view KeyOf(ui::Buttons buttons) {
    switch (buttons) {
        case ui::Buttons::Ok: return "IDS_SPEECH_ALERTTYPE_OK";
        case ui::Buttons::OkCancel: return "IDS_SPEECH_ALERTTYPE_OKCANCEL";
        case ui::Buttons::YesNo: return "IDS_SPEECH_ALERTTYPE_YESNO";
        case ui::Buttons::YesNoCancel: return "IDS_SPEECH_ALERTTYPE_YESNOCANCEL";
        default: return {};
    }
}

std::string_view KeyOf(ui::Answer answer) {
    switch (answer) {
        case ui::Answer::Ok: return "IDS_SPEECH_ALERTBUTTON_OK";
        case ui::Answer::Cancel: return "IDS_SPEECH_ALERTBUTTON_CANCEL";
        case ui::Answer::No: return "IDS_SPEECH_ALERTBUTTON_NO";
        case ui::Answer::Yes: return "IDS_SPEECH_ALERTBUTTON_YES";
        default: return "IDS_SPEECH_ALERTBUTTON_ERROR";
    }
}

}  // namespace

bool SpeechTableImport() {
    return (tts::SpeechTable::IsPresent() || TableRequest<tts::SpeechTable>()) &&
           SupTableIsValid(tts::SpeechTable::entries);
}

bool SpeechCuesEnabled() { return TryOr(false, SpeechTableImport) && PrefGet(pref::SpeechCues); }

bool SoundCuesEnabled() { return TryOr(false, SpeechTableImport) && PrefGet(pref::SoundCues); }

std::string SpeechMessage(std::string_view key, std::initializer_list<FormatArgument> arguments) {
    return key.empty() ? "" : StrFormat(JSGetGlobalString(key), arguments);
}

bool QueueText(std::string_view text) {
    if (!text.empty()) tts::SpeechQueueText(std::string{text}.c_str(), false);
    return !text.empty();
}

void Speak(std::string_view text) {
    if (text.empty()) return;
    tts::SpeechStop();
    QueueText(text);
    tts::SpeechTalk();
}

void SpeechCuesInit() {
    DocumentCuesRegister();
    SpeechMenusRegister();
}

void SpeechCueText(std::string_view text) {
    if (SpeechCuesEnabled()) Speak(text);
}

void SpeechCueNoFields() {
    if (SpeechCuesEnabled()) Speak(SpeechMessage("IDS_SPEECH_FIELDS_NONE"));
}

void SpeechCueAlert(ui::Icon icon, ui::Buttons buttons, std::string_view text) {
    if (text.empty() || !SpeechCuesEnabled()) return;
    tts::SpeechStop();
    QueueText(SpeechMessage(KeyOf(icon)));
    QueueText(text);
    QueueText(SpeechMessage(KeyOf(buttons)));
    tts::SpeechTalk();
}

void SpeechCueAlertButton(ui::Answer answer) {
    if (!SpeechCuesEnabled()) return;
    tts::SpeechStop();
    if (QueueText(SpeechMessage(KeyOf(answer)))) tts::SpeechTalk();
}

void SpeechSpeakWithVoice(uint32_t pitch, uint32_t volume, uint32_t rate, std::string_view text) {
    if (!SpeechCuesEnabled()) return;
    const auto setVoice = [](uint32_t newRate, uint32_t newPitch, uint32_t newVolume) {
        tts::SpeechSetRate(newRate);
        tts::SpeechSetPitch(newPitch);
        tts::SpeechSetVolume(newVolume);
    };
    tts::SpeechStop();
    const uint32_t former[] = {tts::SpeechGetRate(), tts::SpeechGetPitch(), tts::SpeechGetVolume()};
    setVoice(rate, pitch, volume);
    if (QueueText(text)) tts::SpeechTalk();
    setVoice(former[0], former[1], former[2]);
}

void SoundCuePlay(std::string_view name, bool stopFirst) {
    if (!SoundCuesEnabled()) return;
    if (stopFirst) tts::SpeechStop();
    if (tts::SpeechQueueSound(std::string{name}.c_str())) tts::SpeechTalk();
}

}  // namespace folivo::forms
