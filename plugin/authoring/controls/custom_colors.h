#pragma once

#include <array>

#include "platform/ui/graphics.h"

namespace folivo::forms {

/// What the colour dialog offers until the user has chosen others.
inline constexpr std::array<ui::Color, 16> kFirstCustomColors{{
    {127, 127, 127},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
    {0, 0, 0},
    {0, 0, 127},
    {0, 127, 0},
    {0, 127, 127},
    {127, 0, 0},
    {127, 0, 127},
    {127, 127, 0},
    {192, 192, 192},
}};

}  // namespace folivo::forms
