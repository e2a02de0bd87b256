// What the fuzzer feeds. A target may refuse its input in any orderly way; it must not crash, hang or leak.
#pragma once

#include <string_view>

#include "tests/support/viewer.h"

namespace folivo::fuzz {

/// Answers what the input came to, in a few words that the replay of the inputs checks: the values that it set, the
/// text that it made, what it failed with.
using Target = std::string (*)(test::Viewer& viewer, std::string_view input);

/// The target that has a folder of this name under fuzz/inputs; null for none.
Target FindTarget(std::string_view name);

/// Of those, the ones that call a reader straight, without opening a document for each input.
Target FindReader(std::string_view name);

/// Runs one input, as the engines and the replay of the inputs do: scripts that run past the input's budget
/// (budget.h) are stopped, and what would leave the process goes to the stand-ins of outside.h. Answers the target's
/// report, then what went to the stand-ins, the alerts, and the console's text; what the viewer noted for the tests
/// is dropped.
std::string RunInput(Target target, test::Viewer& viewer, std::string_view input);

}  // namespace folivo::fuzz
