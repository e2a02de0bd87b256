/*
 * Gets host error codes for the plug-in's own FDF errors and shows error texts to the user.
 * Registration has to come before the first Raise, which looks its code up here.
 */
#include "plugin/exchange/fdf/errors.h"

#include <map>

#include "plugin/core/base/message_box.h"

namespace folivo::forms {
namespace {

constexpr int32_t kSeverity = 4;

std::map<FdfError, ErrorCode> gCodes;

}  // namespace

void FDFRegisterErrors() {
    using enum FdfError;
    for (const FdfError error : {InvalidFdf, ExportFailed, CannotSubmit, BadFormAddress, RequiredFieldEmpty}) {
        gCodes[error] = SupErrorRegister(kSeverity, StringLoad(static_cast<StringId>(error)));
    }
}

// Throws std::out_of_range for an error that is not registered yet.
ErrorCode CodeOf(FdfError error) { return gCodes.at(error); }

std::optional<ErrorCode> FDFErrorText(ViewDoc window, ErrorCode code) {
    if (code != kErrNotPdf) return code;
    std::string text = SupErrorGetText(code).str();
    // Overwrites the letter after the percent sign, so "%PDF-" reads "%FDF-". A text without the
    // mark is shown as it is.
    if (const size_t header = text.find("%PDF"); header != text.npos) text[header + 1] = 'F';
    MsgBoxShow(window, ui::Icon::Stop, ui::Buttons::Ok, text);
    return std::nullopt;
}

void ErrorAlert(ViewDoc window, ErrorCode code) {
    MsgBoxShow(window, ui::Icon::Stop, ui::Buttons::Ok, SupErrorGetText(code));
}

}  // namespace folivo::forms
