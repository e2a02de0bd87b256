// Options are told apart by their index where that can be done: their host-encoded texts may have lost characters.
#pragma once

#include "platform/ui/controls.h"
#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// A hidden list of a choice field's options in the widget's colours, with the value selected, or else the default.
/// Each item's data is its option's index. `onChoice` hears of the user's choices.
ui::List OptionListCreate(ui::Window parent, ModelAnnot widget, const WidgetRecord& record, bool framed,
                          std::function<void()> onChoice);
/// The selected item's text, host-encoded.
std::optional<std::string> OptionListChoice(ui::List list);
/// The index of the option that shows `text`: the selected item's if that one does, else the first; -1 without one.
int32_t OptionListFind(ui::List list, const OptList& options, std::string_view text);

}  // namespace folivo::forms
