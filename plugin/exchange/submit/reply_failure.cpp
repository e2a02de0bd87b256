/*
 * Runs the handler of a server's reply under Try and picks one message for its outcome: false, a
 * bad form address, or another error.
 */
#include "plugin/exchange/submit/reply_failure.h"

#include "plugin/core/base/message_box.h"
#include "plugin/core/base/text.h"
#include "plugin/exchange/fdf/errors.h"

namespace folivo::forms {

bool ReplyHandleOrReport(ViewDoc window, const std::string& formAddress, const std::function<bool()>& handle) {
    constexpr StringId kMsgSubmissionFailed = IDS_SUBMISSION_FORM_FAILED;
    // Stays false when `handle` raises, so callers see an error and a refusal alike.
    bool handled = false;
    const auto error = Try([&] { handled = handle(); });
    if (!error) {
        if (!handled) MsgBoxIdParent(window, ui::Icon::Stop, ui::Buttons::Ok, kMsgSubmissionFailed);
    } else if (error == CodeOf(FdfError::BadFormAddress)) {
        MsgBoxFmt(window, ui::Icon::Stop, ui::Buttons::Ok, SupErrorGetText(*error), {HostFromUtf8(formAddress)});
    } else if (FDFErrorText(window, *error)) {
        ErrorAlert(window, *error);
    }
    return handled;
}

}  // namespace folivo::forms
