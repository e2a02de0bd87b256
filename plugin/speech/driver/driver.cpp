/*
 * Keeps one speech driver, started on demand, and turns the calls of the "TTS" table into requests
 * to the platform's engine. Starting is tried once; without a driver the calls do nothing and
 * answer with a plain default. Changes of rate, volume, pitch and character scale are recorded in
 * the settings and also gathered as tags, which go out in front of the next text. Texts and sounds
 * queued while the engine is idle are held back until SpeechTalk or SpeechResume lets them go.
 * Selecting a voice or resetting puts the settings back to their defaults.
 */
#include "plugin/speech/driver/driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "platform/speech/speech_engine.h"
#include "platform/speech/tagged_text.h"
#include "platform/text/code_page.h"
#include "platform/ui/desktop.h"
#include "plugin/core/base/files.h"
#include "plugin/core/base/text.h"

namespace folivo::forms {
namespace {

using platform::Tag;
using platform::Voice;

constexpr std::string_view kPreferredVoice = "Mike";
constexpr std::string_view kSoundPrefix = "ZVSC_";
constexpr std::string_view kNothingToSpeak = "Sorry, there's no text to speak";
constexpr uint32_t kHighestStep = 10;
constexpr size_t kLongestSetting = 129;
/// In UTF-16 code units.
constexpr size_t kLongestRequest = 1025;

struct SpeechSettings {
    std::string voiceName;
    /// In UTF-8, and in the host encoding for the table.
    std::string punctuation = "All";
    std::string hostPunctuation = "All";
    uint32_t rate = 190;
    uint32_t characterScale = 190;
    // Steps run from 0 to kHighestStep. Volume step 7 is 0.49 of full volume, and pitch step 5 is
    // the voice's own pitch.
    uint32_t volumeStep = 7;
    uint32_t pitchStep = 5;
};

/// Exists while speech is available.
struct Driver {
    std::unique_ptr<platform::SpeechEngine> engine;
    std::vector<Voice> voices;
    /// The voices' names in the host encoding.
    std::vector<std::string> names;
    size_t defaultVoice = 0;
    /// The selected voice's own.
    double basePitch = 0;
    SpeechSettings settings;
    std::vector<std::string> soundNames;
    /// Tags that wait for the next text.
    std::string pendingText;
    /// A change of voice first hears out what SpeechTalk started.
    bool talking = false;
};

std::optional<Driver> gDriver;
bool gInitTried = false;

// The square makes low steps finer: step 5 is a quarter of full volume and step 10 all of it. A
// higher step would exceed full volume, so SetNumber limits it first.
int32_t SpeechScaleVolume(uint32_t step) {
    return static_cast<int32_t>(std::pow(step * 0.1, 2) * platform::SpeechEngine::kFullVolume);
}

/// Five steps are an octave.
int32_t SpeechScalePitch(const Driver& driver, uint32_t step) {
    // With a base pitch of 100, step 0 gives 50, step 5 gives 100 and step 10 gives 200.
    return static_cast<int32_t>(std::exp2(step * 0.2) * driver.basePitch * 0.5);
}

// For the caller's text alone: tags must not pass through here, as doubling their backslashes
// would spoil them. "2*3" becomes "2 asterisk 3".
std::string SpeechEscapeText(std::string_view utf8) {
    return StrReplace(StrReplace(utf8, "\\", "\\\\"), "*", " asterisk ");
}

void SpeechApplySettings(Driver& driver) {
    // Everything except the voice's name returns to its default, the punctuation included.
    driver.settings = {.voiceName = driver.settings.voiceName};
    driver.engine->SetPitch(static_cast<uint16_t>(SpeechScalePitch(driver, driver.settings.pitchStep)));
    driver.engine->SetVolume(SpeechScaleVolume(driver.settings.volumeStep));
}

/// The voices' count when none has the name.
size_t FindVoice(const Driver& driver, std::string_view name) {
    // The index holds for `voices` too, since both lists are filled in the same order and not
    // changed afterwards.
    return std::ranges::find(driver.names, name) - driver.names.begin();
}

void SpeechEnumVoices(Driver& driver) {
    driver.voices = driver.engine->Voices();
    for (const Voice& voice : driver.voices)
        driver.names.push_back(HostFromUtf8(voice.name).substr(0, kLongestSetting));

    const auto isAdultMale = [](const Voice& voice) {
        return voice.gender == platform::Gender::Male && voice.age == Voice::kAdultAge;
    };
    // Falls back from the preferred name to the first adult male voice, then to the first voice.
    // With no voices the result is 0, which StartDriver must not use as an index; it checks for an
    // empty list first.
    size_t chosen = FindVoice(driver, kPreferredVoice);
    if (chosen == driver.voices.size())
        chosen = std::ranges::find_if(driver.voices, isAdultMale) - driver.voices.begin();
    driver.defaultVoice = chosen < driver.voices.size() ? chosen : 0;
}

bool SpeechSelectVoice(Driver& driver, std::string_view name) {
    const size_t named = FindVoice(driver, name);
    // An unknown name or a refusal by the engine leaves the former voice and settings as they
    // were.
    if (named == driver.voices.size() || !driver.engine->AddVoice(driver.voices[named])) return false;
    // Must be read after AddVoice and before SpeechApplySettings, which scales the pitch from it
    // and then sets the engine's pitch.
    driver.basePitch = driver.engine->Pitch();
    SpeechApplySettings(driver);
    driver.settings.voiceName = name.substr(0, kLongestSetting);
    return true;
}

/// All of the folder's waves, or none when the engine refuses one.
void SoundCuesLoad(Driver& driver) {
    for (const auto& file : FileFind(PlugInFolderPath().parent_path().parent_path() / "SoundCues", ".wav")) {
        // "DocOpen.wav" is registered as "ZVSC_DocOpen", the key that SpeechQueueSound builds from
        // "DocOpen".
        const std::string& name = driver.soundNames.emplace_back(std::string{kSoundPrefix} + file.stem().native());
        if (!driver.engine->RegisterWave(name, file)) return driver.soundNames.clear();
    }
}

std::optional<Driver> StartDriver() {
    Driver driver{platform::SpeechEngineCreate()};
    if (!driver.engine) return std::nullopt;
    SpeechEnumVoices(driver);
    // An engine without a usable voice counts as no speech at all, whereas missing sounds do not
    // prevent the start.
    if (driver.voices.empty() || !SpeechSelectVoice(driver, driver.names[driver.defaultVoice])) return std::nullopt;
    SoundCuesLoad(driver);
    return driver;
}

/// Null while speech is unavailable.
Driver* SpeechEnsureInit() {
    // The mark is set before the attempt and never cleared, so a failed start is not repeated, and
    // a driver ended by SpeechTerm is not started again.
    if (!std::exchange(gInitTried, true)) gDriver = StartDriver();
    return gDriver ? &*gDriver : nullptr;
}

/// What is queued while nothing is being spoken waits for SpeechTalk.
bool Enqueue(Driver& driver, std::string_view text, std::string_view voiceName) {
    // An engine that is already speaking is left running, and the request joins its queue.
    if (!driver.engine->IsSpeaking()) driver.engine->Pause();
    return driver.engine->Queue(text, voiceName);
}

uint32_t GetNumber(uint32_t SpeechSettings::*setting) { return SpeechEnsureInit() ? gDriver->settings.*setting : 0; }

bool SetNumber(uint32_t SpeechSettings::*setting, uint32_t value, Tag::Kind kind) {
    Driver* driver = SpeechEnsureInit();
    // Answers true even without a driver, so the result does not tell whether speech is available.
    if (!driver) return true;
    // A step of 15 is stored as 10. Rate and character scale are taken as given.
    if (kind == Tag::Volume || kind == Tag::Pitch) value = std::min(value, kHighestStep);
    driver->settings.*setting = value;
    // The settings keep the step, while the tag carries the scaled value. It waits for the next
    // text, so what is already queued keeps its former sound.
    driver->pendingText += platform::TagText({kind, kind == Tag::Volume  ? SpeechScaleVolume(value)
                                                    : kind == Tag::Pitch ? SpeechScalePitch(*driver, value)
                                                                         : static_cast<int32_t>(value)});
    return true;
}

}  // namespace

bool SpeechInit() { return SpeechEnsureInit() != nullptr; }

bool SpeechAvailable() { return SpeechInit(); }

bool SpeechTerm() {
    // The engine stays until the library goes, so that what is being spoken is not cut off.
    static std::unique_ptr<platform::SpeechEngine> retired;
    // The engine is moved out first, because the reset destroys whatever the driver still owns.
    if (gDriver) retired = std::move(gDriver->engine);
    gDriver.reset();
    return true;
}

bool SpeechQueueText(const char* text, bool noVoice) { return text && SpeechQueueUtf8(HostToUtf8(text), noVoice); }

bool SpeechQueueUtf8(std::string_view text, bool noVoice) {
    Driver* driver = SpeechEnsureInit();
    if (!driver) return false;
    // The exchange empties the pending tags, so they are sent once. They stand in front of the
    // text they apply to.
    const TextStr whole = TextStrFromUtf8(std::exchange(driver->pendingText, {}) + SpeechEscapeText(text));
    // The tags count towards the limit. Cutting the TextStr and not the UTF-8 bytes keeps the cut
    // from falling inside a multi-byte sequence.
    const std::string request = TextStrToUtf8(TextStrSubstring(whole, 0, kLongestRequest));

    const size_t voice = FindVoice(*driver, driver->settings.voiceName);
    // The stored name may be shortened and is in the host encoding, so the engine is given the
    // voice's full name where it can be found.
    const std::string voiceName =
        voice < driver->voices.size() ? driver->voices[voice].name : HostToUtf8(driver->settings.voiceName);
    if (!Enqueue(*driver, request, noVoice ? "" : voiceName)) return false;
    // The new text has not been released by SpeechTalk yet, and SpeechSetSpeaker waits only while
    // this is set.
    driver->talking = false;
    return true;
}

bool SpeechQueueSound(const char* name) {
    Driver* driver = SpeechEnsureInit();
    if (!driver || !name) return false;
    const std::string key = std::string{kSoundPrefix} + HostToUtf8(name);
    const auto matches = [&](const std::string& known) { return StrEqualNoCase(known, key); };
    // An unknown name is refused before Enqueue, so it neither pauses the engine nor queues
    // anything. Case does not matter. Pending tags stay for the next text.
    return std::ranges::any_of(driver->soundNames, matches) && Enqueue(*driver, key, {});
}

bool SpeechQueueSilence(int32_t milliseconds) {
    Driver* driver = SpeechEnsureInit();
    // Queues nothing by itself: the pause is heard before the next text.
    if (driver) driver->pendingText += platform::TagText({Tag::Pause, milliseconds});
    return driver != nullptr;
}

bool SpeechTalk() {
    if (SpeechEnsureInit()) gDriver->talking = true;
    return SpeechResume();
}

bool SpeechResume() {
    if (!SpeechEnsureInit()) return false;
    if (gDriver->engine->Resume()) return true;
    // When the engine has nothing to resume, the user hears this sentence, and the caller still
    // gets false.
    gDriver->engine->SpeakNow(kNothingToSpeak);
    return false;
}

bool SpeechPause() { return SpeechEnsureInit() && gDriver->engine->Pause(); }

bool SpeechStop() {
    // Nothing speaks before the driver has started, so this is no reason to start it: the document cues stop
    // whether or not any cue is on.
    if (!gDriver || !gDriver->engine->Reset()) return false;
    gDriver->talking = false;
    return true;
}

bool SpeechReset() {
    // SpeechStop does not start the driver, so that is done first. If stopping fails, the settings
    // are left alone.
    if (!SpeechEnsureInit() || !SpeechStop()) return false;
    SpeechApplySettings(*gDriver);
    return true;
}

uint32_t SpeechGetNumSpeakers() { return SpeechEnsureInit() ? static_cast<uint32_t>(gDriver->voices.size()) : 0; }

const char* SpeechGetNthSpeakerName(int32_t n) {
    const Driver* driver = SpeechEnsureInit();
    if (!driver) return nullptr;
    // An index out of range, such as -1, gives the default voice's name. The pointer lasts as long
    // as the driver.
    return driver->names[n >= 0 && n < std::ssize(driver->names) ? n : driver->defaultVoice].c_str();
}

// The pointer is into the settings, so it holds only until the voice changes, the settings are
// reset or the driver ends.
const char* SpeechGetSpeaker() { return SpeechEnsureInit() ? gDriver->settings.voiceName.c_str() : nullptr; }

bool SpeechSetSpeaker(const char* name) {
    // Copied before events are pumped, because the pointer may lead into the driver's own
    // settings, as SpeechGetSpeaker's does. Null counts as an empty name.
    const std::string wanted = name ? name : "";
    // A name that no voice has changes nothing, and nothing need be heard out for it.
    if (SpeechEnsureInit() && FindVoice(*gDriver, wanted) == gDriver->names.size()) return false;
    // An event may do anything to the driver, even end it.
    while (SpeechEnsureInit() && gDriver->talking && gDriver->engine->IsSpeaking() && !ui::IsQuitting()) {
        ui::PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    // The driver is looked up afresh, since it may have ended during the wait; in that case, and
    // without speech, the answer is true.
    return !gDriver || SpeechSelectVoice(*gDriver, wanted);
}

const char* SpeechGetPunctuations() { return SpeechEnsureInit() ? gDriver->settings.hostPunctuation.c_str() : nullptr; }

std::optional<std::string> SpeechGetPunctuationsUtf8() {
    return SpeechEnsureInit() ? std::optional{gDriver->settings.punctuation} : std::nullopt;
}

bool SpeechSetPunctuations(const char* text) {
    // Null leaves the punctuation unchanged, and the answer is true in any case.
    if (text) SpeechSetPunctuationsUtf8(HostToUtf8(text));
    return true;
}

void SpeechSetPunctuationsUtf8(std::string_view text) {
    if (!SpeechEnsureInit()) return;
    SpeechSettings& settings = gDriver->settings;
    settings.punctuation = platform::ToUtf8(platform::FromUtf8(text).substr(0, kLongestSetting));
    // Derived from the shortened text, so both encodings hold the same characters as far as the
    // host encoding has them. It is stored so that SpeechGetPunctuations can hand out a pointer.
    settings.hostPunctuation = HostFromUtf8(settings.punctuation);
}

uint32_t SpeechGetRate() { return GetNumber(&SpeechSettings::rate); }
uint32_t SpeechGetCharacterScale() { return GetNumber(&SpeechSettings::characterScale); }
uint32_t SpeechGetVolume() { return GetNumber(&SpeechSettings::volumeStep); }
uint32_t SpeechGetPitch() { return GetNumber(&SpeechSettings::pitchStep); }

bool SpeechSetRate(uint32_t rate) { return SetNumber(&SpeechSettings::rate, rate, Tag::Rate); }
bool SpeechSetCharacterScale(uint32_t scale) {
    return SetNumber(&SpeechSettings::characterScale, scale, Tag::CharacterScale);
}
bool SpeechSetVolume(uint32_t step) { return SetNumber(&SpeechSettings::volumeStep, step, Tag::Volume); }
bool SpeechSetPitch(uint32_t step) { return SetNumber(&SpeechSettings::pitchStep, step, Tag::Pitch); }

}  // namespace folivo::forms
