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
    {key::U, StringId{35}}, {key::D, StringId{36}},   {key::E, StringId{37}},
    {key::X, StringId{38}}, {key::Fo, StringId{414}}, {key::Bl, StringId{415}},
};

inline constexpr TriggerName kPageTriggers[] = {{key::O, StringId{33}}, {key::C, StringId{34}}};

}  // namespace folivo::forms
