// Telling the user, once, that a server's reply has come to nothing.
#pragma once

#include <functional>
#include <string>

#include "sdk/types.h"

namespace folivo::forms {

/// Runs `handle`, and answers as it does. When it answers false or raises, says so over the window, which may be null.
/// `formAddress` is read afterwards, for the error that names the form.
bool ReplyHandleOrReport(ViewDoc window, const std::string& formAddress, const std::function<bool()>& handle);

}  // namespace folivo::forms
