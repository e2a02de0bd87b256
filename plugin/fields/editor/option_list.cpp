#include "plugin/fields/editor/option_list.h"

#include "plugin/core/base/text.h"
#include "plugin/fields/editor/screen.h"

namespace folivo::forms {

ui::List OptionListCreate(ui::Window parent, const WidgetRecord& record, bool framed, std::function<void()> onChoice) {
    const auto& props = std::get<ChoiceProps>(record.typePart);
    std::vector<ui::ListItem> items;
    for (const Option& option : props.options) items.push_back({HostToUtf8(option.item), std::ssize(items)});

    const auto list = ui::List::Create(parent, {.sorted = props.sort, .framed = framed});
    list.SetColors(ColorIsNone(record.textColor) ? ui::kBlack : ColorToColorRef(record.textColor),
                   ColorToColorRef(record.backgroundColor));
    list.SetItems(std::move(items));
    list.Select(list.FindData(record.value ? OptListFind(props.options, *record.value, props.defaultIndex)
                                           : props.defaultIndex));
    list.Subclass(ui::On([onChoice](const ui::msg::Command& command) {
        if (command.notice == ui::Notice::SelectionChanged) onChoice();
    }));
    return list;
}

std::optional<std::string> OptionListChoice(ui::List list) {
    if (list.selected() == ui::kNoItem) return std::nullopt;
    return HostFromUtf8(list.at(list.selected()).text);
}

}  // namespace folivo::forms
