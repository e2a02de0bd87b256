// The plug-in's message boxes. Texts are host-encoded, and formats are those of StrFormat. ui::Beep is the beep.
#pragma once

#include "platform/ui/dialogs.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/strings.h"

namespace folivo::forms {

/// A modal box with the product's name as its title, over that document's window or else the front one. The speech
/// cues read it and its answer aloud.
ui::Answer MsgBoxShow(ViewDoc window, ui::Icon icon, ui::Buttons buttons, std::string_view text);
/// The same for a text in UTF-8, such as one that shows field data.
ui::Answer MsgBoxShowUtf8(ViewDoc window, ui::Icon icon, ui::Buttons buttons, std::string_view utf8);

inline ui::Answer MsgBoxFmt(ViewDoc window, ui::Icon icon, ui::Buttons buttons, std::string_view format,
                            std::initializer_list<FormatArgument> arguments) {
    return MsgBoxShow(window, icon, buttons, StrFormat(format, arguments));
}
inline ui::Answer MsgBoxIdParent(ViewDoc window, ui::Icon icon, ui::Buttons buttons, StringId format,
                                 std::initializer_list<FormatArgument> arguments = {}) {
    return MsgBoxFmt(window, icon, buttons, StringLoad(format), arguments);
}
inline ui::Answer MsgBoxId(ui::Icon icon, ui::Buttons buttons, StringId format,
                           std::initializer_list<FormatArgument> arguments = {}) {
    return MsgBoxIdParent({}, icon, buttons, format, arguments);
}

}  // namespace folivo::forms
