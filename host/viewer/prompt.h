// Small dialogs that ask for one thing. Texts are UTF-8, and nothing is answered when the user cancels.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace folivo::host {

std::optional<std::string> AskForText(std::string_view title, std::string_view label, std::string_view initial);
/// The index of the chosen one.
std::optional<size_t> AskForChoice(std::string_view title, std::string_view label,
                                   const std::vector<std::string>& choices, size_t initial);

}  // namespace folivo::host
