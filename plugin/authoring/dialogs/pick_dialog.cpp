/*
 * Runs a modal list of names and reports picks through the caller's callbacks while it is open, so
 * nothing is returned. Add leaves the dialog up and can be used repeatedly; OK just closes it.
 */
#include "plugin/authoring/dialogs/pick_dialog.h"

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/text.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::pick;

class Picker final : ModalDialog {
public:
    explicit Picker(const PickDialog& client) : client_(client) {}

    void Offer() { Run(IDD_PICK, DialogOwner(), "PickDialog"); }

private:
    ui::List list() const { return item<ui::List>(IDC_FIELDS); }
    bool HasSelection() const { return list().selected() != ui::kNoItem; }

    void Open() override {
        window().SetText(StringLoadUtf8(client_.title));
        item(IDC_DESCRIPTION).SetText(HostToUtf8(client_.description));
        std::vector<ui::ListItem> items;
        items.reserve(client_.names.size());
        for (const std::string& name : client_.names) items.push_back({name});
        // Rows keep the order of the names, so a row number is also the index handed to the
        // callbacks.
        list().SetItems(std::move(items));
        list().Select(0);
        item(IDC_ADD).Enable(HasSelection());
    }

    void Noticed(int32_t id, ui::Notice notice) override {
        const bool twice = notice == ui::Notice::DoubleClicked;
        if (id != IDC_FIELDS || (!twice && notice != ui::Notice::SelectionChanged)) return;
        // The check on the selection keeps kNoItem from reaching the callback as an index.
        if (HasSelection() && client_.select) client_.select(list().selected(), twice);
        item(IDC_ADD).Enable(HasSelection());
    }

    void Clicked(int32_t id) override {
        if (id == IDC_ADD && HasSelection() && client_.add) client_.add(list().selected());
        if (id == ui::kOk) Accept();
    }

    // Only a reference, so the caller's struct has to outlive the dialog. LaunchPickDialog keeps
    // to this by running Offer before it returns.
    const PickDialog& client_;
};

}  // namespace

void LaunchPickDialog(const PickDialog& dialog) { Picker{dialog}.Offer(); }

}  // namespace folivo::forms
