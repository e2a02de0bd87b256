// What belongs to no one window: the screen, the keyboard, the clipboard, the beep and the queue of events.
#pragma once

#include <chrono>

#include "platform/ui/window.h"

namespace folivo::ui {

DevRect ScreenBounds();
int32_t ScreenDotsPerInch();
int32_t ScrollBarWidth();

/// The modifier keys that are down now.
Modifiers ModifiersDown();
/// Whether Escape, or the keys that quit, were pressed, or a window was closed through the window manager, since the
/// events were last handled. Handles none, and takes only Escape away: the keys that quit and the close are handled
/// once what asked has stopped.
bool EscapePressed();
/// Where a stand-in takes the user's place, whether it stops a script that has held the program for `held`; never
/// where a person can press Escape.
bool StandInStopsScript(std::chrono::milliseconds held, bool formatting);
/// Handles the events that are waiting, and returns.
void PumpEvents();
/// Ends the event loops. Whoever waits by pumping events must ask IsQuitting, and stop.
void Quit();
bool IsQuitting();

/// UTF-8; nothing when the clipboard holds no text.
std::optional<std::string> ClipboardText();
void SetClipboardText(std::string_view text);

enum class BeepKind { Error, Warning, Question, Information, Default };
void Beep(BeepKind kind);
/// Starts to play the bytes of a wave file, in place of the last one.
void PlaySound(std::string_view wave);

/// Tells a stand-in for the user of text that a person would read in a window.
void Log(std::string_view text);

}  // namespace folivo::ui
