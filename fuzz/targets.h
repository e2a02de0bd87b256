// What the fuzzer feeds. A target may refuse its input in any orderly way; it must not crash, hang or leak.
#pragma once

#include <string_view>

#include "tests/support/viewer.h"

namespace folivo::fuzz {

using Target = void (*)(test::Viewer& viewer, std::string_view input);

/// The target that has a folder of this name under fuzz/inputs; null for none.
Target FindTarget(std::string_view name);

/// Of those, the ones that call a reader straight, without opening a document for each input.
Target FindReader(std::string_view name);

/// Runs one input, as the engines and the replay of the inputs do: scripts that run past the input's budget
/// (budget.h) are stopped, and afterwards what the viewer noted for the tests is dropped.
void RunInput(Target target, test::Viewer& viewer, std::string_view input);

}  // namespace folivo::fuzz
