#include "plugin/authoring/tools/grid_settings.h"

#include "plugin/core/base/prefs.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kSection = "Grid";

void ReadColor(const Prefs& prefs, std::string_view name, ui::Color& color) {
    RgbBytes rgb{color.red, color.green, color.blue};
    prefs.Read(name, rgb);
    color = {static_cast<uint8_t>(rgb.red), static_cast<uint8_t>(rgb.green), static_cast<uint8_t>(rgb.blue)};
}

void WriteColor(const Prefs& prefs, std::string_view name, ui::Color color) {
    prefs.Write(name, RgbBytes{color.red, color.green, color.blue});
}

}  // namespace

GridSettings GridSettingsRead() {
    const Prefs prefs{kSection};
    GridSettings grid;
    prefs.Read("size", grid.x.size, grid.y.size);
    prefs.Read("offset", grid.x.offset, grid.y.offset);
    prefs.Read("subdivisions", grid.subdivisions);
    prefs.Read("snapEnabled", grid.snapEnabled);
    prefs.Read("gridVisible", grid.gridVisible);
    prefs.Read("minSpacing", grid.minSpacing);
    for (int32_t i = 0; ui::Color & color : grid.customColors)
        ReadColor(prefs, PrefsIndexedName("customColors", i++), color);
    ReadColor(prefs, "color", grid.color);

    for (GridAxis* axis : {&grid.x, &grid.y}) {
        if (axis->size < 1 || axis->size > kLargestGridSize) axis->size = GridAxis{}.size;
        axis->offset %= axis->size;
    }
    if (grid.subdivisions < 0 || grid.subdivisions > std::min(grid.x.size, grid.y.size)) grid.subdivisions = 0;
    return grid;
}

void GridSettingsWrite(const GridSettings& grid) {
    const Prefs prefs{kSection};
    prefs.Write("size", grid.x.size, grid.y.size);
    prefs.Write("offset", grid.x.offset, grid.y.offset);
    prefs.Write("subdivisions", grid.subdivisions);
    prefs.Write("snapEnabled", grid.snapEnabled);
    prefs.Write("gridVisible", grid.gridVisible);
    prefs.Write("minSpacing", grid.minSpacing);
    for (int32_t i = 0; const ui::Color color : grid.customColors)
        WriteColor(prefs, PrefsIndexedName("customColors", i++), color);
    WriteColor(prefs, "color", grid.color);
}

}  // namespace folivo::forms
