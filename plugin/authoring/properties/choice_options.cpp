// The items of a combo box or list box. The selected one is the default.
#include <algorithm>

#include "plugin/authoring/properties/property_page.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_properties;

// The ids in which the combo box and list box pages differ. Only a combo box has a box for
// editable text, so that id is optional.
struct Layout {
    PageIndex page;
    int32_t list, item, exportValue, add, remove, up, down, sort;
    std::optional<int32_t> editable;
};
constexpr Layout kComboBox{.page = PageIndex::ComboBoxOptions,
                           .list = IDC_COMBO_ITEMS,
                           .item = IDC_COMBO_ITEM,
                           .exportValue = IDC_COMBO_EXPORT_VALUE,
                           .add = IDC_COMBO_ADD,
                           .remove = IDC_COMBO_DELETE,
                           .up = IDC_COMBO_UP,
                           .down = IDC_COMBO_DOWN,
                           .sort = IDC_COMBO_SORT_ITEMS,
                           .editable = IDC_COMBO_EDITABLE};
constexpr Layout kListBox{.page = PageIndex::ListBoxOptions,
                          .list = IDC_LIST_ITEMS,
                          .item = IDC_LIST_ITEM,
                          .exportValue = IDC_LIST_EXPORT_VALUE,
                          .add = IDC_LIST_ADD,
                          .remove = IDC_LIST_DELETE,
                          .up = IDC_LIST_UP,
                          .down = IDC_LIST_DOWN,
                          .sort = IDC_LIST_SORT_ITEMS};

// Ignores case, so "apple" and "Apple" count as equal and the stable sort leaves them in the order
// they had.
bool Precedes(const Option& a, const Option& b) {
    return StrCompareNoCase(PdfTextToUtf8(a.item), PdfTextToUtf8(b.item)) < 0;
}

// Looks at inherited values too, so a default set on a parent field counts. A lookup that fails
// counts as no default.
bool HasDefault(ModelAnnot widget) {
    return TryOr(false, [&] { return !ObjIsNull(FieldGetInheritable(FieldNodeFromAnnot(widget), Attr::DV)); });
}

// Works on options_, a copy of the record's items, and writes the record only in Save. Row n of
// the list shows options_[n], so each change to the items is followed by ShowItems.
class ChoiceOptions final : public PropertyPage {
public:
    ChoiceOptions(ui::Window dialog, EditedField& field, const Layout& ids)
        : PropertyPage(dialog, field, ids.page), ids_(ids) {
        Check(ids_.sort).SetChecked(props_.sort);
        if (ids_.editable) Check(*ids_.editable).SetChecked(props_.edit);
        ClearEdits();
        // Sorting can move the default item, so the row that Sort answers is selected rather than
        // the loaded one.
        ShowItems(props_.sort ? Sort(loadedDefault_) : loadedDefault_);
        Enable();
    }

    // Copies the selected item into the edit boxes, and leaves them alone if there is none. Typing
    // calls EnableButtons instead, since this would overwrite what the user is entering.
    void Enable() override {
        if (const int32_t row = selected(); row != ui::kNoItem) {
            SetFieldText(ids_.item, {options_[row].item, Encoding::PdfText});
            SetFieldText(ids_.exportValue, {options_[row].exportValue, Encoding::PdfText});
        }
        EnableButtons();
    }

    void OnCommand(const ui::msg::Command& command) override {
        if (IsClick(command, ids_.add)) Add();
        if (IsClick(command, ids_.remove)) Remove();
        if (IsClick(command, ids_.up)) Move(-1);
        if (IsClick(command, ids_.down)) Move(+1);
        if (IsChoice(command, ids_.list)) Enable();
        // Only ticking the box sorts. Clearing it keeps the present order and just makes the up
        // and down buttons available again.
        if (IsClick(command, ids_.sort) && sorted()) ShowItems(Sort(selected()));
        if (IsClick(command, ids_.sort) || IsTyping(command, ids_.item)) EnableButtons();
    }

    // The bits set here mark what is to be left as stored, not what has changed. Sorting counts as
    // a change only if it moved something, because the items are compared in order.
    Refusal Save() override {
        props_.sort = sorted();
        if (ids_.editable) props_.edit = Check(*ids_.editable).checked();
        props_.options = options_;
        props_.defaultIndex = selected();
        // Items that nobody changed are left as stored.
        const bool sameField = field_.record.fullName == FieldGetFullName(field_.widget) &&
                               field_.record.kind == FieldGetKind(field_.widget);
        const bool sameItems = sameField && options_ == loaded_;
        props_.differs.set(ChoiceProps::Differs::Options, sameItems);
        // So is a default that no item offers, and the value that follows it.
        props_.differs.set(ChoiceProps::Differs::DefaultIndex, sameItems && props_.defaultIndex == loadedDefault_);
        return {};
    }

private:
    int32_t selected() const { return List(ids_.list).selected(); }
    int32_t count() const { return static_cast<int32_t>(options_.size()); }
    bool sorted() const { return Check(ids_.sort).checked(); }

    // Rebuilds the whole list, which is why the caller must say what to select afterwards.
    void ShowItems(int32_t selection) {
        std::vector<ui::ListItem> items;
        for (const Option& option : options_) items.push_back({PdfTextToUtf8(option.item)});
        List(ids_.list).SetItems(std::move(items));
        List(ids_.list).Select(selection);
    }

    void ClearEdits() {
        Item(ids_.item).SetText("");
        Item(ids_.exportValue).SetText("");
    }

    // An item can be added only if its text is not listed yet. Up and down stay off while sorting
    // is on, as moving an item would break the order that Add relies on.
    void EnableButtons() {
        const std::string typed = Item(ids_.item).text();
        const int32_t row = selected();
        Item(ids_.add).Enable(!typed.empty() && List(ids_.list).Find(typed) == ui::kNoItem);
        Item(ids_.remove).Enable(row != ui::kNoItem);
        Item(ids_.up).Enable(!sorted() && row > 0);
        Item(ids_.down).Enable(!sorted() && row != ui::kNoItem && row < count() - 1);
    }

    /// Answers where the item of that row went.
    int32_t Sort(int32_t row) {
        // A copy, since sorting moves the items. With b, c, a and row 2, the copy is a and the
        // answer is 0. A row out of range gives an empty optional, which equals no item, so the
        // answer is no selection.
        const auto followed = row >= 0 && row < count() ? std::optional{options_[row]} : std::nullopt;
        std::ranges::stable_sort(options_, Precedes);
        return FindRow(options_, [&](const Option& option) { return option == followed; });
    }

    // Leaves the boxes empty and the focus on the item, ready for the next one, although the new
    // item is selected in the list.
    void Add() {
        const Option option{std::string{FieldTextOf(ids_.item, kLongestName).bytes()},
                            std::string{FieldTextOf(ids_.exportValue, kLongestName).bytes()}};
        // The binary search needs options_ to be in order already, which the constructor and the
        // sort box see to. Adding fig to apple and pear gives row 1. Unsorted items go to the end.
        const auto place = sorted() ? std::ranges::lower_bound(options_, option, Precedes) : options_.end();
        // Taken before the insertion, which invalidates the iterator.
        const auto row = static_cast<int32_t>(place - options_.begin());
        options_.insert(place, option);
        ShowItems(row);
        ClearEdits();
        EnableButtons();
        Item(ids_.item).Focus();
    }

    void Remove() {
        const int32_t row = selected();
        if (row == ui::kNoItem) return;
        options_.erase(options_.begin() + row);
        // Selects the item that moved up into the gap, or the new last one if the last was
        // removed: deleting row 2 of three selects row 1.
        ShowItems(std::min(row, count() - 1));
        Enable();
    }

    // The step is -1 or +1. A move past either end does nothing, and otherwise the selection goes
    // with the item, so that repeated clicks carry it on.
    void Move(int32_t step) {
        const int32_t row = selected();
        if (row == ui::kNoItem || row + step < 0 || row + step >= count()) return;
        std::swap(options_[row], options_[row + step]);
        ShowItems(row + step);
        Enable();
    }

    const Layout& ids_;
    ChoiceProps& props_ = std::get<ChoiceProps>(field_.record.typePart);
    // The items as they came, against which Save compares. The members below and above depend on
    // the order of declaration: props_ first, then this, then options_.
    const OptList loaded_ = props_.options;
    /// The record falls back on the first item where the field has no default, but no item is selected then.
    const int32_t loadedDefault_ = HasDefault(field_.widget) ? props_.defaultIndex : ui::kNoItem;
    OptList options_ = loaded_;
};

}  // namespace

std::unique_ptr<PropertyPage> ComboBoxOptionsNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<ChoiceOptions>(dialog, field, kComboBox);
}

std::unique_ptr<PropertyPage> ListBoxOptionsNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<ChoiceOptions>(dialog, field, kListBox);
}

}  // namespace folivo::forms
