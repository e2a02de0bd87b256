// What the whole-viewer targets share: a document in a file in memory, in a window, for each input.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/errors.h"
#include "tests/support/viewer.h"

namespace folivo::fuzz {

/// Opens the bytes as a document in a window, works on it, and closes it again: answers what the work reported, and
/// how it failed.
std::string WithFile(test::Viewer& viewer, std::string_view bytes, const std::function<std::string(test::Doc&)>& work);
std::string WithForm(test::Viewer& viewer, const test::Form& form, const std::function<std::string(test::Doc&)>& work);

/// What a raise that ended a step says in a report.
std::string Raised(std::optional<ErrorCode> error);

/// The script engine's garbage, collected after an input whose scripts run (targets.cpp says why).
void CollectScriptGarbage();

/// The `automation` target (bus.cpp).
std::string BusCalls(test::Viewer& viewer, std::string_view input);

/// A page no larger than the widgets need: each input paints it, and a smaller one costs less.
inline constexpr const char* kSmallPage = "/MediaBox[0 0 240 200]";

}  // namespace folivo::fuzz
