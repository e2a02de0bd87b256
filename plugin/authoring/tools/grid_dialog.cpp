/*
 * Edits a GridSettings through a modal dialog. Opening copies the settings into the controls, and
 * from then on the controls hold the working values, which reach the caller's object when OK
 * passes validation. The list of subdivisions depends on both sizes, so a change to either text
 * rebuilds it. Custom colours take a shorter path and are stored as soon as the colour dialog is
 * confirmed.
 */
#include "plugin/authoring/tools/grid_dialog.h"

#include "plugin/authoring/controls/color_well.h"
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/message_box.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::grid_settings;

/// An edit box of a number, with the spin control that steps it.
struct NumberBox {
    int32_t id;
    int32_t spin;
    // Sizes start at 1 because Store divides by them, while an offset may be 0.
    int32_t least;
    StringId refusal;
};
/// In the order in which they are checked.
constexpr NumberBox kBoxes[] = {{IDC_HEIGHT, IDC_HEIGHT_SPIN, 1, IDS_HEIGHT_MUST_BETWEEN_1},
                                {IDC_WIDTH, IDC_WIDTH_SPIN, 1, IDS_WIDTH_MUST_BETWEEN_1},
                                {IDC_VERTICAL, IDC_VERTICAL_SPIN, 0, IDS_VERTICAL_OFFSET_MUST_BETWEEN},
                                {IDC_HORIZONTAL, IDC_HORIZONTAL_SPIN, 0, IDS_HORIZONTAL_OFFSET_MUST_BETWEEN}};

class GridDialog final : ModalDialog {
public:
    explicit GridDialog(GridSettings& settings) : settings_(settings), chosen_(settings.subdivisions) {}

    bool Run() { return ModalDialog::Run(IDD_GRID_SETTINGS, DialogOwner(), "Grid"); }

private:
    void Open() override {
        ColorWellSubclass(item(IDC_GRID_COLOR));
        ColorWellSetColor(item(IDC_GRID_COLOR), settings_.color);
        for (const NumberBox& box : kBoxes) item<ui::Range>(box.spin).SetRange(box.least, kLargestGridSize);
        SetNumber(IDC_WIDTH, settings_.x.size);
        SetNumber(IDC_HEIGHT, settings_.y.size);
        SetNumber(IDC_HORIZONTAL, settings_.x.offset);
        SetNumber(IDC_VERTICAL, settings_.y.offset);
        // Comes last because it reads both sizes back from their boxes.
        FillSubdivisions();
    }

    // Store may run only after Validate has passed, since it takes remainders by the width and the
    // height, and a 0 there would divide by zero. A refused number leaves the dialog open.
    void Clicked(int32_t id) override {
        if (id == IDC_GRID_COLOR) ChooseColor();
        if (id != ui::kOk || !Validate()) return;
        Store();
        Accept();
    }

    void Noticed(int32_t id, ui::Notice notice) override {
        if (notice == ui::Notice::TextChanged && (id == IDC_WIDTH || id == IDC_HEIGHT)) FillSubdivisions();
        if (notice == ui::Notice::SelectionChanged && id == IDC_SUBDIVISIONS) chosen_ = Number(IDC_SUBDIVISIONS);
    }

    // Commas are dropped before the conversion, so "1,000" counts as 1000.
    int32_t Number(int32_t id) const { return StrToInt(StrReplace(item(id).text(), ",", "")); }
    void SetNumber(int32_t id, int32_t number) const { item(id).SetText(std::to_string(number)); }

    /// Offers 0 and whatever divides both sizes.
    void FillSubdivisions() const {
        const int32_t width = Number(IDC_WIDTH), height = Number(IDC_HEIGHT);
        std::vector<ui::ListItem> items{{"0", 0}};
        // Sizes of 12 and 18 offer 0, 2, 3 and 6. A size below 2 leaves just 0, and the cap bounds
        // the loop while an oversized number stands in a box.
        for (int32_t parts = 2; parts <= std::min({width, height, kLargestGridSize}); ++parts) {
            if (width % parts == 0 && height % parts == 0) items.push_back({std::to_string(parts), parts});
        }
        const auto list = item<ui::List>(IDC_SUBDIVISIONS);
        list.SetItems(std::move(items));
        // If chosen_ is not on offer, the first item, 0, is selected instead.
        list.Select(std::max(list.FindData(chosen_), 0));
    }

    void ChooseColor() const {
        const ui::Window well = item(IDC_GRID_COLOR);
        // A copy, so that cancelling the colour dialog leaves the caller's custom colours as they
        // were.
        auto customColors = settings_.customColors;
        const auto color = ui::ChooseColor(window(), ColorWellGetColor(well), customColors);
        if (!color) return;
        ColorWellSetColor(well, *color);
        settings_.customColors = customColors;
    }

    bool Validate() const {
        for (const NumberBox& box : kBoxes) {
            if (Number(box.id) >= box.least && Number(box.id) <= kLargestGridSize) continue;
            MsgBoxId(ui::Icon::Stop, ui::Buttons::Ok, box.refusal);
            item(box.id).Focus();
            return false;
        }
        return true;
    }

    void Store() const {
        settings_.color = ColorWellGetColor(item(IDC_GRID_COLOR));
        // An offset of more than one cell is brought back into the first: with a width of 72, 100
        // becomes 28, and the lines fall in the same places.
        settings_.x = {Number(IDC_WIDTH), Number(IDC_HORIZONTAL) % Number(IDC_WIDTH)};
        settings_.y = {Number(IDC_HEIGHT), Number(IDC_VERTICAL) % Number(IDC_HEIGHT)};
        settings_.subdivisions = Number(IDC_SUBDIVISIONS);
    }

    // The caller's own object, which const methods can still write to because it is held by
    // reference.
    GridSettings& settings_;
    /// The subdivisions that the user chose, selected again whenever the sizes offer that number again.
    int32_t chosen_;
};

}  // namespace

bool GridSettingsDialogRun(GridSettings& settings) { return GridDialog{settings}.Run(); }

}  // namespace folivo::forms
