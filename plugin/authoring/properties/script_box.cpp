/*
 * Edits or empties a script in place through its reference, without waiting for a save; when the
 * editor returns nothing, the script stays as it was.
 */
#include "plugin/authoring/properties/script_box.h"

#include "plugin/core/base/text.h"
#include "plugin/script/events/js_action.h"

namespace folivo::forms {

void ScriptBox::Show(bool shown) const { Item(ids_.view).SetText(shown ? TextStrToUtf8(script_) : ""); }

void ScriptBox::Clear() {
    script_ = {};
    Show();
}

void ScriptBox::OnCommand(const ui::msg::Command& command) {
    if (!IsClick(command, ids_.edit)) return;
    if (auto edited = JSEditScript(script_)) script_ = *std::move(edited);
    Show();
}

}  // namespace folivo::forms
