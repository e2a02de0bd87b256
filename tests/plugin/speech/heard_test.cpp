// What the real engine says and plays through the viewer, taken as samples.
#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/speech/espeak_engine.h"
#include "plugin/core/base/prefs.h"
#include "sdk/speech.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace std::literals;
using namespace tts_api;
using Samples = std::vector<int16_t>;
namespace pref = forms::pref;

class Heard : public ViewerTest {
protected:
    /// What the engine wrote. The engine outlives the test (it stays until the library goes, so that what it is
    /// saying is not cut off), so it shares this with the test rather than pointing into it.
    struct Sink {
        std::mutex mutex;
        Samples heard;
    };

    struct Capture final : platform::AudioOutput {
        explicit Capture(std::shared_ptr<Sink> sink) : sink(std::move(sink)) {}
        bool Open(int) override { return true; }
        bool Write(std::span<const int16_t> samples) override {
            const std::lock_guard lock{sink->mutex};
            sink->heard.insert(sink->heard.end(), samples.begin(), samples.end());
            return true;
        }
        void Close(bool) override {}
        std::shared_ptr<Sink> sink;
    };

    Heard() {
        platform::SpeechEngineSubstitute([this] {
            auto engine = platform::EspeakEngineCreate(std::make_unique<Capture>(sink_));
            engine_ = engine.get();
            return engine;
        });
        forms::PrefSet(pref::SpeechCues, true);
        forms::PrefSet(pref::SoundCues, true);
    }
    ~Heard() override { Quit(); }

    /// What was said and played since the last call, once the engine has been quiet for a while.
    Samples Heard_() {
        const auto end = std::chrono::steady_clock::now() + 20s;
        for (int quiet = 0; quiet < 20 && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(5ms))
            quiet = engine_ && engine_->IsSpeaking() ? 0 : quiet + 1;
        const std::lock_guard lock{sink_->mutex};
        return std::exchange(sink_->heard, {});
    }

    /// The words, said as the driver says any text.
    Samples Said(const char* words) {
        SpeechStop();
        SpeechQueueText(words, false);
        SpeechTalk();
        return Heard_();
    }

    static int Peak(const Samples& samples) {
        int peak = 0;
        for (const int16_t sample : samples) peak = std::max(peak, std::abs(int{sample}));
        return peak;
    }

    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
    platform::SpeechEngine* engine_ = nullptr;
};

// The engine's output for one text varies a little with what it said before, so lengths are compared loosely.
TEST_F(Heard, TypingIsHeardButAPasswordIsNot) {
    Doc doc = Open(Form().Text("name").Text("pin", {.value = "qzq", .flags = FieldFlag::Password}));
    EXPECT_GT(Peak(Heard_()), 10000);
    doc.Click("name");
    Heard_();
    for (const char* typed : {"a", ".", ","}) {
        doc.Keys(typed);
        EXPECT_GT(Peak(Heard_()), 10000) << typed;
    }

    doc.Keys("\t");
    const double announced = Heard_().size();
    doc.Keys("zz");
    EXPECT_THAT(Heard_(), IsEmpty());
    EXPECT_NEAR(announced / Said("pin, text field. ").size(), 1, 0.1);
    EXPECT_LT(announced / Said("pin, text field. qzq").size(), 0.85);
}

TEST_F(Heard, NothingIsHeardWithBothCuesOff) {
    forms::PrefSet(pref::SpeechCues, false);
    forms::PrefSet(pref::SoundCues, false);
    Doc doc = Open(Form().Text("name").Pages(2));
    doc.Keys("\tab").Eval("this.pageNum = 1; app.alert('Sure?')");
    app().PressKey(ui::Key::Home);
    EXPECT_THAT(Heard_(), IsEmpty());
}

TEST_F(Heard, TheEditorsSoundCuesPlay) {
    Doc doc = Open(Form().Text("name", {.value = "ab"}));
    forms::PrefSet(pref::SpeechCues, false);
    doc.Click("name");
    Heard_();
    for (const ui::Key key : {ui::Key::Home, ui::Key::End}) {
        app().PressKey(key);
        const Samples cue = Heard_();
        EXPECT_GT(Peak(cue), 5000);
        EXPECT_LT(cue.size(), 22050u / 5);
    }
}

using NoSoundDevice = ViewerTest;

TEST_F(NoSoundDevice, IsToldOfOnceAndThenSpeechIsQuiet) {
    // Whatever this machine has, the sound library finds no device.
    setenv("ALSA_CONFIG_PATH", Write("alsa.conf", "").c_str(), true);
    setenv("PULSE_SERVER", "unix:/nonexistent", true);
    const std::string form = Write("quiet.pdf", Form().Text("a").Bytes());
    const Finished run = RunProgram({"folivo", "--batch", form, "--eval",
                                     "tts.speechCues = true; tts.qText('Hello'); tts.talk(); tts.qText('and'); "
                                     "tts.talk()",
                                     "--wait", "1000", "--eval", "tts.qText('again'); tts.talk()", "--wait", "1000"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "folivo: There is no sound device, so speech and sounds stay silent.\n");
}

}  // namespace
}  // namespace folivo::test
