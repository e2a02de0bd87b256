/*
 * Runs a modal dialog for the way an icon fits its button: when and how it is scaled, and where it
 * sits in the space left over. Load turns a record into control settings and Read turns them back,
 * so the controls hold the only working state. When a value or selection changes, Refresh updates
 * the items that depend on it and has the preview painted again. The caller's record is written
 * only when the user chooses Ok.
 */
#include "plugin/authoring/properties/icon_placement.h"

#include <algorithm>

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/authoring/properties/control_group.h"
#include "plugin/core/base/strings.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::icon_placement;

constexpr NameChoice kWhens[] = {
    {IDS_ALWAYS, key::A}, {IDS_NEVER, key::N}, {IDS_TOO_BIG, key::B}, {IDS_TOO_SMALL, key::S}};
constexpr NameChoice kHows[] = {{IDS_PROPORTIONALLY, key::P}, {IDS_NON_PROPORTIONALLY, key::A}};

constexpr int32_t kWhole = 100;
constexpr int32_t kIconSize = 44;

// A share of 0.25 gives 25. Shares outside 0 to 1 are clamped first, so 1.5 gives 100 and stays
// within the slider's range.
int32_t ToPercent(Fixed share) { return (std::clamp(share, 0_fx, 1_fx) * kWhole).Round(); }
Fixed FromPercent(int32_t percent) { return Fixed::FromDouble(static_cast<double>(percent) / kWhole); }

class IconPlacement final : public ControlGroup {
public:
    using ControlGroup::ControlGroup;

    void Load(const IconFitRecord& fit) {
        // A name that is not in the table selects the first row, here and in the next list.
        FillRows(IDC_SCALE_WHEN, kWhens, std::max(FindName(kWhens, fit.scaleWhen), 0));
        FillRows(IDC_SCALE_HOW, kHows, std::max(FindName(kHows, fit.scaleHow), 0));
        for (const int32_t slider : {IDC_HORIZONTAL_POSITION, IDC_VERTICAL_POSITION}) Range(slider).SetRange(0, kWhole);
        Range(IDC_HORIZONTAL_POSITION).SetValue(ToPercent(fit.x));
        // The record measures y from the bottom, while the slider's 0 is the top of the preview. A
        // y of 0.25 puts the slider at 75, and Read turns it round again.
        Range(IDC_VERTICAL_POSITION).SetValue(kWhole - ToPercent(fit.y));
        Refresh();
    }

    IconFitRecord Read() const {
        return {.scaleWhen = kWhens[std::max(List(IDC_SCALE_WHEN).selected(), 0)].name,
                .scaleHow = kHows[std::max(List(IDC_SCALE_HOW).selected(), 0)].name,
                .x = FromPercent(Range(IDC_HORIZONTAL_POSITION).value()),
                .y = FromPercent(kWhole - Range(IDC_VERTICAL_POSITION).value())};
    }

    void Refresh() {
        const IconFitRecord fit = Read();
        Item(IDC_POSITION).SetText(StrFormat("(%ld, %ld)", {ToPercent(fit.x), ToPercent(fit.y)}));
        Item(IDC_SCALE_HOW).Enable(fit.scaleWhen != key::N);
        // An icon that is always scaled, and without keeping its proportions, covers the whole
        // button. No space is left to divide, so the position means nothing.
        const bool fillsButton = fit.scaleWhen == key::A && fit.scaleHow == key::A;
        EnableItems({IDC_BUTTON, IDC_POSITION, IDC_HORIZONTAL_POSITION, IDC_VERTICAL_POSITION}, !fillsButton);
        Item(IDC_PREVIEW).Invalidate();
    }

    void Paint(ui::Canvas& canvas, const DevRect& area) const {
        using enum ui::ThemeColor;
        canvas.Fill(area, ui::ColorOf(Base));
        canvas.Frame(area, ui::ColorOf(Shadow));
        // The slider divides the space beside the icon, not the whole width. In an area 144 wide,
        // 100 are left over, so a slider at 25 puts the icon 25 from the left edge.
        const int32_t left = area.left + (area.width() - kIconSize) * Range(IDC_HORIZONTAL_POSITION).value() / kWhole;
        const int32_t top = area.top + (area.height() - kIconSize) * Range(IDC_VERTICAL_POSITION).value() / kWhole;
        canvas.Fill({left, top, left + kIconSize, top + kIconSize}, ui::ColorOf(Selection));
        const std::string word = Item(IDC_ICON_WORD).text();
        canvas.Text(
            {left + (kIconSize - ui::TextWidth({}, word)) / 2, top + (kIconSize - ui::Measure({}).height()) / 2}, word,
            {.color = ui::ColorOf(SelectedText)});
    }
};

}  // namespace

bool IconPlacementDialogRun(ui::Window owner, IconFitRecord& fit) {
    class Dialog final : ModalDialog {
    public:
        explicit Dialog(IconFitRecord& fit) : fit_(fit) {}
        bool Ask(ui::Window owner) { return Run(IDD_ICON_PLACEMENT, owner, "APFitDialog"); }

    private:
        // Making a new object for each call is enough, since it keeps nothing beyond the window.
        IconPlacement controls() const { return IconPlacement{window()}; }
        void Open() override { controls().Load(fit_); }

        void Clicked(int32_t id) override {
            // Reset puts a default record into the controls only; a later Cancel still leaves the
            // caller's record as it was.
            if (id == IDC_RESET) controls().Load({});
            if (id != ui::kOk) return;
            fit_ = controls().Read();
            Accept();
        }

        void Noticed(int32_t, ui::Notice notice) override {
            if (notice == ui::Notice::ValueChanged || notice == ui::Notice::SelectionChanged) controls().Refresh();
        }

        bool Painted(const ui::msg::Paint& paint) override {
            controls().Paint(paint.canvas, paint.bounds);
            return true;
        }

        IconFitRecord& fit_;
    };
    return Dialog{fit}.Ask(owner);
}

}  // namespace folivo::forms
