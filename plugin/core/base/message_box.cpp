#include "plugin/core/base/message_box.h"

#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/text.h"
#include "plugin/core/base/upcalls.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {

ui::Answer MsgBoxShow(ViewDoc window, ui::Icon icon, ui::Buttons buttons, std::string_view text) {
    const ui::Answer answer = [&] {
        const ModalScope modal;
        SpeechCueAlert(icon, buttons, text);
        return ui::ShowMessage(DialogOwner(window), {StringLoadUtf8(kProductName), HostToUtf8(text), icon, buttons});
    }();
    SpeechCueAlertButton(answer);
    return answer;
}

}  // namespace folivo::forms
