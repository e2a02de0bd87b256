// The triggers that the actions dialogs list, in their order.
#pragma once

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/resources.h"

namespace folivo::forms {

struct TriggerName {
    const Atom& key;
    StringId shownAs;
};

inline constexpr TriggerName kFieldTriggers[] = {
    {key::U, IDS_MOUSE_UP},   {key::D, IDS_MOUSE_DOWN}, {key::E, IDS_MOUSE_ENTER},
    {key::X, IDS_MOUSE_EXIT}, {key::Fo, IDS_FOCUS},     {key::Bl, IDS_BLUR},
};

inline constexpr TriggerName kPageTriggers[] = {{key::O, IDS_PAGE_OPEN}, {key::C, IDS_PAGE_CLOSE}};

}  // namespace folivo::forms
