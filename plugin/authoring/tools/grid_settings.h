#pragma once

#include <algorithm>
#include <array>

#include "platform/ui/graphics.h"
#include "plugin/authoring/controls/custom_colors.h"

namespace folivo::forms {

inline constexpr int32_t kLargestGridSize = 10'000;

/// The lines that cross one axis, in points.
struct GridAxis {
    int32_t size = 72;
    /// Of one line, from the top left corner of the page as it is shown.
    int32_t offset = 0;
};

struct GridSettings {
    GridAxis x, y;
    bool snapEnabled = false;
    bool gridVisible = false;
    /// 0 is none.
    int32_t subdivisions = 8;
    /// Subdivisions that would lie fewer pixels apart are thinned out.
    int32_t minSpacing = 10;
    ui::Color color{192, 192, 192};
    /// What the colour dialog offers.
    std::array<ui::Color, 16> customColors = kFirstCustomColors;

    /// The distance between the lines to which things snap.
    int32_t Step(const GridAxis& axis) const { return axis.size / std::max(subdivisions, 1); }
};

/// The stored settings, with the default for what is missing or makes no grid.
GridSettings GridSettingsRead();
/// Writes the settings in which `settings` differs from `known`, the settings as this viewer last read or wrote
/// them, and then makes `known` the same.
void GridSettingsWrite(const GridSettings& settings, GridSettings& known);

}  // namespace folivo::forms
