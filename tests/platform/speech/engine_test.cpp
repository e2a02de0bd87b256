/*
 * Checks tagged text, WAVE decoding and the eSpeak engine. The engine is real and just its output
 * is replaced, so the samples it would play pile up in the fixture, where their number measures
 * duration and their peak loudness.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/speech/espeak_engine.h"
#include "platform/speech/tagged_text.h"
#include "platform/speech/wave_file.h"

namespace folivo::platform {
namespace {

using namespace std::literals;
using Samples = std::vector<int16_t>;

TEST(TaggedText, OnlyWellFormedTagsAreTags) {
    // A doubled backslash outside a tag stands for one, so Spd=1 stays text here, and so does
    // Pit=x, whose value is no number.
    EXPECT_THAT(TaggedTextParse(R"(\Vol=65535\\Pau=-5\a\\Spd=1\\b\Pit=x\)"),
                testing::ElementsAre(Tag{Tag::Volume, 65535}, Tag{Tag::Pause, -5}, R"(a\Spd=1\b\Pit=x\)"s));
}

TEST(WaveFile, TakesTheFirstChannelAtTheWantedRateAndSurvivesEveryCut) {
    // The view literal keeps the embedded zero bytes. Two frames of 8-bit stereo at 8000 Hz become
    // four samples at 16000: 0x81 is one above the midpoint 128 and gives 256, 0x7F gives -256,
    // and the zeros of the second channel are dropped.
    const auto file = "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1F\0\0\0\0\0\0\2\0\x08\0data\4\0\0\0\x81\0\x7F\0"sv;
    EXPECT_EQ(WaveDecode(file, 16000), (Samples{256, 256, -256, -256}));
    for (size_t size = 0; size < file.size(); ++size) EXPECT_LE(WaveDecode(file.substr(0, size), 16000).size(), 2u);
}

class RealEngine : public testing::Test {
protected:
    struct Capture final : AudioOutput {
        explicit Capture(RealEngine& test) : test(test) {}
        bool Open(int) override { return test.hasDevice_; }
        bool Write(std::span<const int16_t> samples) override {
            test.heard_.insert(test.heard_.end(), samples.begin(), samples.end());
            return true;
        }
        void Close(bool) override {}
        RealEngine& test;
    };

    // Queues while paused, so that speech starts at Resume, then polls until the engine falls
    // silent. The exchange empties heard_ for the next call.
    Samples Hear(std::string_view text) {
        engine_->Pause();
        engine_->Queue(text, "");
        EXPECT_FALSE(engine_->IsSpeaking());
        EXPECT_TRUE(engine_->Resume());
        while (engine_->IsSpeaking()) std::this_thread::sleep_for(1ms);
        return std::exchange(heard_, {});
    }

    static int Peak(const Samples& samples) { return samples.empty() ? 0 : std::ranges::max(samples); }

    bool hasDevice_ = true;
    Samples heard_;
    // Declared last, so it is destroyed before heard_, to which its output still refers.
    std::unique_ptr<SpeechEngine> engine_ = EspeakEngineCreate(std::make_unique<Capture>(*this));
};

TEST_F(RealEngine, SpeechIsAudibleAndFollowsTheTags) {
    EXPECT_THAT(engine_->Voices().at(0).name, testing::StartsWith("English"));
    const Samples usual = Hear("Quantity, text field");
    EXPECT_GT(Peak(usual), 5000);
    EXPECT_LT(Hear(R"(\Spd=380\Quantity, text field)").size(), usual.size() * 3 / 4);
    EXPECT_LT(Peak(Hear(R"(\Vol=2621\Quantity, text field)")), Peak(usual) / 4);
    // Parentheses make this 11000 zero samples; braces would make a single sample.
    EXPECT_EQ(Hear(R"(\Pau=500\)"), Samples(11000));
}

TEST_F(RealEngine, AMarkAloneIsNamed) {
    const size_t word = Hear("comma").size();
    for (const char* marks : {",", ".", "(", "?", ";-"}) {
        const Samples heard = Hear(marks);
        EXPECT_GT(Peak(heard), 5000) << marks;
        EXPECT_GT(heard.size(), word / 2) << marks;
    }
    // Between words the marks must not be named, so the length stays within half of that without
    // them.
    EXPECT_NEAR(double(Hear("a, b.").size()) / Hear("a b").size(), 1, 0.5);
}

TEST_F(RealEngine, PlaysAShippedCueAndPassesOverAMissingOne) {
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    engine_->RegisterWave("Open", build / "lib/folivo/SoundCues/DocOpen.wav");
    engine_->RegisterWave("Gone", build / "missing.wav");
    EXPECT_GT(Peak(Hear("OPEN")), 5000);
    // A registered name counts as a cue even when its file is missing; it is not read aloud
    // instead.
    EXPECT_THAT(Hear("Gone"), testing::IsEmpty());
}

TEST_F(RealEngine, NothingHangsWithoutADeviceAndResetLeavesNothingToResume) {
    hasDevice_ = false;
    EXPECT_THAT(Hear("Hello"), testing::IsEmpty());

    engine_->Pause();
    engine_->Queue("Hello", "");
    engine_->Reset();
    EXPECT_FALSE(engine_->Resume());
}

}  // namespace
}  // namespace folivo::platform
