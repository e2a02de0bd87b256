#include "host/viewer/prompt.h"

#include "host/resources/dialog_ids.h"
#include "host/viewer/viewer.h"
#include "platform/ui/controls.h"

namespace folivo::host {
namespace {

namespace text = dialogs::text_prompt;
namespace choice = dialogs::choice_prompt;

// The two prompts differ only in their answer, a line of text or a list, so that one procedure serves both by the text
// prompt's names, and whoever operates a prompt knows it by one number.
static_assert(text::IDD_TEXT_PROMPT == choice::IDD_CHOICE_PROMPT && text::IDC_LABEL == choice::IDC_LABEL &&
              text::IDC_ANSWER == choice::IDC_ANSWER);

/// Runs the prompt of `layout` with its label's text. `accept` may refuse what the answer holds.
bool Ask(const ui::DialogTemplate& layout, std::string_view title, std::string_view label,
         const std::function<void(ui::Window)>& fill, const std::function<bool(ui::Window)>& accept) {
    const auto start = [&](ui::Window dialog, ui::msg::Init) {
        dialog.SetText(title);
        dialog.item(text::IDC_LABEL).SetText(label);
        fill(dialog.item(text::IDC_ANSWER));
    };
    const auto command = [&](ui::Window dialog, const ui::msg::Command& command) {
        const bool confirms =
            command.id == ui::kOk ? command.notice == ui::Notice::Clicked : command.notice == ui::Notice::DoubleClicked;
        if (confirms && accept(dialog.item(text::IDC_ANSWER))) ui::EndDialog(dialog, ui::kOk);
        return confirms;
    };
    const ModalScope modal;
    const ui::Window owner{WinGetPlatformWindow(nullptr)};
    return ui::RunDialog(layout, owner, ui::On(start, command)) == ui::kOk;
}

}  // namespace

std::optional<std::string> AskForText(std::string_view title, std::string_view label, std::string_view initial) {
    std::string answer;
    const auto fill = [&](ui::Window edit) {
        edit.SetText(initial);
        ui::Edit{edit}.SelectAll();
    };
    const auto accept = [&](ui::Window edit) { return !(answer = edit.text()).empty(); };
    return Ask({text::IDD_TEXT_PROMPT, text::kText}, title, label, fill, accept) ? std::optional{answer} : std::nullopt;
}

std::optional<size_t> AskForChoice(std::string_view title, std::string_view label,
                                   const std::vector<std::string>& choices, size_t initial) {
    int32_t answer = ui::kNoItem;
    const auto fill = [&](ui::Window list) {
        for (const std::string& choice : choices) ui::List{list}.Add({choice});
        ui::List{list}.Select(static_cast<int32_t>(initial));
    };
    const auto accept = [&](ui::Window list) { return (answer = ui::List{list}.selected()) != ui::kNoItem; };
    return Ask({choice::IDD_CHOICE_PROMPT, choice::kText}, title, label, fill, accept) ? std::optional<size_t>{answer}
                                                                                       : std::nullopt;
}

}  // namespace folivo::host
