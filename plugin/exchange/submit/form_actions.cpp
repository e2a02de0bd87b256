/*
 * Copies an action by letting the viewer make its default copy and then carrying over the listed
 * entries, and words an action's location for the action editor.
 */
#include "plugin/exchange/submit/form_actions.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/actions.h"
#include "sdk/viewer.h"

namespace folivo::forms {

Action FormActionCopy(ViewDoc source, Action action, ViewDoc target, std::initializer_list<Atom> keys) {
    const Action copy = ViewCopyActionDefault(source, action, target);
    for (const Atom entry : keys) {
        // Entries go into the copy's own dictionary, so one that the caller leaves out stays as
        // the default copy made it.
        if (entry == key::Fields) {
            ActionCopyFields(ModelActionGetObj(copy), ModelActionGetObj(action));
        } else {
            ActionCopyKey(ModelActionGetObj(copy), ModelActionGetObj(action), entry);
        }
    }
    return copy;
}

HostText FormActionDescribe(std::string_view location) {
    constexpr StringId kDescription = IDS_PLAIN_TEXT;
    return HostText{StrFormat(StringLoad(kDescription), {HostFromUtf8(location)})};
}

}  // namespace folivo::forms
