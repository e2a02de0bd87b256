#pragma once

#include "plugin/authoring/properties/control_group.h"

namespace folivo::forms {

/// A script that is shown in a read-only box, beside a button that opens the editor on it.
class ScriptBox : ControlGroup {
public:
    struct Ids {
        int32_t view, edit;
    };
    ScriptBox(ui::Window dialog, Ids ids, TextStr& script) : ControlGroup(dialog), ids_(ids), script_(script) {}

    /// The script, or else an empty box.
    void Show(bool shown = true) const;
    /// Empties the script and the box.
    void Clear();
    void Enable(bool enabled) const { EnableItems({ids_.view, ids_.edit}, enabled); }
    void OnCommand(const ui::msg::Command& command);
    /// Whether the script differs from what it was at first.
    bool changed() const { return script_.bytes() != first_.bytes(); }

private:
    Ids ids_;
    TextStr& script_;
    const TextStr first_ = script_;
};

}  // namespace folivo::forms
