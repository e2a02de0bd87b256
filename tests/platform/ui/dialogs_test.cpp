/*
 * Drives dialogs built from text templates as a user would, with simulated keys and clicks on real
 * Qt widgets. Run installs an operator in Unattended().dialog; RunDialog hands it the open dialog,
 * and the commands that the controls send come back through the procedure into heard. Heard()
 * takes the list away, so each check sees what was sent since the last one. Further tests cover
 * template parsing, modeless dialogs, an edit laid over a plain widget, and drawing.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "platform/ui/qt/bridge.h"
#include "platform/ui/stand_in.h"
#include "platform/ui/template_text.h"
#include "tests/support/dialog_ids.h"

namespace folivo::ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using namespace test::dialogs::sample;
namespace resizable_text = test::dialogs::resizable_text;
namespace titled_check = test::dialogs::titled_check;

const DialogTemplate kSample{IDD_SAMPLE, kText};
const DialogTemplate kResizableText{resizable_text::IDD_RESIZABLE_TEXT, resizable_text::kText};

class Dialogs : public testing::Test {
protected:
    /// Runs the sample, which OK ends with 1, and records what its controls send but for the focus and the caret.
    int32_t Run(std::function<void(Window)> operate, Procedure extra = {}) {
        Unattended().dialog = std::move(operate);
        return RunDialog(kSample, {}, [&](Window dialog, const Message& message) {
            // The test's own procedure goes first; a message it handles is neither recorded nor
            // able to end the dialog below.
            if (extra && extra(dialog, message)) return true;
            const auto* command = std::get_if<msg::Command>(&message);
            // Leans on the order of the Notice enumerators: FocusGained and whatever follows it is
            // left out.
            if (!command || command->notice >= Notice::FocusGained) return false;
            // Edits report caret moves as SelectionChanged too. A list shares that notice but has
            // no lines here, so its choices are still recorded.
            const bool caret =
                command->notice == Notice::SelectionChanged && dialog.item<Edit>(command->id).lineCount() > 0;
            if (!caret) heard.emplace_back(command->id, command->notice);
            if (command->id == kOk) EndDialog(dialog, 1);
            return false;
        });
    }

    std::vector<std::pair<int32_t, Notice>> Heard() { return std::exchange(heard, {}); }

    std::vector<std::pair<int32_t, Notice>> heard;
};

TEST_F(Dialogs, KeyboardVisitsTheControlsInOrderAndReturnPressesTheDefaultButton) {
    EXPECT_EQ(Run([](Window dialog) {
                  user::Type(dialog, "Zoë\t");
                  EXPECT_EQ(dialog.item(IDC_NAME).text(), "Zoë");
                  EXPECT_EQ(FocusedWindow().id(), IDC_COUNT);
                  user::Type(dialog, "\t");
                  EXPECT_EQ(FocusedWindow().id(), IDC_TABS);
                  user::Type(dialog, "\t");
                  EXPECT_EQ(FocusedWindow().id(), IDC_LIST);
                  // Return goes to the name field although the focus is on the list; the result 1
                  // shows that OK was pressed.
                  user::Type(dialog.item(IDC_NAME), "\n");
              }),
              1);
}

TEST(ModalDialogs, CanNeitherBeMinimisedNorMaximisedButAModelessOneCan) {
    Qt::WindowFlags modal;
    Unattended().dialog = [&](Window dialog) { modal = WidgetOf(dialog)->windowFlags(); };
    RunDialog(kResizableText, {}, {});
    EXPECT_FALSE(modal & Qt::WindowMinMaxButtonsHint);
    const Window modeless = CreateDialog(kResizableText, {}, {});
    // Both buttons share this mask, so it is compared whole; a test for non-zero would pass with
    // one of them.
    EXPECT_EQ(WidgetOf(modeless)->windowFlags() & Qt::WindowMinMaxButtonsHint, Qt::WindowMinMaxButtonsHint);
    modeless.Destroy();
}

TEST(ModalDialogs, AreWideEnoughForTheirTitle) {
    const std::string title = "A title much longer than what the dialog holds";
    int32_t width = 0;
    Unattended().dialog = [&](Window dialog) { width = dialog.bounds().right - dialog.bounds().left; };
    // The title is set during Init, so the width has to allow for a text that the template does
    // not hold.
    RunDialog({titled_check::IDD_TITLED_CHECK, titled_check::kText}, {},
              On([&](Window dialog, msg::Init) { dialog.SetText(title); }));
    EXPECT_GT(width, QFontMetrics{QApplication::font()}.horizontalAdvance(QString::fromStdString(title)));
}

TEST_F(Dialogs, EscapeCancelsUnlessTheProcedureHandlesIt) {
    const auto escape = [](bool staysOpen) {
        return [=](Window dialog) {
            user::Type(dialog, "\x1b");
            EXPECT_EQ(user::IsOpen(dialog), staysOpen);
        };
    };
    EXPECT_EQ(Run(escape(false)), 0);
    // Handling kCancel keeps the dialog open past the key. The run still gives 0, the result when
    // the operator returns without having ended it.
    EXPECT_EQ(Run(escape(true), On([](const msg::Command& command) { return command.id == kCancel; })), 0);
}

TEST_F(Dialogs, ControlsStillAnswerWhileDestroyingAndNeverAfterwards) {
    Window name;
    std::string last;
    // The handle is assigned here and outlives the dialog. During Destroying it still reads the
    // control; afterwards it tests false, SetText has no effect and text() is empty.
    Run([&](Window dialog) { user::Fill(name = dialog.item(IDC_NAME), "kept"); },
        On([&](msg::Destroying) { last = name.text(); }));
    EXPECT_EQ(last, "kept");
    EXPECT_FALSE(name);
    name.SetText("lost");
    EXPECT_EQ(name.text(), "");
}

TEST_F(Dialogs, WhatAProcedureThrowsEndsTheDialogAndReachesItsCaller) {
    // The throw arm takes the type of the other one, so the lambda still returns bool. The int has
    // to come out of RunDialog, which called the procedure.
    const auto fail = On([](const msg::Command& command) { return command.id == kOk ? throw 42 : false; });
    EXPECT_THROW(Run([](Window dialog) { user::Click(dialog.item(kOk)); }, fail), int);
}

TEST_F(Dialogs, ListsSortAndSearchWithoutCaseAndOnlyTheUserSendsNotices) {
    Run([&](Window dialog) {
        for (const int32_t id : {IDC_LIST, IDC_COMBO}) {
            const auto list = dialog.item<List>(id);
            list.Add({"beta", 2});
            list.Add({"Gamma", 3});
            list.Add({"Alpha", 1});
            EXPECT_EQ(list.selected(), kNoItem);
            list.Select(list.Find("GAMMA"));
            EXPECT_EQ(list.at(list.selected()).data, 3);
            EXPECT_EQ(list.Find("gam"), kNoItem);
            // The list sorts without regard to case: Alpha, beta, Gamma. The combo keeps the order
            // of adding, beta, Gamma, Alpha, so the same item is at 2 there.
            EXPECT_EQ(list.FindPrefix("al"), id == IDC_LIST ? 0 : 2);
            EXPECT_THAT(Heard(), IsEmpty());

            user::Choose(list, 0);
            EXPECT_THAT(Heard(), ElementsAre(std::pair{id, Notice::SelectionChanged}));
            list.Remove(0);
            EXPECT_EQ(list.selected(), kNoItem);
        }
        const auto list = dialog.item<List>(IDC_LIST);
        user::DoubleClick(list, 1);
        EXPECT_THAT(Heard(), ElementsAre(std::pair{IDC_LIST, Notice::SelectionChanged},
                                         std::pair{IDC_LIST, Notice::DoubleClicked}));
        // Control adds to the choice made by the double click, and selection() gives the indexes
        // in ascending order, not in the order of clicking.
        user::Choose(list, 0, Modifier::Control);
        EXPECT_THAT(list.selection(), ElementsAre(0, 1));
    });
}

TEST_F(Dialogs, AClickOnAnItemsPictureIsToldFromOneOnItsText) {
    std::vector<bool> onPicture;
    Run(
        [](Window dialog) {
            const auto list = dialog.item<List>(IDC_LIST);
            list.Add({"item"});
            // The picture is 17 wide, so a click at x = 10 lands on it and one at x = 40 on the
            // text. The second click hits an item already selected and must send its notice all
            // the same.
            list.SetLook([](int32_t) { return ItemLook{FromQt(QImage{17, 18, QImage::Format_Mono})}; });
            user::Click(list, {10, 5});
            user::Click(list, {40, 5});
        },
        On([&](const msg::Command& command) {
            if (command.id == IDC_LIST && command.notice == Notice::SelectionChanged)
                onPicture.push_back(command.onPicture);
            return false;
        }));
    EXPECT_THAT(onPicture, ElementsAre(true, false));
}

TEST_F(Dialogs, ButtonsKeepTheirStatesAndIgnoreClicksWhenDisabled) {
    Run([&](Window dialog) {
        const auto left = dialog.item<Check>(IDC_LEFT), right = dialog.item<Check>(IDC_RIGHT),
                   check = dialog.item<Check>(IDC_CHECK);
        left.SetChecked(true);
        user::Click(right);
        EXPECT_FALSE(left.checked());
        // A click on one of the pair clears the other, but code may clear the checked one and
        // leave neither set.
        right.SetChecked(false);
        EXPECT_FALSE(right.checked());

        check.SetState(CheckState::Mixed);
        for (const CheckState next : {CheckState::On, CheckState::Off, CheckState::Mixed, CheckState::On}) {
            user::Click(check);
            EXPECT_EQ(check.state(), next);
        }
        check.Enable(false);
        user::Click(check);
        EXPECT_TRUE(check.checked());
        // One click on right and four on check make five; the calls that set states and the click
        // on the disabled box add nothing.
        EXPECT_EQ(Heard().size(), 5u);
    });
}

TEST_F(Dialogs, ASpinControlStepsItsEditWithinItsRange) {
    Run([](Window dialog) {
        dialog.item<Range>(IDC_SPIN).SetRange(1, 10);
        // The arrow keys go to the edit, and the spin control steps it. Two presses end at 10, the
        // top of the range.
        user::Press(dialog.item(IDC_COUNT), Key::Up);
        user::Press(dialog.item(IDC_COUNT), Key::Up);
        EXPECT_EQ(dialog.item(IDC_COUNT).text(), "10");
        user::Fill(dialog.item(IDC_COUNT), "4");
        // The step starts from the text the user has put in: 4 becomes 3.
        user::Press(dialog.item(IDC_COUNT), Key::Down);
        EXPECT_EQ(dialog.item<Range>(IDC_SPIN).value(), 3);
    });
}

TEST_F(Dialogs, PagesKeepTheirNumbersWhenTabsComeAndGo) {
    Run([&](Window dialog) {
        const auto tabs = dialog.item<Pages>(IDC_TABS);
        user::Choose(dialog.item(IDC_SLIDER), 30);
        EXPECT_EQ(dialog.item<Range>(IDC_SLIDER).value(), 0) << "its page is not on show";
        tabs.ShowTab(1, false);
        // Tab 1 is hidden and cannot be chosen, while the tab after it keeps the number 2 instead
        // of moving up to 1.
        user::Choose(tabs, 1);
        user::Choose(tabs, 2);
        EXPECT_EQ(tabs.current(), 2);
        tabs.ShowTab(1, true);
        tabs.SetCurrent(1);
        user::Choose(dialog.item(IDC_SLIDER), 30);
        // The one tab notice is for the choice of tab 2. The attempt on the hidden tab and
        // SetCurrent send none.
        EXPECT_THAT(Heard(), ElementsAre(std::pair{IDC_TABS, Notice::SelectionChanged},
                                         std::pair{IDC_SLIDER, Notice::ValueChanged}));

        dialog.item<Pages>(IDC_STACK).SetCurrent(-1);
        EXPECT_EQ(dialog.item<Pages>(IDC_STACK).current(), -1);
    });
}

TEST_F(Dialogs, ManyLinesTakeAnyLineEndAndCountItAsOnePosition) {
    Run([&](Window dialog) {
        const auto text = dialog.item<Edit>(IDC_TEXT);
        // Unlike the lists, an edit reports text set by code. The no-break space must come back
        // unchanged, where QTextDocument::toPlainText would give a plain space.
        text.SetText("one\rtwo\r\nthree\u00A0\n");
        EXPECT_THAT(Heard(), testing::Contains(std::pair{IDC_TEXT, Notice::TextChanged}));
        text.Append("four\r\n");
        EXPECT_EQ(text.text(), "one\ntwo\nthree\u00A0\nfour\n");
        EXPECT_EQ(text.Line(1), (TextRange{4, 7}));
        EXPECT_EQ(text.LineAt(8), 2);
        EXPECT_EQ(text.Line(5), std::nullopt);
    });
}

TEST_F(Dialogs, ACanvasIsPaintedByItsDialog) {
    Run(
        [](Window dialog) {
            const QImage picture = WidgetOf(dialog.item(IDC_WELL))->grab().toImage();
            EXPECT_EQ(picture.pixelColor(3, 3), Qt::red);
        },
        On([](const msg::Paint& paint) {
            paint.canvas.Fill(paint.bounds, {255, 0, 0});
        }));
}

TEST(DialogTemplates, AFaultNamesItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"dialog\n  lable \"x\"", "line 2"},
        {"dialog\n\n  label \"x", "line 3"},
        {"dialog\n  edit wide", "line 2"},
        {"dialog\n  edit width=x", "line 2"},
        {"dialog\n  spin 3 IDC_SPIN", "line 2"},
        {"row", "line 1"},
        // The code finds a control by its name, so an id stands with one, right after the kind.
        {"dialog\n  edit 5 width=4", "line 2: the id 5 has no name"},
        {"dialog\n  edit 5", "line 2: the id 5 has no name"},
        {"dialog\n  label 5 idc_x", "line 2: the id 5 has no name"},
        {"dialog\n  edit IDC_X", "line 2: an id and its name"},
        {"dialog\n  label \"x\" 5 IDC_X", "line 2: an id and its name"},
    };
    for (const auto& [text, line] : cases) {
        const DialogTemplate layout{1, text};
        EXPECT_THAT([&] { CreateDialog(layout, {}, {}); },
                    testing::ThrowsMessage<std::invalid_argument>(HasSubstr(line)))
            << text;
    }
}

TEST(DialogTemplates, ALineHoldsItsIdNameTextAndOptions) {
    const TemplateLine dialog = ParseTemplate("dialog\n  edit 5 IDC_ANSWER \"x\" width=4 grow");
    const TemplateLine& edit = dialog.children.at(0);
    EXPECT_EQ(std::tuple(edit.id, edit.name, edit.text, edit.option("width"), edit.has("grow")),
              std::tuple(5, "IDC_ANSWER", "x", 4, true));
}

TEST(AttendedDialogs, RunUntilTheyAreEndedFromTheEventLoop) {
    // The timer fires once the event loop of RunDialog is running. Its lambda copies dialog,
    // because the parameter is gone by then.
    const auto procedure =
        On([](Window dialog, msg::Init) { QTimer::singleShot(0, [=] { user::Click(dialog.item(kOk)); }); },
           [](Window dialog, const msg::Command& command) {
               if (command.id == kOk && command.notice == Notice::Clicked) EndDialog(dialog, 5);
           });
    EXPECT_EQ(RunDialog(kSample, {}, procedure), 5);
}

TEST(ModelessDialogs, HideAtCancelAndKeepTheirPlace) {
    const Window dialog = CreateDialog(kResizableText, {}, {});
    dialog.SetBounds({30, 40, 330, 240});
    dialog.Show();
    // Without a procedure, Escape just hides a modeless dialog: its handle, text and bounds stay
    // usable.
    user::Type(dialog.item(resizable_text::IDC_TEXT), "kept\x1b");
    EXPECT_FALSE(dialog.shown());
    EXPECT_EQ(dialog.item(resizable_text::IDC_TEXT).text(), "kept");
    EXPECT_EQ(dialog.bounds(), (DevRect{30, 40, 330, 240}));
}

class Overlays : public testing::Test {
protected:
    Overlays() {
        // Qt requires an application object before the first widget.
        EnsureApplication();
        page = std::make_unique<QWidget>();
        // Lets page take the focus back when edit is destroyed.
        page->setFocusPolicy(Qt::StrongFocus);
        page->show();
        edit = Edit::Create(Wrap(page.get()), {});
        edit.Show();
    }

    std::unique_ptr<QWidget> page;
    Edit edit;
};

TEST_F(Overlays, ProceduresSeeEveryWayOfEnteringText) {
    std::u32string typed;
    std::vector<msg::EditCommand> commands;
    // The handlers return nothing, which counts as handling the message, so the edit's own text
    // stays empty.
    edit.Subclass(On([&](msg::Char character) { typed += character.code; },
                     [&](msg::EditCommand command) { commands.push_back(command); }));
    SetClipboardText("pasted");
    user::Type(edit, "a\t\b\n\x1b");
    user::Type(edit, "\nv", Modifier::Control);
    QInputMethodEvent composed;
    composed.setCommitString("日本");
    QApplication::sendEvent(WidgetOf(edit), &composed);

    // Return arrives as \r and Control+Return as \n. Control+V comes as the Paste command, not as
    // a character, and text from an input method arrives one character at a time.
    EXPECT_EQ(typed, U"a\t\b\r\x1b\n日本");
    EXPECT_THAT(commands, ElementsAre(msg::EditCommand::Paste));
    EXPECT_EQ(edit.text(), "");
}

TEST_F(Overlays, MayBeDestroyedWithTheirParentFromTheirOwnProcedure) {
    edit.Subclass(On([&](Window self, msg::Char) {
        // The edit goes inside its own key handler, and then its parent too, with events processed
        // before the handler returns. Nothing may touch the control after that, and the b typed
        // next must find none.
        self.Destroy();
        EXPECT_EQ(FocusedWindow(), Wrap(page.get()));
        page.reset();
        PumpEvents();
        return false;
    }));
    user::Type(edit, "ab");
    EXPECT_FALSE(edit);
    PumpEvents();
    EXPECT_THAT(QApplication::allWidgets(), IsEmpty());
}

TEST_F(Overlays, TheEscapeCheckLeavesOtherInputAndTimersForLater) {
    bool fired = false;
    QTimer timer;
    timer.callOnTimeout([&] { fired = true; });
    // A zero timer fires as soon as events are processed in the ordinary way, so it reveals a
    // check that runs the whole event loop.
    timer.start(0);
    EXPECT_FALSE(EscapePressed());
    QApplication::postEvent(WidgetOf(edit), new QKeyEvent{QEvent::KeyPress, Qt::Key_X, {}, "x"});
    QApplication::postEvent(WidgetOf(edit), new QKeyEvent{QEvent::KeyPress, Qt::Key_Escape, {}, "\x1b"});

    // Takes the Escape out of the queue past the X posted before it; the X stays there and reaches
    // the edit in PumpEvents.
    EXPECT_TRUE(EscapePressed());
    EXPECT_FALSE(EscapePressed());
    EXPECT_FALSE(fired);
    EXPECT_EQ(edit.text(), "");
    PumpEvents();
    EXPECT_TRUE(fired);
    EXPECT_EQ(edit.text(), "x");
}

TEST(Drawing, LinesEndBeforeTheirLastPointAndAFocusFrameUndoesItself) {
    for (const int density : {1, 2}) {
        QImage image{10 * density, 10 * density, QImage::Format_RGB32};
        image.setDevicePixelRatio(density);
        image.fill(Qt::white);
        const auto canvas = CanvasOver(image);
        canvas->Line({1, 1}, {4, 1}, kBlack);
        // The line covers x 1 to 3. At density 2 that is device pixels 2 to 7, so 7 is black and 8
        // white.
        EXPECT_EQ(image.pixelColor(4 * density - 1, density), Qt::black);
        EXPECT_EQ(image.pixelColor(4 * density, density), Qt::white);

        // Drawing the frame a second time in the same place must erase it, so the picture before
        // is kept with pixels of its own.
        const QImage before = image.copy();
        canvas->FocusFrame({0, 0, 9, 8});
        EXPECT_NE(image, before);
        canvas->FocusFrame({0, 0, 9, 8});
        EXPECT_EQ(image, before);
    }
}

}  // namespace
}  // namespace folivo::ui
