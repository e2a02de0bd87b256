// Where mouse and keys go in a page view: to the tool, the annotations and the selection, and last to the viewer.
#pragma once

#include <deque>
#include <functional>

#include "sdk/viewer.h"

namespace folivo::host {

void MouseMoved(PageView view, DevPoint at);
void MouseLeft(PageView view);
/// Returns when the press has been dealt with, which may be after the release.
void LeftButtonPressed(PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
void LeftButtonReleased();
void RightButtonPressed(PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
void KeyPressed(PageView view, KeyCode key, Modifiers modifiers);

/// The keys that only the viewer has a use for.
inline constexpr KeyCode kKeyPageUp = kKeyExtended | 0x21;
inline constexpr KeyCode kKeyPageDown = kKeyExtended | 0x22;
inline constexpr KeyCode kKeyEnd = kKeyExtended | 0x23;
inline constexpr KeyCode kKeyHome = kKeyExtended | 0x24;

/// Without a person, what the mouse does next: each poll of the button takes one step.
inline std::deque<std::function<void()>> gPlannedMouse;
/// Answers false when there was none.
bool TakePlannedMouseStep();

}  // namespace folivo::host
