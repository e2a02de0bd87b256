#include "platform/speech/espeak_engine.h"

#include <espeak-ng/espeak_ng.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/speech/player.h"
#include "platform/speech/tagged_text.h"
#include "platform/speech/wave_file.h"

namespace folivo::platform {
namespace {

constexpr std::string_view kDefaultVoiceId = "gmw/en-US";
/// The library's pitch is relative to the voice, so every voice reports this one.
constexpr uint16_t kOwnPitch = 100;

struct Prosody {
    int32_t rate = 190;
    int32_t volume = SpeechEngine::kFullVolume / 2;
    int32_t pitch = kOwnPitch;
};

std::vector<Voice> ListVoices() {
    std::vector<Voice> voices;
    for (const espeak_VOICE** next = espeak_ListVoices(nullptr); *next; ++next) {
        const espeak_VOICE& voice = **next;
        voices.push_back({.id = voice.identifier,
                          .name = voice.name,
                          .gender = voice.gender == ENGENDER_MALE     ? Gender::Male
                                    : voice.gender == ENGENDER_FEMALE ? Gender::Female
                                                                      : Gender::Neutral,
                          .age = voice.age ? voice.age : Voice::kAdultAge});
    }
    std::ranges::stable_partition(voices, [](const Voice& voice) { return voice.id == kDefaultVoiceId; });
    return voices;
}

/// The library passes over a text of marks alone, such as a typed full stop, in silence.
bool IsMarksAlone(std::string_view text) {
    const auto isMark = [](unsigned char c) { return c < 0x80 && std::ispunct(c); };
    const auto isBlank = [](unsigned char c) { return c == ' ' || c == '\n'; };
    return std::ranges::any_of(text, isMark) &&
           std::ranges::all_of(text, [&](unsigned char c) { return isMark(c) || isBlank(c); });
}

void ApplyProsody(const Prosody& prosody) {
    // The library takes a volume from 0 to 200, and a pitch from 0 to 100 with the voice's own at 50.
    const double volume = 200.0 * prosody.volume / SpeechEngine::kFullVolume;
    const double pitch = 50 + 50 * std::log2(std::max(prosody.pitch, 1) / double{kOwnPitch});
    espeak_ng_SetParameter(espeakRATE, std::clamp(prosody.rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    espeak_ng_SetParameter(espeakVOLUME, static_cast<int>(std::clamp(volume, 0.0, 200.0)), 0);
    espeak_ng_SetParameter(espeakPITCH, static_cast<int>(std::clamp(pitch, 0.0, 99.0)), 0);
}

int OnSamples(short* samples, int count, espeak_EVENT* events) {
    const auto& sink = *static_cast<const Player::Sink*>(events->user_data);
    const bool goOn = !samples || sink({samples, static_cast<size_t>(count)});
    return goOn ? 0 : 1;
}

Player::Sound Utterance(std::string text, std::string voiceId, Prosody prosody) {
    // A control character would begin one of the library's embedded commands.
    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' ' && c != '\n'; }, ' ');
    const espeak_PUNCT_TYPE punctuation = IsMarksAlone(text) ? espeakPUNCT_ALL : espeakPUNCT_NONE;
    return [=, text = std::move(text), voiceId = std::move(voiceId)](const Player::Sink& sink) {
        // Not before it is needed: this looks for a sound server, although we play the samples ourselves.
        static const bool ready = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK;
        if (!ready || espeak_ng_SetVoiceByName(voiceId.c_str()) != ENS_OK) return;
        espeak_SetSynthCallback(OnSamples);
        ApplyProsody(prosody);
        espeak_ng_SetParameter(espeakPUNCTUATION, punctuation, 0);
        espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE,
                             nullptr, const_cast<Player::Sink*>(&sink));
    };
}

Player::Sound Silence(int32_t milliseconds, int sampleRate) {
    return [=](const Player::Sink& sink) {
        const std::vector<int16_t> millisecond(sampleRate / 1000);
        for (int32_t left = milliseconds; left > 0 && sink(millisecond);) --left;
    };
}

Player::Sound Wave(std::string path, int sampleRate) {
    return [path = std::move(path), sampleRate](const Player::Sink& sink) {
        std::ostringstream file;
        file << std::ifstream{path, std::ios::binary}.rdbuf();
        sink(WaveDecode(file.view(), sampleRate));
    };
}

struct LessIgnoringCase {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

class EspeakEngine final : public SpeechEngine {
public:
    explicit EspeakEngine(std::unique_ptr<AudioOutput> output) : player_(std::move(output), sampleRate_) {}

    std::vector<Voice> Voices() override { return voices_; }

    bool AddVoice(const Voice& voice) override {
        voiceIds_[voice.name] = voice.id;
        prosody_ = {};
        return true;
    }

    bool RegisterWave(std::string_view name, const std::string& path) override {
        waves_[std::string{name}] = path;
        return true;
    }

    uint16_t Pitch() override { return static_cast<uint16_t>(prosody_.pitch); }
    void SetPitch(uint16_t pitch) override { prosody_.pitch = pitch; }
    void SetVolume(uint32_t volume) override { prosody_.volume = static_cast<int32_t>(std::min(volume, kFullVolume)); }

    bool Queue(std::string_view text, std::string_view voiceName) override {
        if (const auto wave = waves_.find(std::string{text}); wave != waves_.end()) {
            player_.Queue(Wave(wave->second, sampleRate_));
            return true;
        }
        // A silence of no length goes first, so that a request of tags alone, without words, still counts as queued:
        // it is something to resume, and the engine is busy until it has played.
        player_.Queue(Silence(0, sampleRate_));
        for (TextOrTag& piece : TaggedTextParse(text)) {
            if (const Tag* tag = std::get_if<Tag>(&piece)) {
                Obey(*tag);
            } else {
                player_.Queue(Utterance(std::get<std::string>(std::move(piece)), VoiceId(voiceName), prosody_));
            }
        }
        return true;
    }

    void SpeakNow(std::string_view text) override {
        player_.Reset();
        player_.Queue(Utterance(std::string{text}, VoiceId({}), prosody_));
    }

    bool Pause() override {
        player_.Pause();
        return true;
    }
    bool Resume() override { return player_.Resume(); }
    bool Reset() override {
        player_.Reset();
        return true;
    }
    bool IsSpeaking() override { return player_.IsPlaying(); }

private:
    /// Tags act when they are queued, so one holds even when the text after it is dropped unheard.
    void Obey(Tag tag) {
        switch (tag.kind) {
            case Tag::Pause: player_.Queue(Silence(tag.value, sampleRate_)); break;
            case Tag::Rate: prosody_.rate = tag.value; break;
            case Tag::Volume: prosody_.volume = tag.value; break;
            case Tag::Pitch: prosody_.pitch = tag.value; break;
            case Tag::CharacterScale: break;  // the library has nothing like it
        }
    }

    std::string VoiceId(std::string_view name) const {
        const auto added = voiceIds_.find(name);
        return std::string{added != voiceIds_.end() ? added->second : kDefaultVoiceId};
    }

    const int sampleRate_ = espeak_ng_GetSampleRate();
    const std::vector<Voice> voices_ = ListVoices();
    std::map<std::string, std::string, std::less<>> voiceIds_;
    std::map<std::string, std::string, LessIgnoringCase> waves_;
    Prosody prosody_;
    Player player_;
};

bool LoadLibraryData() {
    // The library sets the character locale for itself.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    espeak_ng_InitializePath(nullptr);
    const bool loaded = espeak_ng_Initialize(nullptr) == ENS_OK;
    std::setlocale(LC_CTYPE, locale.c_str());
    return loaded;
}

}  // namespace

std::unique_ptr<SpeechEngine> EspeakEngineCreate(std::unique_ptr<AudioOutput> output) {
    static const bool loaded = LoadLibraryData();
    return loaded ? std::make_unique<EspeakEngine>(std::move(output)) : nullptr;
}

}  // namespace folivo::platform
