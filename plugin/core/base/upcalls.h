// All that the base asks of the folders after it. Their owners include this file and define these.
#pragma once

#include "platform/ui/dialogs.h"

namespace folivo::forms {

// speech/

/// Speaks a message box that is about to be shown: its icon, its host-encoded text and its buttons.
void SpeechCueAlert(ui::Icon icon, ui::Buttons buttons, std::string_view text);
/// Speaks the button that closed it.
void SpeechCueAlertButton(ui::Answer answer);

}  // namespace folivo::forms
