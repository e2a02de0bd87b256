// All that the script layer asks of the folders after it. Their owners include this file and define these.
// Texts are host-encoded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plugin/core/base/resources.h"
#include "sdk/document.h"

namespace folivo::forms {

// authoring/

/// Why the script editor cannot accept its text, and the stretch to select. Lines and columns count from 0.
struct TextProblem {
    std::string message;
    int32_t line = 0, column = 0, length = 0;
};

struct TextDialog {
    TextStr initial;
    StringId title = kProductName;
    TextStr description, secondDescription;
    /// Asked on OK; a problem keeps the dialog open.
    std::function<std::optional<TextProblem>(const TextStr& text)> check;
};
/// Runs the script editor. The edited text; nothing when the user cancels.
std::optional<TextStr> LaunchTextDialog(const TextDialog& dialog);

/// A dialog that manages named things. Its procedures answer whether they did their work.
struct ListDialog {
    StringId title;
    StringId description;
    std::function<std::vector<std::string>()> names;
    std::function<bool(std::string_view name)> add, edit, remove;
    std::function<void(std::string_view name, bool doubleClicked)> select;
};
/// Answers whether anything changed.
bool LaunchListDialog(const ListDialog& dialog);

/// The answer, of at most `maxLength` bytes; nothing when the user cancels.
std::optional<std::string> LaunchResponseDialog(std::string_view title, std::string_view question,
                                                std::string_view defaultAnswer, size_t maxLength, ViewDoc window);

/// Runs the calculation order dialog for the active document.
void MenuCalcOrderExecute(void* client);

/// Whether the form tool is the active tool and may edit the window's document.
bool FormToolIsActive(ViewDoc window);

}  // namespace folivo::forms
