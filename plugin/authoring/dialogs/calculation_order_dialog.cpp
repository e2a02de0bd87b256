// The command that sets the order in which fields are calculated.
#include <algorithm>

#include "platform/ui/desktop.h"
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/events/script_menu.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using namespace dialogs::calculation_order;

constexpr StringId kInstructions = IDS_LIST_BELOW_SPECIFIES_ORDER;
constexpr StringId kTitle = IDS_CALCULATED_FIELDS;

class OrderDialog final : ModalDialog {
public:
    /// The fields' full names, which each move in the list reorders at once.
    explicit OrderDialog(std::vector<std::string>& names) : names_(names) {}

    bool Reorder() { return Run(IDD_CALCULATION_ORDER, DialogOwner(), "ListOrderDialog"); }

private:
    ui::List list() const { return item<ui::List>(IDC_FIELDS); }
    ui::ListItem ItemAt(int32_t index) const { return {PdfTextToUtf8(names_[index])}; }

    void Open() override {
        window().SetText(StringLoadUtf8(kTitle));
        item(IDC_DESCRIPTION).SetText(StringLoadUtf8(kInstructions));
        std::vector<ui::ListItem> items;
        items.reserve(names_.size());
        for (int32_t index = 0; index < std::ssize(names_); ++index) items.push_back(ItemAt(index));
        list().SetItems(std::move(items));
        UpdateButtons();
    }

    /// Whether the selected rows can all move one row up (`by` -1) or down (1).
    bool CanMove(int32_t by) const {
        const std::vector<int32_t> selected = list().selection();
        return !selected.empty() && selected.front() + by >= 0 && selected.back() + by < list().count();
    }

    void UpdateButtons() const {
        item(IDC_UP).Enable(CanMove(-1));
        item(IDC_DOWN).Enable(CanMove(1));
    }

    void Noticed(int32_t id, ui::Notice) override {
        if (id == IDC_FIELDS) UpdateButtons();
    }

    void Clicked(int32_t id) override {
        if (id == IDC_UP) Move(-1);
        if (id == IDC_DOWN) Move(1);
        if (id == ui::kOk) Accept();
    }

    void Move(int32_t by) {
        std::vector<int32_t> selected = list().selection();
        if (selected.empty()) return;
        if (!CanMove(by)) return ui::Beep(ui::BeepKind::Default);
        const int32_t top = list().topIndex();
        // The leading one goes first, to make room for the next.
        if (by > 0) std::ranges::reverse(selected);
        for (const int32_t from : selected) {
            std::swap(names_[from], names_[from + by]);
            for (const int32_t index : {from, from + by}) {
                list().Replace(index, ItemAt(index));
                list().SetSelected(index, index != from);
            }
        }
        list().SetTopIndex(top + by);
        UpdateButtons();
    }

    std::vector<std::string>& names_;
};

std::vector<std::string> CalculatedFields(ModelDoc doc) {
    const NameList order = CalcOrderGet(doc);
    std::vector<std::string> names;
    for (int32_t index = 0; index < order.size(); ++index) {
        if (const FieldNode field = NameListGetField(doc, order, index)) names.emplace_back(FieldNodeGetName(field));
    }
    return names;
}

}  // namespace

void MenuCalcOrderExecute(void*) {
    if (!MenuCalcOrderEnabled(nullptr)) return;
    const ModelDoc doc = ViewDocGetModelDoc(ViewGetActiveDoc());
    std::vector<std::string> names = CalculatedFields(doc);
    if (!OrderDialog{names}.Reorder()) return;

    NameList order;
    for (const std::string& name : names) order.Append(name);
    CalcOrderGet(doc) = std::move(order);
    ModelDocSetFlags(doc, DocFlag::Modified);
}

}  // namespace folivo::forms
