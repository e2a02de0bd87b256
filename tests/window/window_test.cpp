// The viewer as a program on an X server, worked with real mouse and key events.
#include "plugin/core/base/prefs.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

// Each test here writes a PDF, lets Drive run the built program on it with a string of shell
// steps, and then judges the run by what is left behind: the file, opened again, the text the
// steps printed, or the stored preferences. The exit status is checked before any of these, with
// the error output as the message, since a run that broke off halfway leaves nothing worth
// comparing.
class RealWindow : public ViewerTest {
protected:
    /// The steps are those of drive.sh, which waits for what each needs and never for a fixed time.
    static Finished Drive(const std::filesystem::path& file, const std::string& steps) {
        // The steps travel as a single argument, line breaks and quotes included, so words such as
        // click, settle, focus and written, and variables such as $window, must be known to
        // drive.sh.
        return RunProgram({SourcePath("tests/window/drive.sh"), BuildPath("bin/folivo"), file, steps});
    }
};

TEST_F(RealWindow, WhatIsClickedAndTypedIsInTheFileAfterQuitting) {
    // Each field fills its page, so the middle of the window hits it at any zoom.
    const std::string wholePage = "0 0 612 792";
    // The fields lie on different pages, so Tab has to bring up the next page before the second
    // click can hit the check box. The first name in each option is the exported value and the
    // second the label, which is why the choice is read back as "L" and not "Large".
    const Form form = Form()
                          .Text("name", {.flags = FieldFlag::Multiline, .page = 0, .rect = wholePage})
                          .CheckBox("gift", {.page = 1, .rect = wholePage})
                          .Combo("size", {.value = "S", .options = {"[(S)(Small)]", "[(L)(Large)]"}, .page = 2})
                          .Text("note", {.page = 2});
    const std::filesystem::path file = Write("filled.pdf", form.Bytes());

    // BackSpace takes the wrong x off "Ada Lovelacx" and e completes the name. Down moves the
    // combo box from S to L. No Tab follows "still typing", so that text is still being edited
    // when ctrl+q arrives, and quitting itself has to commit it. Return then answers the question
    // that quitting brings up.
    const Finished run = Drive(file, R"(
        click
        xdotool type 'Ada Lovelacx'
        xdotool key BackSpace e Tab
        click
        xdotool key Tab Down Tab
        xdotool type 'still typing'
        xdotool key ctrl+q
        focus '^Folivo$'
        xdotool key Return
    )");
    ASSERT_EQ(run.status, 0) << run.err;

    const Doc doc = OpenFile(file);
    EXPECT_EQ(doc.Value("name"), "Ada Lovelace");
    // The closing parenthesis is left out, so the match holds even if more text follows the name
    // within the same string.
    EXPECT_THAT(doc.Appearance("name"), HasSubstr("(Ada Lovelace"));
    EXPECT_EQ(doc.Value("gift"), "Yes");
    EXPECT_EQ(doc.Value("size"), "L");
    EXPECT_EQ(doc.Value("note"), "still typing");
}

TEST_F(RealWindow, KeysTypedBeforeTheButtonIsReleasedAreKept) {
    const Form form = Form().CheckBox("gift", {.rect = "0 0 612 792"}).Text("note");
    const std::filesystem::path file = Write("quick.pdf", form.Bytes());

    // The press is still being dealt with when Tab comes, and the page itself has the keyboard.
    const Finished run = Drive(file, R"drive(
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) mousedown 1
        settle
        xdotool key Tab
        xdotool type quick
        settle
        xdotool mouseup 1
        settle
        xdotool key ctrl+q
        focus '^Folivo$'
        xdotool key Return
    )drive");
    ASSERT_EQ(run.status, 0) << run.err;
    const Doc doc = OpenFile(file);
    // The box must still be ticked by the release, although Tab had moved the keyboard on to the
    // note while the button was down.
    EXPECT_EQ(doc.Value("gift"), "Yes");
    EXPECT_EQ(doc.Value("note"), "quick");
}

TEST_F(RealWindow, AFieldThatIsDrawnOnABlankPageCanBeFilledIn) {
    const std::filesystem::path file = Write("blank.pdf", ReadFile(SourcePath("examples/blank.pdf")));
    // Waiting for the dialog to be gone and the document to have the focus keeps the next keys
    // from landing in the wrong window. Because written comes before ctrl+q, the file is saved by
    // then and no question has to be answered on quitting.
    const Finished run = Drive(file, R"(
        xdotool key f
        drag -100 -40 100 40
        focus 'Field Properties'
        xdotool type customer
        xdotool key Return
        gone 'Field Properties'
        focus blank.pdf
        xdotool key h
        click
        xdotool type Ada
        xdotool key ctrl+s
        written
        xdotool key ctrl+q
    )");
    ASSERT_EQ(run.status, 0) << run.err;

    const Doc doc = OpenFile(file);
    EXPECT_THAT(doc.FieldNames(), ElementsAre("customer"));
    // Tj is the PDF operator that shows a string, so this finds the text as drawn, not just as the
    // field's value.
    EXPECT_THAT(doc.Appearance("customer"), HasSubstr("(Ada) Tj"));
}

TEST_F(RealWindow, AnAltLetterThatNoControlUsesLeavesTheNameAlone) {
    const std::filesystem::path file = Write("blank.pdf", ReadFile(SourcePath("examples/blank.pdf")));
    const Finished run = Drive(file, R"(
        xdotool key f
        drag -100 -40 100 40
        focus 'Field Properties'
        xdotool type customer
        xdotool key alt+q
        xdotool key Return
        gone 'Field Properties'
        focus blank.pdf
        xdotool key ctrl+s
        written
        xdotool key ctrl+q
    )");
    ASSERT_EQ(run.status, 0) << run.err;
    // Had alt+q been typed as a letter, the name would be "customerq".
    EXPECT_THAT(OpenFile(file).FieldNames(), ElementsAre("customer"));
}

TEST_F(RealWindow, EscapeStopsAScriptThatHoldsTheWindow) {
    const std::string wholePage = "0 0 612 792";
    // The button's script never returns by itself, so "done" can reach the second field only if
    // Escape has ended it.
    const Form form = Form()
                          .Button("loop", {.page = 0, .rect = wholePage, .mouseUp = "for (;;) {}"})
                          .Text("after", {.page = 1, .rect = wholePage});
    const std::filesystem::path file = Write("loop.pdf", form.Bytes());

    const Finished run = Drive(file, R"(
        click
        xdotool key Escape
        settle
        xdotool key Tab
        xdotool type done
        xdotool key ctrl+s
        written
        xdotool key ctrl+q
    )");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(OpenFile(file).Value("after"), "done");
}

TEST_F(RealWindow, QuittingEndsAnIntervalWhoseRunNeverEnds) {
    const Form form = Form().Text("after").Script("spin", "app.setInterval('for (;;) {}', 10);");
    const std::filesystem::path file = Write("spin.pdf", form.Bytes());
    // Stopped by Escape, the interval runs no more; the quit keys stop it too, and quit once it has stopped.
    for (const char* steps : {"xdotool key Escape; settle; xdotool key ctrl+q", "xdotool key ctrl+q"}) {
        // Neither run saves, so the second starts from the same document as the first.
        const Finished run = Drive(file, steps);
        EXPECT_EQ(run.status, 0) << steps << run.err;
    }
}

TEST_F(RealWindow, ClosingTheWindowEndsAScriptThatHoldsItAndThenCloses) {
    // The second document was changed by its script before the script began to spin: the close asks about that
    // change, and Return saves it. A saved document spins no more.
    struct Case {
        std::string change, steps;
    };
    const Case kCases[] = {
        {"", "close"},
        {"getField('after').value = 'changed';", "close; focus '^Folivo$'; xdotool key Return"},
    };
    for (const auto& [change, steps] : kCases) {
        // The change stands before setInterval, so it is made before the first endless run can
        // begin.
        const std::string script =
            "if (getField('after').value == 'before') {" + change + " app.setInterval('for (;;) {}', 10); }";
        const std::string form = Form().Text("after", {.value = "before"}).Script("spin", script).Bytes();
        // Writing the file anew in each round gives the second case a field that holds "before"
        // again.
        const std::filesystem::path file = Write("spin.pdf", form);
        const Finished run = Drive(file, steps);
        EXPECT_EQ(run.status, 0) << steps << run.err;
        if (change.empty()) {
            // With nothing changed, closing must leave the file as it was, byte for byte.
            EXPECT_EQ(ReadFile(file), form);
        } else {
            EXPECT_EQ(OpenFile(file).Value("after"), "changed");
        }
    }
}

TEST_F(RealWindow, AMessageBoxStandsOverTheDialogThatAsked) {
    // Each window as "x y width height".
    const Finished run = Drive(Write("form.pdf", Form().Bytes()), R"drive(
        place() {
          eval "$(xdotool getwindowgeometry --shell "$1")"
          echo "$X $Y $WIDTH $HEIGHT"
        }
        place "$main"
        xdotool key alt+f f r
        focus 'Grid Settings'
        grid=$window
        place "$grid"
        xdotool key alt+h
        xdotool type 0
        xdotool key Return
        focus '^Folivo Forms'
        place "$window"
        xdotool key Return
        focus 'Grid Settings'
        xdotool key Escape
        gone 'Grid Settings'
        focus form.pdf
        xdotool key ctrl+q
    )drive");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream places{run.out};
    // Each call takes the next four numbers from the shared stream, so the calls below must keep
    // the order in which the steps printed the windows: main, grid, box. A line "100 50 800 600"
    // gives the middle 500, 350.
    const auto middle = [&] {
        int32_t x = 0, y = 0, width = 0, height = 0;
        places >> x >> y >> width >> height;
        return std::pair{x + width / 2, y + height / 2};
    };
    const auto [mainX, mainY] = middle();
    const auto [gridX, gridY] = middle();
    const auto [boxX, boxY] = middle();
    // If both windows had the same middle, the distances compared next would be equal and could
    // not tell which one the box stands over. With the main window at 500, the grid at 700 and the
    // box at 690, they are 10 and 190, and the test passes.
    ASSERT_NE(gridX, mainX);
    EXPECT_LT(std::abs(boxX - gridX), std::abs(boxX - mainX)) << run.out;
}

TEST_F(RealWindow, AShortAlertIsWideEnoughForItsTitle) {
    // The validation script runs when Tab commits the typed x, and that is what brings up the
    // alert.
    const Form form = Form().Text("a", {.rect = "0 0 612 792", .validate = "app.alert('No.')"});
    const Finished run = Drive(Write("short.pdf", form.Bytes()), R"drive(
        click
        xdotool type x
        xdotool key Tab
        focus '^Folivo Forms'
        eval "$(xdotool getwindowgeometry --shell "$window")"
        echo "$WIDTH"
        xdotool key Return
        gone '^Folivo Forms'
        focus short.pdf
        xdotool key ctrl+q
        focus '^Folivo$'
        xdotool key Return
    )drive");
    ASSERT_EQ(run.status, 0) << run.err;
    // Starting from zero makes the test fail if the steps printed no number.
    int32_t width = 0;
    std::istringstream{run.out} >> width;
    // The title, "Folivo Forms", and the boxes beside it take more than twice what "No." and OK need.
    EXPECT_GT(width, 220) << run.out;
}

TEST_F(RealWindow, TheSpeechShortcutsWorkThoughTheirMenuIsHidden) {
    const Finished run = Drive(Write("form.pdf", Form().Bytes()), R"(
        xdotool key ctrl+shift+e ctrl+shift+c
        settle
        xdotool key ctrl+q
    )");
    ASSERT_EQ(run.status, 0) << run.err;
    // The program has ended by now, so these are read in the test's own process and show that the
    // shortcuts' effect outlasted the run.
    EXPECT_TRUE(forms::PrefGet(forms::pref::SpeechCues));
    EXPECT_TRUE(forms::PrefGet(forms::pref::SoundCues));
}

}  // namespace
}  // namespace folivo::test
