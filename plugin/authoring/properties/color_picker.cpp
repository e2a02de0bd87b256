/*
 * Loads the custom colours from the preferences, lets the chooser work on that array, and writes
 * the array back before it returns the choice.
 */
#include "plugin/authoring/properties/color_picker.h"

#include "platform/ui/dialogs.h"
#include "plugin/authoring/controls/custom_colors.h"
#include "plugin/core/base/prefs.h"
#include "plugin/fields/editor/screen.h"

namespace folivo::forms {
namespace {

std::string NameOf(int32_t index) { return PrefsIndexedName("CustomColor", index); }

}  // namespace

std::optional<ui::Color> ColorPickerRun(ui::Window owner, ui::Color initial) {
    const Prefs prefs{"General Tab"};
    auto custom = kFirstCustomColors;
    // Stored as the other colours of the settings are.
    for (int32_t index = 0; ui::Color & color : custom) {
        // A slot with nothing stored keeps its initial colour. The index advances either way, so
        // names and slots stay in step.
        if (RgbBytes rgb; prefs.Read(NameOf(index++), rgb)) color = ColorToColorRef(ColorFromRgbBytes(rgb));
    }
    const auto chosen = ui::ChooseColor(owner, initial, custom);
    for (int32_t index = 0; const ui::Color color : custom)
        prefs.Write(NameOf(index++), RgbBytes{color.red, color.green, color.blue});
    return chosen;
}

}  // namespace folivo::forms
