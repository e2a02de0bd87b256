#include "plugin/authoring/tools/grid_settings.h"

#include "plugin/core/base/prefs.h"
#include "plugin/fields/editor/screen.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kSection = "Grid";

/// Hands each setting with its key to `each`, in the order of the file.
template <class Grid, class Each>
void EachSetting(Grid& grid, const Each& each) {
    each("size", grid.x.size, grid.y.size);
    each("offset", grid.x.offset, grid.y.offset);
    each("subdivisions", grid.subdivisions);
    each("snapEnabled", grid.snapEnabled);
    each("gridVisible", grid.gridVisible);
    each("minSpacing", grid.minSpacing);
    for (int32_t i = 0; auto& color : grid.customColors) each(PrefsIndexedName("customColors", i++), color);
    each("color", grid.color);
}

/// A colour is kept as its three bytes, which reading clamps.
struct Reader {
    const Prefs& prefs;
    void operator()(std::string_view name, auto&... values) const { prefs.Read(name, values...); }
    void operator()(std::string_view name, ui::Color& color) const {
        RgbBytes rgb{color.red, color.green, color.blue};
        prefs.Read(name, rgb);
        color = ColorToColorRef(ColorFromRgbBytes(rgb));
    }
};

struct Writer {
    const Prefs& prefs;
    void operator()(std::string_view name, const auto&... values) const { prefs.Write(name, values...); }
    void operator()(std::string_view name, ui::Color color) const {
        prefs.Write(name, RgbBytes{color.red, color.green, color.blue});
    }
};

}  // namespace

GridSettings GridSettingsRead() {
    const Prefs prefs{kSection};
    GridSettings grid;
    EachSetting(grid, Reader{prefs});

    for (GridAxis* axis : {&grid.x, &grid.y}) {
        if (axis->size < 1 || axis->size > kLargestGridSize) axis->size = GridAxis{}.size;
        axis->offset %= axis->size;
    }
    if (grid.subdivisions < 0 || grid.subdivisions > std::min(grid.x.size, grid.y.size)) grid.subdivisions = 0;
    return grid;
}

void GridSettingsWrite(const GridSettings& grid) {
    const Prefs prefs{kSection};
    EachSetting(grid, Writer{prefs});
}

}  // namespace folivo::forms
