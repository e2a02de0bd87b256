#include "plugin/exchange/automation/automation_object.h"

#include "plugin/core/base/resources.h"
#include "plugin/exchange/automation/conversions.h"
#include "sdk/errors.h"

namespace folivo::forms {
namespace {

/// In the order of AutomationError.
constexpr StringId kMessages[] = {IDS_NO_DOCUMENT_CURRENTLY_OPEN, IDS_PROPERTY_OR_METHOD_APPLIES,
                                  IDS_PROPERTY_OR_METHOD_NOT};

}  // namespace

void AutomationObject::Run(const std::function<void()>& member) {
    std::optional<automation::Failure> failure;
    const auto raised = Try([&] {
        try {
            member();
        } catch (automation::Failure& thrown) {
            failure = std::move(thrown);
        } catch (const std::bad_alloc&) {
            failure = {HResult::OutOfMemory};
        }
    });
    if (failure) throw *failure;
    Require(!raised, HResult::Fail);
}

void ReportError(const automation::Class& reporter, AutomationError error) {
    const auto code = static_cast<uint32_t>(error);
    throw FailureOf(reporter, automation::InterfaceError(code), TextStrToBstr(TextStrNewFromId(kMessages[code - 1])));
}

}  // namespace folivo::forms
