#include "plugin/authoring/dialogs/modal_dialog.h"

namespace folivo::forms {

bool ModalDialog::Run(int32_t templateId, ui::Window owner, std::string_view positionName) {
    const auto open = [this](ui::Window dialog, ui::msg::Init) {
        window_ = dialog;
        Open();
    };
    const auto obey = [this](const ui::msg::Command& command) {
        if (command.notice != ui::Notice::Clicked) return Noticed(command.id, command.notice);
        command.id == ui::kCancel ? Cancel() : Clicked(command.id);
    };
    const auto paint = [this](const ui::msg::Paint& paint) { return Painted(paint); };
    return DialogRun(templateId, owner, ui::On(open, obey, paint), positionName) == ui::kOk;
}

}  // namespace folivo::forms
