// The dialog for what happens when a page opens and closes.
#include "plugin/authoring/properties/actions_panel.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

constexpr int32_t kDialog = 1001;
constexpr StringId kTitle{214};

}  // namespace

bool PageActionsRun(ViewDoc window, ModelPage page) {
    TriggerActionSet actions{window, ModelPageGetObj(page), kPageTriggers};
    std::optional<ActionsPanel> panel;
    const ui::Procedure procedure = ui::On(
        [&](ui::Window dialog, ui::msg::Init) {
            dialog.SetText(StringLoadUtf8(kTitle));
            panel.emplace(dialog, actions);
        },
        [&](ui::Window dialog, const ui::msg::Command& command) {
            if (IsClick(command, ui::kOk)) ui::EndDialog(dialog, ui::kOk);
            if (panel) panel->OnCommand(command);
            return command.id != ui::kCancel;
        });
    if (DialogRun(kDialog, DialogOwner(window), procedure, "Actions") != ui::kOk) return false;
    actions.Store();
    return true;
}

}  // namespace folivo::forms
