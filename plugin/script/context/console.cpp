#include "plugin/script/context/console.h"

#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::console;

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
    console.item(IDC_TEXT).SetFont(WinFontFromPDFFont(key::Courier, 10_fx, true));
    console.item(IDC_TEXT).SetColors(ui::kBlack, kLightGrey);
    PrefsRestoreWindowPos(console, kPositionKey, true);
}

void Obey(ui::Window console, const ui::msg::Command& command) {
    if (command.id == IDC_TEXT && command.notice == ui::Notice::TextChanged) gMayHoldText = true;
    if (command.notice != ui::Notice::Clicked) return;
    if (command.id == IDC_CLEAR) ConsoleClear();
    if (command.id == IDC_CLOSE || command.id == ui::kCancel) {
        console.Restore();
        PrefsSaveWindowPos(console, kPositionKey);
        console.Show(false);
    }
}

/// The console window, made the first time that it is asked for, and hidden until something shows it.
ui::Window Console() {
    if (gConsole) return gConsole;
    const auto procedure = ui::On([](ui::Window console, ui::msg::Init) { Initialize(console); },
                                  [](ui::Window console, const ui::msg::Command& command) { Obey(console, command); });
    const ui::Window owner{ui::Window::Id{gAppData.mainWindow}};
    gConsole = TryOr({}, [&] { return ui::CreateDialog(DialogTemplateLoad(IDD_CONSOLE), owner, procedure); });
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
    Console().item<ui::Edit>(IDC_TEXT).Append(utf8);
    ui::Log(utf8);
}

void ConsoleClear() {
    if (!gMayHoldText) return;
    gConsole.item(IDC_TEXT).SetText({});
    gMayHoldText = false;
}

}  // namespace folivo::forms
