#include "plugin/authoring/properties/icon_placement.h"

#include <algorithm>

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/authoring/properties/control_group.h"
#include "plugin/core/base/strings.h"

namespace folivo::forms {
namespace {

constexpr int32_t kDialog = 1434;
constexpr int32_t kWhen = 531, kHow = 532, kAreaLabel = 562, kArea = 402, kIconWord = 556;
constexpr int32_t kAcross = 557, kDownwards = 558, kPosition = 561, kReset = 551;

constexpr NameChoice kWhens[] = {
    {IDS_ALWAYS, key::A}, {IDS_NEVER, key::N}, {IDS_TOO_BIG, key::B}, {IDS_TOO_SMALL, key::S}};
constexpr NameChoice kHows[] = {{IDS_PROPORTIONALLY, key::P}, {IDS_NON_PROPORTIONALLY, key::A}};

constexpr int32_t kWhole = 100;
constexpr int32_t kIconSize = 44;

int32_t ToPercent(Fixed share) { return (std::clamp(share, 0_fx, 1_fx) * kWhole).Round(); }
Fixed FromPercent(int32_t percent) { return Fixed::FromDouble(static_cast<double>(percent) / kWhole); }

class IconPlacement final : public ControlGroup {
public:
    using ControlGroup::ControlGroup;

    void Load(const IconFitRecord& fit) {
        FillRows(kWhen, kWhens, std::max(FindName(kWhens, fit.scaleWhen), 0));
        FillRows(kHow, kHows, std::max(FindName(kHows, fit.scaleHow), 0));
        for (const int32_t slider : {kAcross, kDownwards}) Range(slider).SetRange(0, kWhole);
        Range(kAcross).SetValue(ToPercent(fit.x));
        Range(kDownwards).SetValue(kWhole - ToPercent(fit.y));
        Refresh();
    }

    IconFitRecord Read() const {
        return {.scaleWhen = kWhens[std::max(List(kWhen).selected(), 0)].name,
                .scaleHow = kHows[std::max(List(kHow).selected(), 0)].name,
                .x = FromPercent(Range(kAcross).value()),
                .y = FromPercent(kWhole - Range(kDownwards).value())};
    }

    void Refresh() {
        const IconFitRecord fit = Read();
        Item(kPosition).SetText(StrFormat("(%ld, %ld)", {ToPercent(fit.x), ToPercent(fit.y)}));
        Item(kHow).Enable(fit.scaleWhen != key::N);
        const bool fillsButton = fit.scaleWhen == key::A && fit.scaleHow == key::A;
        EnableItems({kAreaLabel, kPosition, kAcross, kDownwards}, !fillsButton);
        Item(kArea).Invalidate();
    }

    void Paint(ui::Canvas& canvas, const DevRect& area) const {
        using enum ui::ThemeColor;
        canvas.Fill(area, ui::ColorOf(Base));
        canvas.Frame(area, ui::ColorOf(Shadow));
        const int32_t left = area.left + (area.width() - kIconSize) * Range(kAcross).value() / kWhole;
        const int32_t top = area.top + (area.height() - kIconSize) * Range(kDownwards).value() / kWhole;
        canvas.Fill({left, top, left + kIconSize, top + kIconSize}, ui::ColorOf(Selection));
        const std::string word = Item(kIconWord).text();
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
        bool Ask(ui::Window owner) { return Run(kDialog, owner, "APFitDialog"); }

    private:
        IconPlacement controls() const { return IconPlacement{window()}; }
        void Open() override { controls().Load(fit_); }

        void Clicked(int32_t id) override {
            if (id == kReset) controls().Load({});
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
