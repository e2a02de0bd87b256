#include "plugin/core/base/edit_filter.h"

#include "platform/text/code_page.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "plugin/core/base/dialogs.h"

namespace folivo::forms {
namespace {

constexpr char kProperty[] = "EditFilter";
constexpr int32_t kWheelNotch = 120;

/// Answers whether the original key is to be kept from the control.
bool FilterKey(const EditFilter& filter, ui::Window control, FilteredKey key) {
    const char32_t original = key.code;
    if (filter.key && !filter.key(control, key)) return true;
    if (key.code == original) return false;
    if (key.navigation) {
        control.PressUnfiltered(static_cast<ui::Key>(key.code));
    } else {
        ui::Edit{control}.ReplaceSelection(key.utf8());
    }
    return true;
}

bool RefusesPaste(const EditFilter& filter, ui::Window control) {
    const std::optional<std::string> text = filter.paste ? ui::ClipboardText() : std::nullopt;
    return text && !filter.paste(control, *text);
}

void TurnWheel(ui::Window control, int32_t delta) {
    for (int32_t notches = std::abs(delta) / kWheelNotch; notches > 0; --notches) {
        control.PressUnfiltered(delta > 0 ? ui::Key::Up : ui::Key::Down);
    }
}

}  // namespace

std::string FilteredKey::utf8() const {
    if (code <= 0xFFFF) return platform::ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
    const char32_t above = code - 0x10000;
    const char16_t pair[] = {static_cast<char16_t>(0xD800 + (above >> 10)),
                             static_cast<char16_t>(0xDC00 + (above & 0x3FF))};
    return platform::ToUtf8({pair, 2});
}

bool EditFilterSubclass(ui::Window control, EditFilter hooks) {
    if (!control || DlgGetProp<EditFilter>(control, kProperty)) return false;
    const auto filter = std::make_shared<EditFilter>(std::move(hooks));
    DlgSetProp(control, kProperty, filter.get());
    control.Subclass(ui::On(
        [filter](ui::Window self, const ui::msg::KeyDown& down) {
            return FilterKey(*filter, self, {static_cast<char32_t>(down.key), true, false, down.modifiers});
        },
        [filter](ui::Window self, const ui::msg::Char& typed) {
            return FilterKey(*filter, self, {typed.code, false, typed.keypad, typed.modifiers});
        },
        [filter](ui::Window self, ui::msg::EditCommand command) {
            return command == ui::msg::EditCommand::Paste && RefusesPaste(*filter, self);
        },
        [filter](ui::Window self, const ui::msg::Command& command) {
            const bool gaining = command.notice == ui::Notice::FocusGained;
            if (filter->focus && (gaining || command.notice == ui::Notice::FocusLost)) filter->focus(self, gaining);
            return false;
        },
        [](ui::Window self, ui::msg::Wheel wheel) { TurnWheel(self, wheel.delta); }));
    return true;
}

}  // namespace folivo::forms
