#pragma once

#include "platform/ui/window.h"

namespace folivo::forms {

/// The colour chooser, with the user's custom colours, which are kept even when it is cancelled.
std::optional<ui::Color> ColorPickerRun(ui::Window owner, ui::Color initial);

}  // namespace folivo::forms
