// The dialog for what happens when a page opens and closes.
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/authoring/properties/actions_panel.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/resources/dialog_ids.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using namespace dialogs::actions;

constexpr StringId kTitle = IDS_PAGE_ACTIONS;

class PageActionsDialog final : ModalDialog {
public:
    explicit PageActionsDialog(TriggerActionSet& actions) : actions_(actions) {}
    bool Ask(ui::Window owner) { return Run(IDD_ACTIONS, owner, "Actions"); }

private:
    void Open() override {
        window().SetText(StringLoadUtf8(kTitle));
        panel_.emplace(window(), actions_);
    }

    void Clicked(int32_t id) override {
        if (id == ui::kOk) return Accept();
        panel_->OnCommand({id});
    }

    void Noticed(int32_t id, ui::Notice notice) override { panel_->OnCommand({id, notice}); }

    TriggerActionSet& actions_;
    std::optional<ActionsPanel> panel_;
};

}  // namespace

bool PageActionsRun(ViewDoc window, ModelPage page) {
    // Drafts made in the dialog are objects of the document, but only OK lets anything refer to them.
    KeepModifiedFlag unmodified{ViewDocGetModelDoc(window)};
    TriggerActionSet actions{window, ModelPageGetObj(page), kPageTriggers};
    if (!PageActionsDialog{actions}.Ask(DialogOwner(window))) return false;
    unmodified.Count();
    actions.Store();
    return true;
}

}  // namespace folivo::forms
