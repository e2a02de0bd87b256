// What the server's three objects share: their way of failing.
#pragma once

#include "platform/automation/describe.h"

namespace folivo::forms {

using automation::Bstr;
using automation::HResult;
using automation::Require;

/// A member of such an object answers Fail when the host raises inside it. What it had changed by then stays.
class AutomationObject : public automation::Object {
protected:
    using Object::Object;
    void Run(const std::function<void()>& member) override;
};

/// The server's own error codes.
enum class AutomationError : uint32_t { NoDocument = 1, NotTerminal = 2, WrongFieldType = 3 };

/// Ends the member with that code, and its message as error information.
[[noreturn]] void ReportError(const automation::Class& reporter, AutomationError error);

}  // namespace folivo::forms
