/*
 * Fills a list with a choice field's options and leads the user's choice back to an option. Each
 * item carries its option's index as data, so the link holds even when the list sorts its rows.
 * Going back, that index is tried first and the shown text is searched only when it no longer
 * fits.
 */
#include "plugin/fields/editor/option_list.h"

#include <algorithm>

#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "plugin/fields/editor/screen.h"

namespace folivo::forms {
namespace {

std::string ShownText(const Option& option) { return PdfTextToUtf8(option.item); }

int32_t FirstChoice(ModelAnnot widget, const WidgetRecord& record) {
    const auto& props = std::get<ChoiceProps>(record.typePart);
    // Without a value the default is chosen. Otherwise the index found through the field comes
    // first, and a search by the value's text follows only when that is negative.
    if (!record.value) return props.defaultIndex;
    const int32_t exact = ChoiceFindValueIndex(FieldNodeFromAnnot(widget));
    return exact >= 0 ? exact : OptListFind(props.options, *record.value, props.defaultIndex);
}

}  // namespace

ui::List OptionListCreate(ui::Window parent, ModelAnnot widget, const WidgetRecord& record, bool framed,
                          std::function<void()> onChoice) {
    const auto& props = std::get<ChoiceProps>(record.typePart);
    std::vector<ui::ListItem> items;
    // The size is taken before the item is added, so the first option gets 0. If "b" and "a" are
    // then sorted, row 0 carries 1.
    for (const Option& option : props.options) items.push_back({ShownText(option), std::ssize(items)});

    const auto list = ui::List::Create(parent, {.sorted = props.sort, .framed = framed});
    list.SetColors(ColorIsNone(record.textColor) ? ui::kBlack : ColorToColorRef(record.textColor),
                   ColorToColorRef(record.backgroundColor));
    list.SetItems(std::move(items));
    // Selected before the handler below is attached, so the initial selection never reaches
    // `onChoice`.
    list.Select(list.FindData(FirstChoice(widget, record)));
    list.Subclass(ui::On([onChoice = std::move(onChoice)](const ui::msg::Command& command) {
        if (command.notice == ui::Notice::SelectionChanged) onChoice();
    }));
    return list;
}

std::optional<std::string> OptionListChoice(ui::List list) {
    if (list.selected() == ui::kNoItem) return std::nullopt;
    return list.at(list.selected()).text;
}

int32_t OptionListFind(ui::List list, const OptList& options, std::string_view text) {
    // A script may have changed the options since the list was filled.
    if (list.selected() != ui::kNoItem) {
        // The index dates from the filling, so both the range and the text are checked. If options
        // 1 and 3 show the same text and the item of 3 is selected, this gives 3 where the search
        // below would give 1.
        const auto index = static_cast<int32_t>(list.at(list.selected()).data);
        if (index < std::ssize(options) && ShownText(options[index]) == text) return index;
    }
    const auto first = std::ranges::find(options, text, ShownText);
    return first != options.end() ? static_cast<int32_t>(first - options.begin()) : -1;
}

}  // namespace folivo::forms
