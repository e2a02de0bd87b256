/*
 * Draws the forms grid over the pages and keeps its settings together with their menu items. The
 * live settings are changed in place, and a second copy remembers what the settings file holds, so
 * both go into each write. For drawing, GridPageOrigin first turns the settings, which are in
 * terms of the screen, into lines of the particular page. GridInit has to read the settings before
 * the menus and the drawing callback make use of them.
 */
#include "plugin/authoring/tools/grid.h"

#include <cmath>

#include "plugin/authoring/tools/grid_dialog.h"
#include "plugin/authoring/tools/tracking.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/viewer.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/upcalls.h"

namespace folivo::forms {
namespace {

constexpr StringId kSnapTitle = IDS_SNAP_FORMS_GRID;
constexpr StringId kShowTitle = IDS_SHOW_FORMS_GRID;
constexpr StringId kSettingsTitle = IDS_FORMS_GRID;

GridSettings gGrid;
/// As the settings file held them when this viewer last read or wrote them.
GridSettings gStoredGrid;

/// Into how many parts a square can be divided without its lines crowding one another.
int32_t GridVisibleSubdivisions(const GridSettings& grid, PageView view) {
    for (int32_t parts = grid.subdivisions; parts > 1; --parts) {
        // Only divisors are tried, so that the lines left are some of the full set. For 8
        // subdivisions these are 8, 4 and 2.
        if (grid.subdivisions % parts != 0) continue;
        const FixedRect part{.top = Fixed::FromInt(grid.y.size) / parts, .right = Fixed::FromInt(grid.x.size) / parts};
        const DevRect shown = ViewPageViewRectToDevice(view, part);
        // Measured in pixels, so the answer depends on the zoom. With a square of 72 pixels, 8
        // subdivisions and a least spacing of 10, 8 parts give 9 and fail, while 4 parts give 18
        // and are taken.
        if (std::min(std::abs(shown.width()), std::abs(shown.height())) >= grid.minSpacing) return parts;
    }
    return 1;
}

/// Where the lines of an axis lie, from `low` up to but not including `high`.
std::vector<Fixed> LinePlaces(const GridAxis& axis, int32_t parts, Fixed low, Fixed high) {
    const double step = static_cast<double>(axis.size) / parts;
    std::vector<Fixed> places;
    // Begins with the first line at or above `low`: offset 10, step 36 and low 50 give n = 2 and a
    // line at 82, then 118. Each place is worked out from n, so rounding to Fixed does not add up
    // from line to line.
    for (double n = std::ceil((low.ToDouble() - axis.offset) / step); axis.offset + n * step < high.ToDouble(); ++n) {
        places.push_back(Fixed::FromDouble(axis.offset + n * step));
    }
    return places;
}

/// Draws what lies in `area` of an upright or level line. Its dots stay where the whole line has them.
void DrawLinePart(PageView view, DevRect line, const DevRect& area, ui::Color color, ui::LineStyle style) {
    const bool upright = line.width() == 0;
    const auto cut = [](int32_t& from, int32_t& to, int32_t low, int32_t high) {
        // The start moves by an even number of pixels, which keeps the rhythm of the dots when
        // only a part is repainted. From 10 with a low of 15 it moves by 4 to 14, so a line may
        // begin one pixel before the area.
        from += std::max(low - from, 0) & ~1;
        to = std::min(to, high);
        return from < to;
    };
    // The cut changes `line` itself, so what is drawn below is the shortened line. It runs only if
    // the line's fixed coordinate lies within the area.
    const bool shows =
        upright ? line.left >= area.left && line.left < area.right && cut(line.top, line.bottom, area.top, area.bottom)
                : line.top >= area.top && line.top < area.bottom && cut(line.left, line.right, area.left, area.right);
    if (shows) CanvasOf(view).Line({line.left, line.top}, {line.right, line.bottom}, color, style);
}

void DrawLines(PageView view, const DevRect& area, const GridSettings& grid, int32_t parts) {
    const bool dotted = parts > 1;
    const auto whole = [&](Fixed value) { return Fixed::FromInt(dotted ? value.Floor() : value.Round()); };
    const auto draw = [&](Fixed x0, Fixed y0, Fixed x1, Fixed y1) {
        const DevPoint from = ViewPageViewPointToDevice(view, {whole(x0), whole(y0)});
        const DevPoint to = ViewPageViewPointToDevice(view, {whole(x1), whole(y1)});
        DrawLinePart(view, RectNormalizeClip({from.x, from.y, to.x, to.y}), area, grid.color,
                     dotted ? ui::LineStyle::Dotted : ui::LineStyle::Solid);
    };
    // The lines end at the crop box. Both ends are converted to pixels, so on a page turned by a
    // quarter a line of constant x comes out level.
    const FixedRect box = ModelPageGetCropBox(ViewPageViewGetPage(view));
    for (const Fixed x : LinePlaces(grid.x, parts, box.left, box.right)) draw(x, box.top, x, box.bottom);
    for (const Fixed y : LinePlaces(grid.y, parts, box.bottom, box.top)) draw(box.left, y, box.right, y);
}

void GridDrawProc(PageView view, const DevRect& area, void*) { GridDraw(view, area); }

void GridRedrawViews() {
    for (const ViewDoc window : ViewListDocs()) ViewPageViewInvalidateRect(ViewDocGetPageView(window), std::nullopt);
    // The other windows are only marked for repainting, while the active one is drawn at once.
    if (const ViewDoc front = ViewGetActiveDoc()) ViewPageViewDrawNow(ViewDocGetPageView(front));
}

// Keeps changes that were made to the live settings without being written, for instance through
// the reference from GridGetSettings.
void GridSaveOnQuit(void*) { GridSettingsWrite(gGrid, gStoredGrid); }

void MenuGridExecute(void*) {
    GridSettingsDialogRun(gGrid);
    GridRedrawViews();
}

void MenuShowGridExecute(void*) {
    gGrid.gridVisible = !gGrid.gridVisible;
    GridSettingsWrite(gGrid, gStoredGrid);
    GridRedrawViews();
}

void MenuSnapToGridExecute(void*) {
    gGrid.snapEnabled = !gGrid.snapEnabled;
    // Snapping changes nothing that is drawn, so the views are not repainted here.
    GridSettingsWrite(gGrid, gStoredGrid);
}

bool MenuShowGridMarked(void*) { return gGrid.gridVisible; }

bool MenuSnapToGridMarked(void*) { return gGrid.snapEnabled; }

void GridAddMenuItems() {
    const Menubar bar = ViewGetMenubar();
    MenuAddItem(ViewMenuItemGetSubmenu(ViewMenubarGetItem(bar, "Prefs")),
                {.name = "FoliForm:Grid", .title = kSettingsTitle, .execute = MenuGridExecute});
    const Menu view = ViewMenubarGetMenu(bar, "View");
    MenuAddSeparator(view);
    MenuAddItem(view, {.name = "FoliForm:ShowGrid",
                       .title = kShowTitle,
                       .execute = MenuShowGridExecute,
                       .isMarked = MenuShowGridMarked});
    MenuAddItem(view, {.name = "FoliForm:SnapToGrid",
                       .title = kSnapTitle,
                       .execute = MenuSnapToGridExecute,
                       .isMarked = MenuSnapToGridMarked});
}

}  // namespace

bool GridInit() {
    gGrid = gStoredGrid = GridSettingsRead();
    GridAddMenuItems();
    Listen(notification::AppWillQuit, Callback(GridSaveOnQuit));
    ViewAddDrawProc(Callback(GridDrawProc), nullptr);
    return true;
}

GridSettings& GridGetSettings() { return gGrid; }

GridSettings GridPageOrigin(GridSettings grid, PageView view) {
    const ModelPage page = ViewPageViewGetPage(view);
    const FixedRect box = ModelPageGetCropBox(page);
    const int32_t rotation = ModelPageGetRotate(page);
    // On a page turned by a quarter its x axis runs upright on the screen, so the settings of the
    // two axes change places.
    if (AngleSwapsSides(rotation)) std::swap(grid.x, grid.y);
    // The offsets count from the corner that is shown at the top left.
    const bool fromLeft = rotation == 0 || rotation == 90;
    // That corner is the page's bottom left at a rotation of 90, its bottom right at 180 and its
    // top right at 270.
    const bool fromTop = rotation == 0 || rotation == 270;
    grid.x.offset = (fromLeft ? box.left.Floor() + grid.x.offset : box.right.Floor() - grid.x.offset) % grid.x.size;
    // The remainder stands for the same lines, since LinePlaces counts from any of them. A top of
    // 792, an offset of 10 and a size of 72 give 782 % 72 = 62, and ten steps on lies 782, which
    // is 10 below the top. The sizes must not be 0.
    grid.y.offset = (fromTop ? box.top.Floor() - grid.y.offset : box.bottom.Floor() + grid.y.offset) % grid.y.size;
    return grid;
}

void GridDraw(PageView view, const DevRect& area) {
    if (!gGrid.gridVisible || ViewDocIsExternal(ViewPageViewGetDoc(view))) return;
    const GridSettings grid = GridPageOrigin(gGrid, view);
    if (const int32_t parts = GridVisibleSubdivisions(grid, view); parts > 1) DrawLines(view, area, grid, parts);
    // The solid lines come last, so that they cover the dotted ones where the two coincide.
    DrawLines(view, area, grid, 1);
}

}  // namespace folivo::forms
