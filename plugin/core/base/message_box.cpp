#include "plugin/core/base/message_box.h"

#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/text.h"
#include "plugin/core/base/upcalls.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {

ui::Answer MsgBoxShow(ViewDoc window, ui::Icon icon, ui::Buttons buttons, std::string_view text) {
    return MsgBoxShowUtf8(window, icon, buttons, HostToUtf8(text));
}

ui::Answer MsgBoxShowUtf8(ViewDoc window, ui::Icon icon, ui::Buttons buttons, std::string_view utf8) {
    const ui::Answer answer = [&] {
        const ModalScope modal;
        SpeechCueAlert(icon, buttons, HostFromUtf8(utf8));
        return ui::ShowMessage(DialogOwner(window),
                               {StringLoadUtf8(IDS_FOLIVO_FORMS), std::string{utf8}, icon, buttons});
    }();
    SpeechCueAlertButton(answer);
    return answer;
}

}  // namespace folivo::forms
