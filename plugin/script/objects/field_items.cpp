// The Field methods for the items of list boxes and combo boxes.
#include <algorithm>

#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/options.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/field_members.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Error;
using js::Value;

/// The first widget of a choice field. Fails with `otherKind` for any other field.
FieldNode ChoiceWidget(FieldNode node, Error otherKind = Error::InvalidArguments) {
    const FieldNode widget = FieldRequireFirstWidget(node);
    js::Require(FieldWidgetIsChoice(widget), otherKind);
    return widget;
}

// The bytes are in PDF text encoding, the form in which options are stored; FieldGetItemAt labels
// them so when it hands them back.
std::string TextOf(const Value& value) { return std::string{PdfTextOf(value).bytes()}; }

/// A text, or an array of the text and its export value.
Option OptionOf(const Value& item) {
    // Null and undefined are refused here, before TextOf could turn them into text.
    js::Require(!item.isNullOrUndefined(), Error::InvalidArguments);
    if (!item.isArray()) return {TextOf(item)};
    const std::vector<Value> texts = item.elements();
    js::Require(texts.size() <= 2, Error::InvalidArguments);
    // An array of one text leaves the export value empty, and an empty array gives an option with
    // both texts empty. ["Red", "r"] becomes the item "Red" with the export value "r".
    return {!texts.empty() ? TextOf(texts[0]) : "", texts.size() > 1 ? TextOf(texts[1]) : ""};
}

}  // namespace

Value FieldGetItemAt(FieldNode node, const Call& call) {
    call.RequireCount(0, 1);
    const FieldNode widget = FieldRequireFirstWidget(node, Error::InvalidArguments);
    // Other kinds of field answer `undefined` here, whereas the methods that change items fail for
    // them through ChoiceWidget.
    if (!FieldWidgetIsChoice(widget)) return {};
    const int32_t index = call.integerOr(0, 0);
    // One option, not the whole record with all of them: a script reads a list item by item.
    const ModelAnnot annot = FieldNodeGetAnnot(widget);
    const int32_t count = FieldCountOptions(annot);
    js::Require(count > 0);
    // Any index outside the list, negative ones too, means the last item: with 3 options, both -1
    // and 7 read option 2. The check above keeps count - 1 from going below 0.
    const Option option = FieldGetOption(annot, index >= 0 && index < count ? index : count - 1);
    return TextStr{option.exportValue.empty() ? option.item : option.exportValue, Encoding::PdfText};
}

void FieldInsertItemAt(FieldNode node, const Call& call) {
    const FieldNode widget = ChoiceWidget(node);
    call.RequireCount(2, 3);
    const int32_t asked = call.integerOr(2, 0);
    const Option option{TextOf(call[0]), TextOf(call[1])};
    js::Require(!option.item.empty(), Error::InvalidArguments);

    WidgetProps props{widget};
    auto& choice = props.require<ChoiceProps>();
    // An item whose text is already in the list is not added again, whatever its export value, and
    // the record is not written. The reset below still happens.
    if (std::ranges::count(choice.options, option.item, &Option::item) == 0) {
        const auto count = static_cast<int32_t>(choice.options.size());
        // The new item becomes the default, so the reset below works from it. With 3 options, an
        // asked index of 1 inserts at 1, while -1 or 9 gives 3, which appends.
        choice.defaultIndex = asked >= 0 && asked < count ? asked : count;
        choice.options.insert(choice.options.begin() + choice.defaultIndex, option);
        props.Write();
    }
    FieldResetToDefault(widget);
}

void FieldSetItems(FieldNode node, const Value& items) {
    const FieldNode widget = ChoiceWidget(node);
    js::Require(items.isArray(), Error::InvalidArguments);
    OptList options;
    // All items are converted before the record is touched, so one bad item fails the call and
    // leaves the old list in place.
    for (const Value& item : items.elements()) options.push_back(OptionOf(item));

    WidgetProps props{widget};
    auto& choice = props.require<ChoiceProps>();
    choice.options = std::move(options);
    choice.defaultIndex = 0;
    props.Write();
    FieldResetToDefault(widget);
}

void FieldClearItems(FieldNode node) {
    const FieldNode widget = ChoiceWidget(node, Error::OperationFailed);
    WidgetProps props{widget};
    auto& choice = props.require<ChoiceProps>();
    choice.options.clear();
    // The default value outlives the items.
    choice.differs.set(ChoiceProps::Differs::DefaultIndex);
    props.Write();
    FieldResetToDefault(widget);
}

void FieldDeleteItemAt(FieldNode node, const Call& call) {
    const FieldNode widget = ChoiceWidget(node);
    const bool byIndex = call.count() == 1;
    // With any number of arguments other than one, the item to delete comes from the field's
    // current value, and a negative answer ends the call without a change.
    const int32_t index = byIndex ? call[0].integer() : ChoiceFindValueIndex(widget);
    if (!byIndex && index < 0) return;

    WidgetProps props{widget};
    auto& choice = props.require<ChoiceProps>();
    // An index outside the list deletes nothing; it is not moved to the last item as in
    // FieldGetItemAt.
    if (index >= 0 && index < std::ssize(choice.options)) {
        choice.options.erase(choice.options.begin() + index);
        // Keeps the default on the same option when one before it goes: with default 3, deleting
        // item 1 makes it 2.
        if (index < choice.defaultIndex) --choice.defaultIndex;
        props.Write();
    }
    FieldRefreshAppearance(widget);
}

}  // namespace folivo::forms
