/*
 * Checks the speech driver, the tts script object and the viewer's spoken cues against an engine
 * that records text instead of sounding it. Queued text waits in the Recorder until Resume moves
 * it to the fixture's spoken_, while SpeakNow writes there directly. Spoken hands over what has
 * gathered and clears it, so an expectation covers just what was said since the last call. Tests
 * drive this through the SDK functions, scripts, keys and menu items, and have to set preferences,
 * voices and language before the step that reads them.
 */
#include "sdk/speech.h"

#include <set>

#include "platform/speech/speech_engine.h"
#include "platform/ui/desktop.h"
#include "platform/ui/stand_in.h"
#include "plugin/core/base/prefs.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/speech/cues/cues.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace tts_api;
using forms::PrefGet;
using forms::PrefSet;
using platform::Gender;
using platform::Voice;
using testing::Contains;
using testing::Each;
using Texts = std::vector<std::string>;
namespace pref = forms::pref;

class Speech : public ViewerTest {
protected:
    /// Speaks at once whatever is resumed.
    struct Recorder final : platform::SpeechEngine {
        explicit Recorder(Speech& test) : test(test) {}

        // Read from the test when asked, so a test that wants other voices changes voices_ before
        // the engine starts.
        std::vector<Voice> Voices() override { return test.voices_; }
        bool AddVoice(const Voice&) override { return true; }
        bool RegisterWave(std::string_view, const std::string&) override { return true; }
        uint16_t Pitch() override { return 150; }
        void SetPitch(uint16_t) override {}
        void SetVolume(uint32_t) override {}
        // Notes the voice at queuing time, before anything is spoken.
        bool Queue(std::string_view text, std::string_view voice) override {
            queued.emplace_back(text);
            test.lastVoice_ = voice;
            return true;
        }
        void SpeakNow(std::string_view text) override { test.spoken_.emplace_back(text); }
        bool Pause() override { return true; }
        bool Resume() override {
            // Each queued request stays an entry of its own, so tests can tell one request from
            // several. The exchange then empties the queue, and the answer is false if there was
            // nothing to say.
            test.spoken_.insert(test.spoken_.end(), queued.begin(), queued.end());
            return !std::exchange(queued, {}).empty();
        }
        bool Reset() override {
            queued.clear();
            return true;
        }
        // An empty std::function throws when called, so it is tested first; without one the engine
        // counts as quiet.
        bool IsSpeaking() override { return test.isSpeaking_ && test.isSpeaking_(); }

        Speech& test;
        Texts queued;
    };

    Speech() {
        // Only registers how to make the engine. The Recorder is built when an engine is first
        // needed, and refers back to this test.
        platform::SpeechEngineSubstitute([this] { return std::make_unique<Recorder>(*this); });
    }
    // Quits while the members still exist, since the Recorder writes into them by reference.
    ~Speech() override { Quit(); }

    // The cues are switched on before opening, and the words that opening causes are dropped, so
    // that a test starts from silence.
    Doc OpenWithCues(const Form& form) {
        PrefSet(pref::SpeechCues, true);
        Doc doc = Open(form);
        Spoken();
        return doc;
    }
    Texts Spoken() { return std::exchange(spoken_, {}); }

    std::vector<Voice> voices_ = {
        {"a", "Ann", Gender::Female}, {"b", "Boy", Gender::Male, 10}, {"c", "Carl", Gender::Male}};
    Texts spoken_;
    std::string lastVoice_;
    std::function<bool()> isSpeaking_;
};

TEST_F(Speech, TagsLeadTheNextTextInOneRequest) {
    const Doc doc = OpenWithCues(Form());
    // Volume 12 is held at the top step, 10, which becomes 65535. The volume and the pause wait as
    // tags and go out in front of the text, in the same request.
    EXPECT_EQ(doc.Eval(R"(tts.volume=12; tts.qSilence(500); tts.qText("2*3"); tts.talk(); event.value = tts.volume)"),
              "10");
    EXPECT_THAT(Spoken(), ElementsAre(R"(\Vol=65535\\Pau=500\2 asterisk 3)"));

    // The script's string is a, one backslash, b. The backslash is doubled on its way to the
    // engine, where a single one opens a tag. Talking has emptied the queue, so the resume that
    // follows gets the apology.
    doc.Eval(R"(tts.pitch = 7; tts.volume = 7; tts.speechRate = 250; tts.qText("a\\b"); tts.talk(); tts.resume())");
    EXPECT_THAT(Spoken(), ElementsAre(R"(\Pit=197\\Vol=32112\\Spd=250\a\\b)", "Sorry, there's no text to speak"));
    EXPECT_EQ(doc.Eval("tts.reset(); event.value = [tts.pitch, tts.speechRate].join()"), "5,190");
}

TEST_F(Speech, TheTableChoosesVoicesAndEndsForGood) {
    // Starts the viewer, which has to run before its table can be requested.
    app();
    // A version newer than the table's own is refused.
    EXPECT_FALSE(TableRequest<SpeechTable>(SpeechTable::kVersion + 1));
    ASSERT_TRUE(TableRequest<SpeechTable>());
    // The driver starts with neither the first voice nor the first male one.
    EXPECT_STREQ(SpeechGetSpeaker(), "Carl");
    EXPECT_STREQ(SpeechGetNthSpeakerName(0), "Ann");
    EXPECT_STREQ(SpeechGetNthSpeakerName(3), "Carl");

    SpeechSetRate(300);
    EXPECT_TRUE(SpeechSetSpeaker("Ann"));
    // Choosing a speaker puts the rate back to 190, discarding the 300 set just before.
    EXPECT_EQ(SpeechGetRate(), 190u);
    SpeechQueueText(std::string(2000, 'x').c_str(), false);
    EXPECT_EQ(lastVoice_, "Ann");
    SpeechTalk();
    // The request is cut to a limit: 1025 characters arrive although 2000 were given.
    EXPECT_EQ(Spoken().at(0).size(), 1025u);

    // An unknown name, here one of 500 characters, is refused and leaves the current speaker in
    // place.
    EXPECT_FALSE(SpeechSetSpeaker(std::string(500, 'n').c_str()));
    EXPECT_STREQ(SpeechGetSpeaker(), "Ann");
    // Sound names are matched without regard to case.
    EXPECT_TRUE(SpeechQueueSound("docopen"));
    EXPECT_FALSE(SpeechQueueSound("Missing"));

    // Ending is final: starting again fails. Setting a speaker still answers true but has no
    // effect, as the null below shows.
    SpeechTerm();
    EXPECT_FALSE(SpeechInit());
    EXPECT_TRUE(SpeechSetSpeaker("Ann"));
    EXPECT_EQ(SpeechGetSpeaker(), nullptr);
}

TEST_F(Speech, ScriptsSetOnlyAVoiceThatIsThereAndStepsWithinTheirRange) {
    const Doc doc = OpenWithCues(Form());
    EXPECT_EQ(doc.Eval("tts.speaker = 'Boy'; event.value = tts.speaker"), "Boy");
    // The script catches the error itself to show that the refused name left Boy chosen. The
    // message carries its own line break.
    EXPECT_EQ(
        doc.Eval("try { tts.speaker = 'NoSuchVoice' } catch (e) { event.value = e.message + ', ' + tts.speaker }"),
        "Invalid or unknown property, set not possible.\n, Boy");

    // Pitch and volume are held to 0 to 10, the rate to 0 up to the largest int32. Fractions are
    // cut towards zero, so 7.9 reads 7 and -0.5 reads 0, and a string that is no number counts as
    // 0.
    const std::pair<const char*, const char*> steps[] = {
        {"-3", "0,0,0"}, {"1e10", "10,10,2147483647"}, {"7.9", "7,7,7"}, {"'many'", "0,0,0"}, {"-0.5", "0,0,0"}};
    for (const auto& [step, read] : steps) {
        // An assignment in a script yields its right-hand side, not what the property kept, so all
        // three setters receive the same raw step.
        const std::string set = std::string{"tts.pitch = tts.volume = tts.speechRate = "} + step + ";";
        EXPECT_EQ(doc.Eval(set + "event.value = [tts.pitch, tts.volume, tts.speechRate].join()"), read) << step;
    }
}

TEST_F(Speech, WithoutAVoiceTheFormStillWorks) {
    // Has to come before opening, when the engine is asked for its voices.
    voices_.clear();
    Doc doc = OpenWithCues(Form().Text("name"));
    doc.Click("name").Keys("Ada\t");
    EXPECT_EQ(doc.Value("name"), "Ada");
    EXPECT_EQ(doc.Eval("event.value = [tts.available, tts.numSpeakers, tts.punctuations].join()"), "false,0,");
}

TEST_F(Speech, DocumentsPagesAndAlertsAreAnnounced) {
    // Set by hand rather than through OpenWithCues, which would drop the welcome and opening words
    // expected here. Sounds show up among the words under their ZVSC_ names.
    PrefSet(pref::SpeechCues, true);
    PrefSet(pref::SoundCues, true);
    Doc doc = Open(Form().Pages(3));
    EXPECT_THAT(Spoken(), ElementsAre(HasSubstr("Welcome to Quillant Folivo, "), "ZVSC_DocOpen",
                                      HasSubstr("Opened form."), "ZVSC_PageTurn", "Page 1 of 3."));
    PrefSet(pref::SoundCues, false);
    // pageNum counts from 0, so 2 is announced as page 3. The alert is answered without a user,
    // and its answer is spoken too. From the new title on, the document is called Order instead of
    // form.
    doc.Eval("this.pageNum = 2; app.alert('Sure?', 2, 2); this.title = 'Order'");
    doc.Keys("\t");
    doc.Save();
    // Printing asks for a file, so the answer has to be in place before the script prints.
    ui::Unattended().file = [this](const ui::FileChooser&) { return (folder() / "printed.pdf").string(); };
    doc.Eval("this.print(false)");
    doc.Close();
    EXPECT_THAT(Spoken(),
                ElementsAre("Page 3 of 3.", "Question.", "Sure?", "Press Y for yes, or N for no.", "Yes.",
                            "This page has no fields to fill in.", "Saved Order.", "Printed Order.", "Closed Order."));
}

TEST_F(Speech, WithTheCuesOffDocumentsAndPagesLeaveTheEngineUnstarted) {
    int started = 0;
    // Replaces the fixture's factory with one that counts, before anything could start an engine.
    platform::SpeechEngineSubstitute([&] {
        ++started;
        return std::make_unique<Recorder>(*this);
    });
    Doc doc = Open(Form().Pages(2));
    doc.Eval("this.pageNum = 1");
    doc.Save();
    doc.Close();
    EXPECT_EQ(started, 0);
    // Asking for the speakers needs the engine, so this is what starts it, and just once.
    EXPECT_EQ(Open(Form()).Eval("event.value = tts.numSpeakers"), "3");
    EXPECT_EQ(started, 1);
}

TEST_F(Speech, ClosingAWindowAnnouncesTheNextOnce) {
    // Stays open as "form" beneath the second document, so that closing "form2" has a window to
    // return to.
    Open(Form());
    OpenWithCues(Form()).Close();
    EXPECT_THAT(Spoken(), ElementsAre("Closed form2.", "Now in form."));
}

TEST_F(Speech, AChangeOfVoiceWaitsForSpeechButNotBeyondQuitting) {
    OpenWithCues(Form());
    int asked = 0;
    // The engine claims to speak forever, so the wait can end only by quitting. The third question
    // quits, and the count of 3 shows that no further one was asked.
    isSpeaking_ = [&] {
        if (++asked == 3) ui::Quit();
        return true;
    };
    EXPECT_TRUE(SpeechSetSpeaker("Ann"));
    EXPECT_EQ(asked, 3);
    // The function refers to the local asked, which is gone by the time the destructor quits the
    // viewer.
    isSpeaking_ = nullptr;
}

TEST_F(Speech, EachKindOfFieldIsDescribed) {
    // The entries decide the words: qty is called by its /TU text, go by its caption, and tea by
    // the shown "Green" instead of the stored 1. The value "odd" is not among the options of tin,
    // so that list counts as empty.
    const Doc doc = OpenWithCues(Form()
                                     .Text("qty", {.value = "2", .entries = "/TU(Quantity)"})
                                     .Text("note")
                                     .Button("go", {.widgetEntries = "/MK<</CA(Send)>>"})
                                     .CheckBox("gift", {.value = "Yes"})
                                     .Radio("ship", {"Air", "Sea"}, {.value = "Sea"})
                                     .Combo("tea", {.value = "1", .options = {"[(1)(Green)]"}})
                                     .List("tin", {.value = "odd", .options = {"(Small)"}})
                                     .Signature("sig", {.entries = "/V<</Name(Ada)>>"}));
    const std::pair<const char*, const char*> cases[] = {
        {"qty", "Quantity, text field. 2"},
        {"note", "note, text field, empty."},
        {"go", "Send, button."},
        {"gift", "gift, check box, checked."},
        {"ship", "ship is set to Sea. Space selects Air."},
        {"tea", "tea, drop-down list. Green."},
        {"tin", "tin, list. empty."},
        {"sig", "sig, signature field, signed. Ada"},
    };
    for (const auto& [field, words] : cases) {
        forms::SpeechDescribeField(doc.Node(field), doc.Widget(field));
        // Only the start is compared, because further words may follow a description.
        EXPECT_THAT(Spoken(), ElementsAre(testing::StartsWith(words)));
    }
}

TEST_F(Speech, EachFieldOfTheExampleIsToldApartFromTheOthers) {
    PrefSet(pref::SpeechCues, true);
    Doc doc = OpenFile(SourcePath("examples/order-form.pdf"));
    Spoken();
    std::set<std::string> heard;
    // Each Tab has to produce exactly one utterance, and insert reports false for one heard
    // before, so two fields described alike fail the test.
    for (size_t field = 0; field < 17; ++field) {
        doc.Keys("\t");
        const Texts spoken = Spoken();
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_TRUE(heard.insert(spoken[0]).second) << spoken[0];
    }
}

TEST_F(Speech, TypingIsSpokenButNeverAPassword) {
    Doc doc = OpenWithCues(Form().Text("name").Text("pin", {.value = "qzq", .flags = FieldFlag::Password}));
    doc.Click("name").Keys("k");
    EXPECT_THAT(Spoken(), Contains(testing::EndsWith("\\k")));
    // Tabs into pin, types, deletes one character and leaves. Both the stored "qzq" and the typed
    // text contain z, while the expected announcements do not, so a single z in the spoken words
    // would betray the password.
    doc.Keys("\tzz z\b\t");
    const Texts spoken = Spoken();
    EXPECT_THAT(spoken, Contains(HasSubstr("pin, text field.")));
    EXPECT_THAT(spoken, Each(Not(HasSubstr("z"))));
}

TEST_F(Speech, AHostileWordingAndAMissingSoundSayNothingWrong) {
    // Written before opening, so that the viewer finds the script when it loads that folder. Only
    // the first %d is filled, with 2; the other placeholders come out empty, which leaves "|2|".
    Write(PlugInFolder() / "JavaScripts/mine.js", "IDS_SPEECH_PAGE_NUM = '%s|%d|%n%s%d';");
    PrefSet(pref::SoundCues, true);
    const Doc doc = OpenWithCues(Form().Pages(2));
    // An unknown sound adds nothing to what is spoken.
    forms::SoundCuePlay("Missing", true);
    doc.Eval("this.pageNum = 1");
    EXPECT_THAT(Spoken(), ElementsAre("ZVSC_PageTurn", "|2|"));
}

TEST_F(Speech, AnotherLanguageHasNoSpeechMenuButItsOwnWords) {
    // The language and its script have to be in place before the viewer starts.
    options.language = "JPN";
    Write(PlugInFolder() / "JavaScripts/ZVStrJPN.js", "var IDS_SPEECH_DOC_OPEN = 'Hiraita %s.';");
    OpenWithCues(Form());
    for (const char* item : {"FoliForm:SpeechCues", "FoliForm:SoundCues", "FoliForm:SpeechPrefs"})
        EXPECT_FALSE(app().Execute(item)) << item;
    // The second document is named form2, and its opening is announced with the wording from the
    // script above, without a welcome.
    Open(Form());
    EXPECT_THAT(Spoken(), ElementsAre("Hiraita form2."));
}

TEST_F(Speech, ShortcutsAndTheDialogSwitchTheCues) {
    Open(Form()).Keys("e", {Modifier::Control, Modifier::Shift});
    EXPECT_THAT(Spoken(), ElementsAre("Speech cues enabled."));

    using namespace forms::dialogs::speech_preferences;
    // Cancel has to come first: it must leave the sound cues off, and OK then switches them on.
    // The other way round, Cancel would find them already on and the comparison below would fail.
    for (const int32_t button : {ui::kCancel, ui::kOk}) {
        ui::Unattended().dialog = [&](ui::Window dialog) {
            // The dialog shows the state that the shortcut set above.
            EXPECT_TRUE(dialog.item<ui::Check>(IDC_SPEECH_CUES).checked());
            ui::user::Click(dialog.item(IDC_SOUND_CUES));
            ui::user::Click(dialog.item(button));
        };
        ASSERT_TRUE(app().Execute("FoliForm:SpeechPrefs"));
        EXPECT_EQ(PrefGet(pref::SoundCues), button == ui::kOk);
    }
}

}  // namespace
}  // namespace folivo::test
