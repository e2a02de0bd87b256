#include "plugin/authoring/controls/picture_list.h"

#include "plugin/core/base/dialogs.h"

namespace folivo::forms {
namespace {

constexpr const char* kProperty = "ODLB";

std::vector<ui::Image> CutIntoCells(const ui::Image& strip, int32_t count) {
    std::vector<ui::Image> cells;
    for (int32_t cell = 0; strip && cell < count; ++cell) {
        const int32_t width = strip.width() / count;
        cells.push_back(strip.Cropped({cell * width, 0, (cell + 1) * width, strip.height()}));
    }
    return cells;
}

ui::Procedure Clicks(ui::List list, const std::function<void(const ListClick&)>& click) {
    const auto tell = [=](bool doubleClick, bool onPicture) {
        if (click) click({list.selected(), list.at(list.selected()).data, doubleClick, onPicture});
    };
    return ui::On(
        [=](const ui::msg::Command& command) {
            const bool twice = command.notice == ui::Notice::DoubleClicked;
            const bool chose = twice || command.notice == ui::Notice::SelectionChanged;
            if (chose && list.selected() != ui::kNoItem) tell(twice, command.onPicture);
            return false;
        },
        [=](const ui::msg::Char& typed) {
            if (typed.code == ' ') tell(false, true);
            // Tab, Return and Escape are the dialog's.
            return typed.code >= ' ';
        });
}

}  // namespace

bool ODLBSubclass(ui::List list, PictureList look) {
    if (list.property(kProperty).has_value()) return true;
    const std::vector<ui::Image> cells = CutIntoCells(BitmapLoad(look.strip.bitmap), look.strip.cellCount);
    if (look.strip.bitmap != 0 && cells.empty()) return false;

    list.SetProperty(kProperty, true);
    list.SetLook([list, cells, cellOf = std::move(look.cellOf)](int32_t index) {
        const auto [cell, color] = cellOf ? cellOf(index, list.at(index).data) : ItemCell{};
        return ui::ItemLook{cell >= 0 && cell < std::ssize(cells) ? cells[cell] : ui::Image{}, color};
    });
    list.Subclass(Clicks(list, look.click));
    return true;
}

}  // namespace folivo::forms
