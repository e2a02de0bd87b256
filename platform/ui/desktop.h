// What belongs to no one window: the screen, the keyboard, the clipboard, the beep and the queue of events.
#pragma once

#include "platform/ui/window.h"

namespace folivo::ui {

DevRect ScreenBounds();
int32_t ScreenDotsPerInch();
int32_t ScrollBarWidth();

/// The modifier keys that are down now.
Modifiers ModifiersDown();
/// Whether Escape was pressed since the events were last handled. Handles none, and takes only that key away.
bool EscapePressed();
/// Handles the events that are waiting, and returns.
void PumpEvents();

/// UTF-8; nothing when the clipboard holds no text.
std::optional<std::string> ClipboardText();
void SetClipboardText(std::string_view text);

enum class BeepKind { Error, Warning, Question, Information };
void Beep(BeepKind kind);

}  // namespace folivo::ui
