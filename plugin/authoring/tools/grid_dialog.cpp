#include "plugin/authoring/tools/grid_dialog.h"

#include "plugin/authoring/controls/color_well.h"
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/message_box.h"

namespace folivo::forms {
namespace {

constexpr int32_t kDialog = 1438;
constexpr int32_t kColor = 572, kHeight = 573, kWidth = 575, kSubdivisions = 583, kHorizontal = 586, kVertical = 588;

/// Each box's spin control has the next id.
struct NumberBox {
    int32_t id;
    int32_t least;
    StringId refusal;
};
/// In the order in which they are checked.
constexpr NumberBox kBoxes[] = {{kHeight, 1, IDS_HEIGHT_MUST_BETWEEN_1},
                                {kWidth, 1, IDS_WIDTH_MUST_BETWEEN_1},
                                {kVertical, 0, IDS_VERTICAL_OFFSET_MUST_BETWEEN},
                                {kHorizontal, 0, IDS_HORIZONTAL_OFFSET_MUST_BETWEEN}};

class GridDialog final : ModalDialog {
public:
    explicit GridDialog(GridSettings& settings) : settings_(settings), chosen_(settings.subdivisions) {}

    bool Run() { return ModalDialog::Run(kDialog, DialogOwner(), "Grid"); }

private:
    void Open() override {
        ColorWellSubclass(item(kColor));
        ColorWellSetColor(item(kColor), settings_.color);
        for (const NumberBox& box : kBoxes) item<ui::Range>(box.id + 1).SetRange(box.least, kLargestGridSize);
        SetNumber(kWidth, settings_.x.size);
        SetNumber(kHeight, settings_.y.size);
        SetNumber(kHorizontal, settings_.x.offset);
        SetNumber(kVertical, settings_.y.offset);
        FillSubdivisions();
    }

    void Clicked(int32_t id) override {
        if (id == kColor) ChooseColor();
        if (id != ui::kOk || !Validate()) return;
        Store();
        Accept();
    }

    void Noticed(int32_t id, ui::Notice notice) override {
        if (notice == ui::Notice::TextChanged && (id == kWidth || id == kHeight)) FillSubdivisions();
        if (notice == ui::Notice::SelectionChanged && id == kSubdivisions) chosen_ = Number(kSubdivisions);
    }

    int32_t Number(int32_t id) const { return StrToInt(StrReplace(item(id).text(), ",", "")); }
    void SetNumber(int32_t id, int32_t number) const { item(id).SetText(std::to_string(number)); }

    /// Offers 0 and whatever divides both sizes.
    void FillSubdivisions() const {
        const int32_t width = Number(kWidth), height = Number(kHeight);
        std::vector<ui::ListItem> items{{"0", 0}};
        for (int32_t parts = 2; parts <= std::min({width, height, kLargestGridSize}); ++parts) {
            if (width % parts == 0 && height % parts == 0) items.push_back({std::to_string(parts), parts});
        }
        const auto list = item<ui::List>(kSubdivisions);
        list.SetItems(std::move(items));
        list.Select(std::max(list.FindData(chosen_), 0));
    }

    void ChooseColor() const {
        const ui::Window well = item(kColor);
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
        settings_.color = ColorWellGetColor(item(kColor));
        settings_.x = {Number(kWidth), Number(kHorizontal) % Number(kWidth)};
        settings_.y = {Number(kHeight), Number(kVertical) % Number(kHeight)};
        settings_.subdivisions = Number(kSubdivisions);
    }

    GridSettings& settings_;
    /// It comes back when the sizes allow it again.
    int32_t chosen_;
};

}  // namespace

bool GridSettingsDialogRun(GridSettings& settings) { return GridDialog{settings}.Run(); }

}  // namespace folivo::forms
