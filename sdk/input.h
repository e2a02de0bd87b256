// Keys, as the viewer hands them to plug-ins.
#pragma once

#include <cstdint>

#include "sdk/flags.h"

namespace folivo {

/// A character of the host encoding (a lead byte goes in the high half), or one of the codes below.
using KeyCode = uint16_t;

inline constexpr KeyCode kKeyBackspace = 0x08;
inline constexpr KeyCode kKeyTab = 0x09;
/// Control+Return.
inline constexpr KeyCode kKeyLineFeed = 0x0A;
inline constexpr KeyCode kKeyReturn = 0x0D;
inline constexpr KeyCode kKeyEscape = 0x1B;
inline constexpr KeyCode kKeyLeft = 0x1C;
inline constexpr KeyCode kKeyRight = 0x1D;
inline constexpr KeyCode kKeyUp = 0x1E;
inline constexpr KeyCode kKeyDown = 0x1F;

/// Marks the keys beside the main block of the keyboard.
inline constexpr KeyCode kKeyExtended = 0x8000;
inline constexpr KeyCode kKeyKeypadEnter = kKeyExtended | kKeyReturn;
inline constexpr KeyCode kKeyDelete = kKeyExtended | 0x2E;

enum class Modifier : uint16_t { Shift = 0x1, Control = 0x2, Alt = 0x4 };
using Modifiers = Flags<Modifier>;

}  // namespace folivo
