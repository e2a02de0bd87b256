// The editor of the Hide action.
#include <set>

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/resources/dialog_ids.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using namespace dialogs::show_hide;

/// The full names as PDF text.
std::vector<std::string> FieldsWithWidgets(ModelDoc doc) {
    // The set sorts the names and drops repeats, which also settles the order of the rows in the
    // dialog.
    std::set<std::string> names;
    for (const FieldNode node : FieldList(doc, {.leavesOnly = true, .firstOfNameOnly = true})) {
        if (FieldNodeIsWidget(node)) names.insert(FieldGetFullName(FieldNodeGetAnnot(node)));
    }
    // A field without a name could not be told from no field in the choice.
    names.erase("");
    return {names.begin(), names.end()};
}

// Works on its own copy of the choice, so the caller's initial one is untouched whether the dialog
// is accepted or cancelled.
class ShowHideDialog final : ModalDialog {
public:
    ShowHideDialog(ViewDoc owner, const ShowHideChoice& initial) : owner_(owner), choice_(initial) {}

    std::optional<ShowHideChoice> Ask() {
        return Run(IDD_SHOW_HIDE, DialogOwner(owner_), "ShowHide") ? std::optional{choice_} : std::nullopt;
    }

private:
    ui::List list() const { return item<ui::List>(IDC_FIELDS); }

    /// The list's own search ignores case, and would turn the action on a twin of its field.
    int32_t RowOf(std::string_view name) const {
        // An exact match comes first, so with both "Total" and "total" present each finds its own
        // row. Failing that, the list's prefix search decides, and a negative result from it
        // becomes the first row.
        for (int32_t row = 0; row < std::ssize(names_); ++row) {
            if (names_[row] == name) return row;
        }
        return std::max(list().FindPrefix(PdfTextToUtf8(name)), 0);
    }

    void Open() override {
        names_ = FieldsWithWidgets(ViewDocGetModelDoc(owner_));
        std::vector<ui::ListItem> items;
        // The rows follow names_, so a row number indexes both. The list shows UTF-8, while names_
        // keeps the PDF text that goes into the choice without being converted back.
        for (const std::string& name : names_) items.push_back({PdfTextToUtf8(name)});
        list().SetItems(items);
        list().Select(RowOf(choice_.field));
        item<ui::Check>(choice_.hide ? IDC_HIDE : IDC_SHOW).SetChecked(true);
    }

    void Clicked(int32_t id) override {
        if (id != ui::kOk) return;
        // With no usable row, as when no field has a widget, the field given at the start is kept
        // and only the hide flag is taken from the controls.
        if (const int32_t row = list().selected(); row >= 0 && row < std::ssize(names_)) choice_.field = names_[row];
        choice_.hide = item<ui::Check>(IDC_HIDE).checked();
        Accept();
    }

    const ViewDoc owner_;
    ShowHideChoice choice_;
    std::vector<std::string> names_;
};

}  // namespace

std::optional<ShowHideChoice> LaunchShowHideFieldDialog(PageView view, const ShowHideChoice& initial) {
    return ShowHideDialog{ViewPageViewGetDoc(view), initial}.Ask();
}

}  // namespace folivo::forms
