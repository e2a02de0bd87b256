// The error codes of the data exchange.
#pragma once

#include "plugin/core/base/resources.h"

namespace folivo::forms {

/// In the order of registration. Each is the number of its text in the string table.
enum class FdfError : int32_t {
    InvalidFdf = static_cast<int32_t>(IDS_INVALID_FDF),
    ExportFailed = static_cast<int32_t>(IDS_ERROR_DURING_EXPORT_FDF),
    CannotSubmit = static_cast<int32_t>(IDS_ERROR_OPENING_URL_SUBMIT),
    /// Its text has a place for the address.
    BadFormAddress = static_cast<int32_t>(IDS_FDF_SPECIFIES_BAD_URL),
    /// Raised after an alert that names the field, so nobody shows it again.
    RequiredFieldEmpty = static_cast<int32_t>(IDS_REQUIRED_FIELD_WAS_FOUND),
};

/// Has the host give each a code.
void FDFRegisterErrors();
ErrorCode CodeOf(FdfError error);
[[noreturn]] inline void Raise(FdfError error) { folivo::Raise(CodeOf(error)); }
using folivo::Raise;

/// Tells the user of kErrNotPdf, in words that fit an FDF. Answers any other code, which is still to be reported.
std::optional<ErrorCode> FDFErrorText(ViewDoc window, ErrorCode code);
/// Shows the code's text with the stop icon.
void ErrorAlert(ViewDoc window, ErrorCode code);

}  // namespace folivo::forms
