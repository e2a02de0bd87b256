#pragma once

#include "plugin/core/base/resources.h"
#include "sdk/document.h"

namespace folivo::forms {

/// The text procedure of an action handler that says the same of every action.
template <StringId kText>
HostText ActionFixedText(Action) {
    return HostText{StringLoad(kText)};
}

}  // namespace folivo::forms
