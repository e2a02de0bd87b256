#include "plugin/script/context/console.h"

#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/editor/screen.h"

namespace folivo::forms {
namespace {

constexpr int32_t kConsoleDialog = 1012;
constexpr int32_t kText = 509;
constexpr int32_t kClear = 515;
constexpr int32_t kClose = 517;
constexpr StringId kTitle = IDS_CONSOLE;
constexpr std::string_view kPositionKey = "JSConsole";
constexpr ui::Color kLightGrey{192, 192, 192};

ui::Window gConsole;
/// Cleared by ConsoleClear alone, and set by every change of the text: typed, appended or cleared. Clearing a text
/// that is empty already would only lay it out again.
bool gMayHoldText = false;

void Initialize(ui::Window console) {
    console.SetText(StringLoadUtf8(kTitle));
    DialogSetIcon(console);
    console.item(kText).SetFont(WinFontFromPDFFont(key::Courier, 10_fx, true));
    console.item(kText).SetColors(ui::kBlack, kLightGrey);
    PrefsRestoreWindowPos(console, kPositionKey, true);
}

void Obey(ui::Window console, const ui::msg::Command& command) {
    if (command.id == kText && command.notice == ui::Notice::TextChanged) gMayHoldText = true;
    if (command.notice != ui::Notice::Clicked) return;
    if (command.id == kClear) ConsoleClear();
    if (command.id == kClose || command.id == ui::kCancel) {
        console.Restore();
        PrefsSaveWindowPos(console, kPositionKey);
        console.Show(false);
    }
}

/// Made, hidden, when there is none.
ui::Window Console() {
    if (gConsole) return gConsole;
    const auto procedure = ui::On([](ui::Window console, ui::msg::Init) { Initialize(console); },
                                  [](ui::Window console, const ui::msg::Command& command) { Obey(console, command); });
    const ui::Window owner{ui::Window::Id{gAppData.mainWindow}};
    gConsole = TryOr({}, [&] { return ui::CreateDialog(DialogTemplateLoad(kConsoleDialog), owner, procedure); });
    return gConsole;
}

}  // namespace

void ConsoleOpen() {
    Console().Show();
    gConsole.Enable();
}

void ConsoleClose(bool destroy) {
    gConsole.Show(false);
    if (destroy) gConsole.Destroy();
}

void ConsoleAppendUtf8(std::string_view utf8) {
    if (utf8.empty()) return;
    Console().item<ui::Edit>(kText).Append(utf8);
    ui::Log(utf8);
}

void ConsoleClear() {
    if (!gMayHoldText) return;
    gConsole.item(kText).SetText({});
    gMayHoldText = false;
}

}  // namespace folivo::forms
