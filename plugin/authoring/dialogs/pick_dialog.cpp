#include "plugin/authoring/dialogs/pick_dialog.h"

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/text.h"

namespace folivo::forms {
namespace {

constexpr int32_t kTemplate = 1014;
enum : int32_t { kList = 448, kAdd = 449, kDescription = 561 };

class Picker final : ModalDialog {
public:
    explicit Picker(const PickDialog& client) : client_(client) {}

    void Offer() { Run(kTemplate, DialogOwner(), "PickDialog"); }

private:
    ui::List list() const { return item<ui::List>(kList); }
    bool HasSelection() const { return list().selected() != ui::kNoItem; }

    void Open() override {
        window().SetText(StringLoadUtf8(client_.title));
        item(kDescription).SetText(HostToUtf8(client_.description));
        std::vector<ui::ListItem> items;
        items.reserve(client_.names.size());
        for (const std::string& name : client_.names) items.push_back({name});
        list().SetItems(std::move(items));
        list().Select(0);
        item(kAdd).Enable(HasSelection());
    }

    void Noticed(int32_t id, ui::Notice notice) override {
        const bool twice = notice == ui::Notice::DoubleClicked;
        if (id != kList || (!twice && notice != ui::Notice::SelectionChanged)) return;
        if (HasSelection() && client_.select) client_.select(list().selected(), twice);
        item(kAdd).Enable(HasSelection());
    }

    void Clicked(int32_t id) override {
        if (id == kAdd && HasSelection() && client_.add) client_.add(list().selected());
        if (id == ui::kOk) Accept();
    }

    const PickDialog& client_;
};

}  // namespace

void LaunchPickDialog(const PickDialog& dialog) { Picker{dialog}.Offer(); }

}  // namespace folivo::forms
