// Choosing a page of a PDF file as a button's face. IconChooseFromFile is declared in the script layer's upcalls.h.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/window.h"
#include "sdk/owned.h"

namespace folivo::forms {

struct AppearanceChoice {
    /// In native bytes.
    std::string path;
    int32_t page = 0;
    /// Null when the path names no PDF file that can be opened.
    OwnedModelDoc document;
};

/// Nothing when the user cancels. `title` is host-encoded, and empty for the usual one. The preview shows the page as
/// a button face, on the button's background colour.
std::optional<AppearanceChoice> SelectAppearanceDialogRun(ui::Window owner, std::string_view title = {},
                                                          ui::Color background = ui::kWhite);

/// The chosen page as a Form XObject in `target`; null without a document, and after a failure. Never raises.
ObjHandle IconFromChoice(ObjDoc target, const AppearanceChoice& choice);

}  // namespace folivo::forms
