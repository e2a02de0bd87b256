#include "host/viewer/prompt.h"

#include "host/viewer/viewer.h"
#include "platform/ui/controls.h"
#include "platform/ui/template_text.h"

namespace folivo::host {
namespace {

/// Runs a dialog around one control. `accept` may refuse what the control holds.
bool Ask(std::string_view title, std::string_view label, const std::string& control,
         const std::function<void(ui::Window)>& fill, const std::function<bool(ui::Window)>& accept) {
    // The label is in the template, so that its Alt key reaches the control after it.
    const std::string layout = "dialog \"\"\n  label 11 IDC_LABEL " + ui::TemplateQuoted(label) + "\n  " + control +
                               "\n  buttons\n    button 1 IDC_OK \"OK\" default\n    button 2 IDC_CANCEL \"Cancel\"\n";
    const auto start = [&](ui::Window dialog, ui::msg::Init) {
        dialog.SetText(title);
        fill(dialog.item(kPromptAnswer));
    };
    const auto command = [&](ui::Window dialog, const ui::msg::Command& command) {
        const bool confirms =
            command.id == ui::kOk ? command.notice == ui::Notice::Clicked : command.notice == ui::Notice::DoubleClicked;
        if (confirms && accept(dialog.item(kPromptAnswer))) ui::EndDialog(dialog, ui::kOk);
        return confirms;
    };
    const ModalScope modal;
    const ui::Window owner{WinGetPlatformWindow(nullptr)};
    return ui::RunDialog({kPromptDialog, layout}, owner, ui::On(start, command)) == ui::kOk;
}

}  // namespace

std::optional<std::string> AskForText(std::string_view title, std::string_view label, std::string_view initial) {
    std::string answer;
    const auto fill = [&](ui::Window edit) {
        edit.SetText(initial);
        ui::Edit{edit}.SelectAll();
    };
    const auto accept = [&](ui::Window edit) { return !(answer = edit.text()).empty(); };
    return Ask(title, label, "edit 10 IDC_ANSWER width=40 grow", fill, accept) ? std::optional{answer} : std::nullopt;
}

std::optional<size_t> AskForChoice(std::string_view title, std::string_view label,
                                   const std::vector<std::string>& choices, size_t initial) {
    int32_t answer = ui::kNoItem;
    const auto fill = [&](ui::Window list) {
        for (const std::string& choice : choices) ui::List{list}.Add({choice});
        ui::List{list}.Select(static_cast<int32_t>(initial));
    };
    const auto accept = [&](ui::Window list) { return (answer = ui::List{list}.selected()) != ui::kNoItem; };
    return Ask(title, label, "list 10 IDC_ANSWER width=40 height=14", fill, accept) ? std::optional<size_t>{answer}
                                                                                    : std::nullopt;
}

}  // namespace folivo::host
