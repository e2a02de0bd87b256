#include "plugin/authoring/properties/color_picker.h"

#include "platform/ui/dialogs.h"
#include "plugin/authoring/controls/custom_colors.h"
#include "plugin/core/base/prefs.h"

namespace folivo::forms {
namespace {

std::string NameOf(int32_t index) { return PrefsIndexedName("CustomColor", index); }

}  // namespace

std::optional<ui::Color> ColorPickerRun(ui::Window owner, ui::Color initial) {
    const Prefs prefs{"General Tab"};
    auto custom = kFirstCustomColors;
    for (int32_t index = 0; ui::Color & color : custom) {
        if (RgbBytes rgb; prefs.Read(NameOf(index++), rgb)) {
            color = {static_cast<uint8_t>(rgb.red), static_cast<uint8_t>(rgb.green), static_cast<uint8_t>(rgb.blue)};
        }
    }
    const auto chosen = ui::ChooseColor(owner, initial, custom);
    for (int32_t index = 0; const auto& [red, green, blue] : custom)
        prefs.Write(NameOf(index++), RgbBytes{red, green, blue});
    return chosen;
}

}  // namespace folivo::forms
