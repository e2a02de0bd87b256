// What the tts object refuses. What it speaks is tested with the speech driver.
#include "plugin/core/base/prefs.h"
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

using Tts = ScriptTest;

TEST_F(Tts, QueuingNeedsItsCuesSwitchedOn) {
    const Doc doc = Open(Form());
    // Wrong arguments are reported by the method's name even with the cues off.
    ExpectErrors(doc, {{"tts.qText('a', 'b')", "TTS.qText."},
                       {"tts.letter()", "TTS.letter."},
                       {"tts.getNthSpeakerName('first')", "TTS.getNthSpeakerName."}});
    // Well-formed calls fail too while the cues are off, but print nothing, as the console check
    // below confirms.
    for (const char* call : {"tts.qText('a')", "tts.letter('a')", "tts.qSound('PageTurn')"}) {
        EXPECT_EQ(doc.Eval(call), "(failed)") << call;
    }
    EXPECT_EQ(TakeConsole(), "");

    EXPECT_EQ(doc.Eval("tts.speechCues = true; tts.qTone(); tts.qText('a'); tts.stop()"), "");
    // The script property writes through to the preference.
    EXPECT_TRUE(PrefGet(forms::pref::SpeechCues));
    // Speech cues alone do not admit sounds; those need soundCues.
    EXPECT_EQ(doc.Eval("tts.qSound('PageTurn')"), "(failed)");
    EXPECT_EQ(doc.Eval("tts.soundCues = true; tts.qSound('PageTurn'); tts.stop()"), "");
}

}  // namespace
}  // namespace folivo::test
