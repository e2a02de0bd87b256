// The automation object "Field".
#pragma once

#include "plugin/exchange/automation/automation_object.h"
#include "sdk/types.h"

namespace folivo::forms {

/// Stands for one full name. It keeps no node: a save replaces them all, and a second widget moves a field
/// to another.
class FieldObject final : public AutomationObject {
public:
    FieldObject(ModelDoc doc, std::string_view fullName)
        : AutomationObject(Description()), doc_(doc), fullName_(fullName) {}

    static const automation::Class& Description();

    /// The node that the members work on. Fails with NotTerminal once the field or its document is gone.
    FieldNode subject() const;

private:
    ModelDoc doc_;
    std::string fullName_;
};

}  // namespace folivo::forms
