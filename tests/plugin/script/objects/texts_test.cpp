// What scripts hand the natives, and what the natives hand back or show, keeps every character: the host encoding
// of the program's own texts lacks most of them.
#include "platform/speech/speech_engine.h"
#include "plugin/core/base/prefs.h"
#include "plugin/resources/dialog_ids.h"
#include "sdk/mail.h"
#include "tests/plugin/authoring/dialogs/dialog_test.h"

namespace folivo::test {
namespace {

/// Latin-2, Cyrillic, Greek and CJK, none of which but "ó" the Western host encoding has.
constexpr std::string_view kText = "Łódź Привет Γειά 日本語";

class Texts : public DialogTest {
protected:
    /// Hears what is queued, and speaks nothing. The viewer may outlive the test, and speaks as it closes the
    /// documents, so the listener shares what it heard rather than refer to the test's own.
    struct Listener final : platform::SpeechEngine {
        explicit Listener(std::shared_ptr<std::vector<std::string>> heard) : heard(std::move(heard)) {}

        std::vector<platform::Voice> Voices() override { return {{"a", "Ann"}}; }
        bool AddVoice(const platform::Voice&) override { return true; }
        bool RegisterWave(std::string_view, const std::string&) override { return true; }
        uint16_t Pitch() override { return 100; }
        void SetPitch(uint16_t) override {}
        void SetVolume(uint32_t) override {}
        bool Queue(std::string_view text, std::string_view) override { return heard->emplace_back(text), true; }
        void SpeakNow(std::string_view) override {}
        bool Pause() override { return true; }
        bool Resume() override { return true; }
        bool Reset() override { return true; }
        bool IsSpeaking() override { return false; }

        std::shared_ptr<std::vector<std::string>> heard;
    };

    Texts() {
        platform::SpeechEngineSubstitute([heard = heard_] { return std::make_unique<Listener>(heard); });
        forms::PrefSet(forms::pref::SpeechCues, true);
        gSeen = &seen;
    }

    /// The mail plug-in, which shows what it would send.
    static bool Send(ViewDoc, bool, const MailMessage& message) {
        for (const std::string_view part : {message.to, message.cc, message.bcc, message.subject, message.body}) {
            gSeen->emplace_back(part);
        }
        return true;
    }

    std::shared_ptr<std::vector<std::string>> heard_ = std::make_shared<std::vector<std::string>>();
    /// What the user saw or heard besides the script's answer.
    std::vector<std::string>& seen = *heard_;
    static inline std::vector<std::string>* gSeen = nullptr;
};

/// Under the Western host encoding and under the Japanese one, which has the Cyrillic and Greek letters but not "Ł".
class TextsInEveryHostEncoding : public Texts, public testing::WithParamInterface<const char*> {
protected:
    TextsInEveryHostEncoding() { options.language = GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Languages, TextsInEveryHostEncoding, testing::Values("ENU", "JPN"));

/// A script with the string kText wherever it says @.
std::string WithText(std::string_view script) {
    std::string whole;
    for (const char c : script) whole += c == '@' ? "'" + std::string{kText} + "'" : std::string(1, c);
    return whole;
}

TEST_P(TextsInEveryHostEncoding, NativesTakeAndAnswerEveryCharacter) {
    using namespace forms::dialogs::response;
    // A page that is a template named kText.
    const Doc doc = Open(Form().Text("a").CatalogEntries(
        "/Names<</Pages<</Names[<FEFF014100F30064017A0020041F044004380432043504420020039303B503B903AC002065E5672C8A9E>"
        " 200 0 R]>>>>"));
    In(IDD_RESPONSE, [this](ui::Window dialog) {
        seen = {dialog.text(), dialog.item(IDC_QUESTION).text(), dialog.item(IDC_ANSWER).text()};
        Fill(dialog.item(IDC_ANSWER), std::string{kText} + "!");
        Press(dialog, ui::kOk);
    });
    app().OnPopupMenu([](const std::vector<std::string>& names) { return names.at(1); });
    Proc mail[] = {nullptr, reinterpret_cast<Proc>(&Texts::Send)};
    const ScopedValue mailPlugIn{MailTable::entries, mail};

    const std::string text{kText};
    struct Case {
        const char* native;
        std::string script, answer;
        std::vector<std::string> seen;
    };
    const Case kCases[] = {
        {"util.printf", "util.printf('%s|%,0s|%5s', @, @, @)", text + "|" + text + "|" + text},
        {"util.printx", "util.printx('<*', @) + '|' + util.printx('>' + 'X'.repeat(17), @)",
         "łódź привет γειά 日本語|ŁÓDŹПРИВЕТΓΕΙΆ日本語"},
        {"app.response", "app.response(@, @, @)", text + "!", {text, text, text}},
        {"app.popUpMenu", "app.popUpMenu('-', @, [@, 'a'])", text},
        {"tts.qText", "(tts.qText(@), tts.talk(), '')", "", {text}},
        {"tts.punctuations", "(tts.punctuations = @, tts.punctuations)", text},
        {"app.mailMsg", "(app.mailMsg(false, @, @, @, @, @), '')", "", {text, text, text, text, text}},
        {"global.publish",
         "global.publish(@)",
         "(failed)",
         {"JavaScript Error at line 1:\n\tInvalid property global." + text + ".\n\n"}},
        {"doc.spawnPageFromTemplate",
         "(spawnPageFromTemplate(getNthTemplate(0)), [getNthTemplate(0), numPages, getField('P1.' + @ + '.a').name])",
         text + ",2,P1." + text + ".a"},
    };
    for (const auto& [native, script, answer, shown] : kCases) {
        seen.clear();
        EXPECT_EQ(doc.Eval("event.value = " + WithText(script)), answer) << native;
        if (!console.empty()) seen.push_back(std::exchange(console, {}));
        EXPECT_EQ(seen, shown) << native;
    }
}

TEST_F(Texts, TheMenuListsAndAddsDocumentScriptsByTheirWholeNames) {
    using namespace forms::dialogs;
    Doc doc = Open(Form().Script(std::string{"\xFE\xFF\x04\x1F\x04\x40\x04\x38", 8}, "var old = 1"));
    In(script_editor::IDD_SCRIPT_EDITOR, [](ui::Window dialog) {
        EXPECT_EQ(dialog.item(script_editor::IDC_EDITOR).text(), "function Γειά()\n{\n}");
        Fill(dialog.item(script_editor::IDC_EDITOR), "function Γειά() { return 'Łódź 日本語' }");
        Press(dialog, ui::kOk);
    });
    In(list::IDD_LIST, [](ui::Window dialog) {
        EXPECT_THAT(Items(dialog, list::IDC_ITEMS), ElementsAre("При"));
        Fill(dialog.item(list::IDC_NAME), "Γειά");
        Press(dialog, list::IDC_ADD);
        EXPECT_THAT(Items(dialog, list::IDC_ITEMS), ElementsAre("Γειά", "При"));
        Press(dialog, ui::kOk);
    });
    app().Execute("FoliForm:Scripts");
    EXPECT_EQ(doc.Reopen().Eval("event.value = Γειά() + old"), "Łódź 日本語1");
}

}  // namespace
}  // namespace folivo::test
