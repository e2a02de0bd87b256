// Attaching actions to the triggers of a widget or a page.
#pragma once

#include "plugin/authoring/properties/control_group.h"
#include "plugin/core/base/trigger_tables.h"
#include "plugin/core/model/actions.h"

namespace folivo::forms {

/// Working copies of a dictionary's action lists, one for each trigger.
struct TriggerActionSet {
    TriggerActionSet(ViewDoc view, ObjHandle dict, std::span<const TriggerName> triggers);
    /// Writes back the lists that have changed.
    void Store() const;

    ViewDoc window;
    ObjHandle owner;
    std::vector<ActionList> lists;
    int32_t currentTrigger = 0;
};

/// The triggers, the actions of the selected one, and the buttons that change those. The set must outlive the dialog.
class ActionsPanel final : public ControlGroup {
public:
    ActionsPanel(ui::Window dialog, TriggerActionSet& set);

    void Enable();
    void OnCommand(const ui::msg::Command& command);

private:
    ActionList& actions() const { return set_.lists[set_.currentTrigger]; }
    int32_t selected() const;
    void ShowActions(int32_t selection);

    void Add();
    void EditSelected();
    void Remove();
    void Move(int32_t step);

    TriggerActionSet& set_;
};

}  // namespace folivo::forms
