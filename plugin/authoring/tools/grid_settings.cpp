/*
 * Loads and saves the grid's settings in one section of the preferences. A single list of keys and
 * members, EachSetting, serves both directions: Reader fills a grid through it, and Writer
 * compares two grids through it and writes the differences. Reading then repairs numbers that
 * could not make a grid.
 */
#include "plugin/authoring/tools/grid_settings.h"

#include <tuple>
#include <utility>

#include "plugin/core/base/prefs.h"
#include "plugin/fields/editor/screen.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kSection = "Grid";

/// Hands `each` every setting's key and, of each grid, its values as a tuple, in the order of the file.
template <class Each, class... Grid>
void EachSetting(const Each& each, Grid&... grids) {
    // With one grid, `each` receives a single tuple; with two, it also receives the same members
    // of the second. The tuples hold references, so Reader assigns straight into the grid.
    each("size", std::tie(grids.x.size, grids.y.size)...);
    each("offset", std::tie(grids.x.offset, grids.y.offset)...);
    each("subdivisions", std::tie(grids.subdivisions)...);
    each("snapEnabled", std::tie(grids.snapEnabled)...);
    each("gridVisible", std::tie(grids.gridVisible)...);
    each("minSpacing", std::tie(grids.minSpacing)...);
    for (size_t i = 0; i < kFirstCustomColors.size(); ++i) {
        each(PrefsIndexedName("customColors", static_cast<int32_t>(i)), std::tie(grids.customColors[i])...);
    }
    each("color", std::tie(grids.color)...);
}

/// A colour is kept as its three bytes, which reading clamps.
struct Reader {
    const Prefs& prefs;
    template <class... Values>
    void operator()(std::string_view name, std::tuple<Values&...> values) const {
        std::apply([&](auto&... each) { prefs.Read(name, each...); }, values);
    }
    void operator()(std::string_view name, std::tuple<ui::Color&> value) const {
        ui::Color& color = std::get<0>(value);
        RgbBytes rgb{color.red, color.green, color.blue};
        prefs.Read(name, rgb);
        color = ColorToColorRef(ColorFromRgbBytes(rgb));
    }
};

/// Another viewer may have stored settings meanwhile, so only those that this one changed are written.
struct Writer {
    const Prefs& prefs;
    template <class... Values>
    void operator()(std::string_view name, std::tuple<const Values&...> values,
                    std::tuple<const Values&...> known) const {
        // The tuple is compared as a whole, so a new width writes the height along with it.
        if (values != known) std::apply([&](const auto&... each) { prefs.Write(name, each...); }, values);
    }
    void operator()(std::string_view name, std::tuple<const ui::Color&> value,
                    std::tuple<const ui::Color&> known) const {
        const ui::Color color = std::get<0>(value);
        if (value != known) prefs.Write(name, RgbBytes{color.red, color.green, color.blue});
    }
};

}  // namespace

GridSettings GridSettingsRead() {
    const Prefs prefs{kSection};
    GridSettings grid;
    EachSetting(Reader{prefs}, grid);

    // Sizes are repaired first, because the remainder and the limit on subdivisions both rely on
    // them.
    for (GridAxis* axis : {&grid.x, &grid.y}) {
        if (axis->size < 1 || axis->size > kLargestGridSize) axis->size = GridAxis{}.size;
        axis->offset %= axis->size;
    }
    // Keeps Step at 1 or more: a size of 36 with 40 subdivisions would give 36 / 40 = 0, so 40 is
    // replaced by 0 and the step becomes the whole size.
    if (grid.subdivisions < 0 || grid.subdivisions > std::min(grid.x.size, grid.y.size)) grid.subdivisions = 0;
    return grid;
}

void GridSettingsWrite(const GridSettings& grid, GridSettings& known) {
    const Prefs prefs{kSection};
    // Without as_const the second tuple would hold non-const references, which Writer's parameters
    // do not match.
    EachSetting(Writer{prefs}, grid, std::as_const(known));
    known = grid;
}

}  // namespace folivo::forms
