/*
 * Checks the layout grid in three places: the pixels of a rendered page, the settings dialog and
 * the stored preferences. GridGetSettings gives the live settings, which tests change in place,
 * while GridSettingsRead shows what a fresh read of the preferences yields. Commands such as
 * ShowGrid and SnapToGrid connect the two, since what they change is expected to be stored.
 */
#include "plugin/core/base/prefs.h"
#include "plugin/resources/dialog_ids.h"
#include "tests/plugin/authoring/tools/laying_out.h"

namespace folivo::test {
namespace {

using namespace forms::dialogs::grid_settings;

class Grid : public LayingOut {
protected:
    // The handler is installed first because the command opens the dialog and operates it before
    // returning. It stays installed until the next call replaces it.
    void InDialog(std::function<void(ui::Window)> operate) {
        ui::Unattended().dialog = std::move(operate);
        ASSERT_TRUE(app().Execute("FoliForm:Grid"));
    }

    /// The columns, up to `end`, in which the grid has a pixel in one of two rows.
    std::vector<int> Columns(const Doc& doc, int end) {
        const auto page = app().Render(doc.window(), 0);
        std::vector<int> columns;
        // Column 0 is left out, as it is the page's edge. Accepting either row finds lines with
        // gaps, but a horizontal line on row 3 or 4 would report every column.
        for (int x = 1; x < end; ++x) {
            const ui::Color line = GridGetSettings().color;
            if (page.at(x, 3) == line || page.at(x, 4) == line) columns.push_back(x);
        }
        return columns;
    }
};

TEST_F(Grid, SubdivisionsAreThinnedOutUntilTheyHaveRoom) {
    auto doc = Open(Form());
    EXPECT_THAT(Columns(doc, 80), IsEmpty());
    app().Execute("FoliForm:ShowGrid");
    // With 8 subdivisions of 72 the lines would be 9 pixels apart, which is too close, so every
    // second one is drawn, 18 apart.
    EXPECT_THAT(Columns(doc, 80), ElementsAre(18, 36, 54, 72));
    EXPECT_TRUE(GridSettingsRead().gridVisible);

    // Zero leaves just the main lines, and opening the dialog without operating it must not undo
    // the change.
    GridGetSettings().subdivisions = 0;
    InDialog({});
    EXPECT_THAT(Columns(doc, 150), ElementsAre(72, 144));
}

TEST_F(Grid, StartsAtTheTopLeftCornerOfAnyPageAndLiesOverFields) {
    app().Execute("FoliForm:ShowGrid");
    // Size 50 with offset 10 puts lines at 10, 60 and 110.
    GridGetSettings().x = {50, 10};
    GridGetSettings().subdivisions = 0;
    for (const char* rotation : {"0", "90", "180", "270"}) {
        // The field covers the whole 400 by 300 page with a white ground, so lines are found only
        // if they are painted over it. The page's corner is off the origin to show that the grid
        // starts from the page.
        const FieldSpec opaque{.rect = "-300 -200 100 100", .widgetEntries = "/MK<</BG[1]>>"};
        auto doc = Open(
            Form().Text("a", opaque).PageEntries(0, std::string{"/MediaBox[-300 -200 100 100]/Rotate "} + rotation));
        doc.Set("a", " ");
        EXPECT_THAT(Columns(doc, 120), ElementsAre(10, 60, 110)) << rotation;
    }
}

TEST_F(Grid, StoredSettingsThatMakeNoGridAreReplaced) {
    app();
    const Prefs prefs{"Grid"};
    prefs.Write("size", 0, 20);
    prefs.Write("subdivisions", 21);
    prefs.Write("color", RgbBytes{300, -1, 128});
    const GridSettings grid = GridSettingsRead();
    // A width of 0 gives way to 72 while the valid height of 20 stays, and 21 subdivisions become
    // 0. Below, colour parts are clamped: 300 to 255 and -1 to 0.
    EXPECT_EQ((std::array{grid.x.size, grid.y.size, grid.subdivisions}), (std::array{72, 20, 0}));
    EXPECT_EQ(grid.color, (ui::Color{255, 0, 128}));
    // Every level from 0 to 255 must come back exactly, so a store that rounds colours would fail.
    for (int32_t byte = 0; byte < 256; ++byte) {
        prefs.Write("color", RgbBytes{byte, 255 - byte, byte});
        const auto level = static_cast<uint8_t>(byte);
        ASSERT_EQ(GridSettingsRead().color, (ui::Color{level, static_cast<uint8_t>(255 - byte), level}));
    }
}

TEST_F(Grid, TheDialogOffersCommonDivisorsAndStoresOnOk) {
    Open(Form());
    ui::Unattended().color = [](ui::Color) { return ui::Color{1, 2, 3}; };
    InDialog([&](ui::Window dialog) {
        // The colour well is a button with room to show its colour.
        EXPECT_GE(dialog.item(IDC_GRID_COLOR).bounds().height(), 2 * ui::Measure({}).height());
        const auto list = dialog.item<ui::List>(IDC_SUBDIVISIONS);
        // 72 has 12 divisors, and the grid is 72 both ways at first.
        EXPECT_EQ(list.count(), 12);
        EXPECT_EQ(list.text(), "8");
        ui::user::Fill(dialog.item(IDC_HEIGHT), "0");
        ui::user::Fill(dialog.item(IDC_WIDTH), "10001");
        ui::user::Click(dialog.item(ui::kOk));
        // Both sizes are out of range, but one message appears, for the height, and the focus goes
        // there.
        EXPECT_THAT(alerts, ElementsAre("Height must be between 1 and 10000."));
        EXPECT_EQ(ui::FocusedWindow(), dialog.item(IDC_HEIGHT));
        EXPECT_TRUE(ui::user::IsOpen(dialog));

        ui::user::Fill(dialog.item(IDC_WIDTH), "72");
        ui::user::Fill(dialog.item(IDC_HEIGHT), "100");
        // 72 and 100 share the divisors 1, 2 and 4. The former choice 8 does not divide 100, so
        // the list falls back to 0; the entry at index 2 is 4.
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(list.text(), "0");
        ui::user::Choose(list, 2);
        ui::user::Fill(dialog.item(IDC_HORIZONTAL), "100");
        ui::user::Click(dialog.item(IDC_GRID_COLOR));
        ui::user::Click(dialog.item(ui::kOk));
    });
    // Not confirmed, so the width of 5 must not be stored, not even by the next command.
    InDialog([](ui::Window dialog) { ui::user::Fill(dialog.item(IDC_WIDTH), "5"); });
    app().Execute("FoliForm:SnapToGrid");

    const GridSettings grid = GridSettingsRead();
    // The offset of 100 is reduced by the width: 100 - 72 = 28.
    EXPECT_EQ((std::array{grid.x.size, grid.y.size, grid.subdivisions, grid.x.offset}), (std::array{72, 100, 4, 28}));
    EXPECT_EQ(grid.color, (ui::Color{1, 2, 3}));
}

TEST_F(Grid, AViewerWritesOnlyTheSettingsThatItChanged) {
    Open(Form());
    InDialog([](ui::Window dialog) {
        ui::user::Fill(dialog.item(IDC_HORIZONTAL), "9");
        ui::user::Click(dialog.item(ui::kOk));
    });
    // Meanwhile another viewer shows the grid and makes it finer.
    const Prefs prefs{"Grid"};
    prefs.Write("gridVisible", true);
    prefs.Write("size", 36, 36);
    app().Execute("FoliForm:SnapToGrid");
    // Written after this viewer's last command, so that a full write on quitting would be caught
    // too.
    prefs.Write("minSpacing", 4);
    Quit();

    const GridSettings grid = GridSettingsRead();
    EXPECT_TRUE(grid.gridVisible);
    EXPECT_TRUE(grid.snapEnabled);
    // The offset 9 comes from this viewer's dialog; the sizes and the spacing are the other's.
    // Writing everything back would have restored the old size.
    EXPECT_EQ((std::array{grid.x.size, grid.y.size, grid.x.offset, grid.minSpacing}), (std::array{36, 36, 9, 4}));
}

}  // namespace
}  // namespace folivo::test
