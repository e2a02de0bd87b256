// The `tts` object: the speech driver, as scripts see it.
#include <algorithm>
#include <cmath>

#include "plugin/core/base/prefs.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/objects.h"
#include "plugin/speech/driver/driver.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;

/// The integer part, towards zero. What is no number counts as 0, and a number below 0 or beyond what a setting
/// reads back as is its nearest end, where a wrap would turn -1 into the loudest volume.
uint32_t WholeNumber(const Value& value) {
    const double whole = std::trunc(value.number());
    return std::isnan(whole) ? 0 : static_cast<uint32_t>(std::clamp(whole, 0.0, double{INT32_MAX}));
}

template <const char* (*Get)(), bool (*Set)(const char*)>
js::Property TextProperty(const char* name) {
    return {name,
            [] {
                const char* text = Get();
                return text ? text : "";
            },
            [](const Value& value) { js::Require(Set(value.text().c_str())); }};
}

template <uint32_t (*Get)(), bool (*Set)(uint32_t)>
js::Property NumberProperty(const char* name) {
    return {name, [] { return static_cast<int32_t>(Get()); }, [](const Value& value) { Set(WholeNumber(value)); }};
}

template <const Pref<bool>& kCues>
js::Property CuesProperty(const char* name) {
    return {name, [] { return PrefGet(kCues); }, [](const Value& value) { PrefSet(kCues, value.boolean()); }};
}

/// The one argument. A user who has turned these cues off hears nothing more of the script.
Value CueArgument(const Call& call, const Pref<bool>& cues) {
    call.RequireCount(1);
    if (!PrefGet(cues)) js::Stop();
    return call[0];
}

void QueueText(const Call& call) { SpeechQueueUtf8(Utf8Of(CueArgument(call, pref::SpeechCues)), false); }

void QueueSound(const Call& call) { SpeechQueueSound(CueArgument(call, pref::SoundCues).text().c_str()); }

const char* GetNthSpeakerName(const Call& call) {
    call.RequireCount(1);
    const char* name = SpeechGetNthSpeakerName(call[0].integer());
    js::Require(name != nullptr);
    return name;
}

const js::Property kProperties[] = {
    {"available", SpeechInit},
    {"punctuations", [] { return Utf8Value(SpeechGetPunctuationsUtf8().value_or("")); },
     [](const Value& value) { SpeechSetPunctuationsUtf8(Utf8Of(value)); }},
    NumberProperty<SpeechGetRate, SpeechSetRate>("speechRate"),
    NumberProperty<SpeechGetCharacterScale, SpeechSetCharacterScale>("characterScale"),
    TextProperty<SpeechGetSpeaker, SpeechSetSpeaker>("speaker"),
    NumberProperty<SpeechGetVolume, SpeechSetVolume>("volume"),
    NumberProperty<SpeechGetPitch, SpeechSetPitch>("pitch"),
    {"numSpeakers", SpeechGetNumSpeakers},
    CuesProperty<pref::SpeechCues>("speechCues"),
    CuesProperty<pref::SoundCues>("soundCues"),
};

const js::Method kMethods[] = {
    {"talk", 0, [] { SpeechTalk(); }},
    {"letter", 1, QueueText},
    {"qText", 1, QueueText},
    {"qSound", 1, QueueSound},
    {"qTone", 1, [] {}},
    {"qSilence", 1, [](const Value& milliseconds) { SpeechQueueSilence(WholeNumber(milliseconds)); }},
    {"pause", 0, [] { SpeechPause(); }},
    {"resume", 0, [] { SpeechResume(); }},
    {"reset", 0, [] { SpeechReset(); }},
    {"stop", 0, [] { SpeechStop(); }},
    {"getNthSpeakerName", 1, GetNthSpeakerName},
};

const js::Class kTtsClass{.name = "TTS", .properties = kProperties, .methods = kMethods};

}  // namespace

void TTSDefine() { js::DefineOnRoot("tts", js::NewSingleObject(kTtsClass), js::Enumerable::Yes); }

}  // namespace folivo::forms
