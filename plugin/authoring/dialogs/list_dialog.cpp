// The dialog that manages named things: document scripts and page templates.
#include <algorithm>

#include "plugin/authoring/controls/picture_list.h"
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/text.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

using namespace dialogs::list;

constexpr int32_t kLongestName = 258;
/// The cells of kEyeStrip.
constexpr int32_t kHiddenCell = 1, kVisibleCell = 2;

class NamesDialog final : ModalDialog {
public:
    explicit NamesDialog(const ListDialog& client) : client_(client) {}

    void Manage() { Run(IDD_LIST, DialogOwner(), "ListDialog"); }

private:
    struct Entry {
        /// The name as the client gave it, which the list shows converted for the screen.
        std::string name;
        bool visible;
    };

    ui::List list() const { return item<ui::List>(IDC_ITEMS); }
    std::string TypedName() const { return item(IDC_NAME).text(); }
    std::string NameAt(int32_t index) const { return entries_.at(list().at(index).data).name; }

    void Open() override {
        window().SetText(StringLoadUtf8(client_.title));
        item(IDC_DESCRIPTION).SetText(StringLoadUtf8(client_.description));
        item<ui::Edit>(IDC_NAME).LimitLength(kLongestName);
        if (const auto font = DialogFontCreate()) item(IDC_NAME).SetFont(*font);
        item(IDC_GOTO).Show(client_.goTo != nullptr);
        ODLBSubclass(list(), {.strip = client_.toggle ? kEyeStrip : PictureStrip{},
                              .cellOf = [this](int32_t, int64_t data) { return CellOf(entries_.at(data)); },
                              .click = [this](const ListClick& click) { ClickedInList(click); }});
        Fill({});
    }

    static ItemCell CellOf(const Entry& entry) { return {entry.visible ? kVisibleCell : kHiddenCell}; }

    void Fill(std::string_view toSelect) {
        list().Clear();
        entries_.clear();
        std::vector<ui::ListItem> items;
        const std::vector<std::string> names = client_.names();
        for (auto name = names.begin(); name != names.end(); ++name) {
            // A hidden and a visible thing may share a name. The hidden one comes first.
            const bool hasTwin = std::find(name + 1, names.end(), *name) != names.end();
            items.push_back({HostOrUtf16ToUtf8(*name), std::ssize(entries_)});
            entries_.push_back({*name, client_.isVisible && client_.isVisible(*name) && !hasTwin});
        }
        list().SetItems(std::move(items));
        list().Select(list().FindData(std::ranges::find(entries_, toSelect, &Entry::name) - entries_.begin()));
        UpdateButtons();
    }

    void UpdateButtons() const {
        const std::string name = TypedName(), trimmed = StrTrim(name);
        const bool listed = !name.empty() && list().Find(name) != ui::kNoItem;
        item(IDC_ADD).Enable(client_.add && !trimmed.empty() && list().Find(trimmed) == ui::kNoItem);
        item(IDC_CHANGE).Enable(client_.edit && listed);
        item(IDC_DELETE).Enable(client_.remove && listed);
        item(IDC_GOTO).Enable(client_.goTo && listed);
    }

    void Noticed(int32_t id, ui::Notice notice) override {
        if (id != IDC_NAME || notice != ui::Notice::TextChanged) return;
        // The search ignores case, and must not move the selection from a name to its twin.
        const int32_t found = list().Find(TypedName());
        if (found != ui::kNoItem && list().at(list().selected()).text != TypedName()) list().Select(found);
        UpdateButtons();
    }

    void ClickedInList(const ListClick& click) {
        if (click.index == ui::kNoItem) return;
        const Entry entry = entries_.at(click.data);
        if (!click.onPicture) {
            item(IDC_NAME).SetText(HostOrUtf16ToUtf8(entry.name));
            if (client_.select) client_.select(entry.name, click.doubleClick);
            UpdateButtons();
        } else if (client_.toggle && client_.toggle(entry.name, !entry.visible)) {
            entries_.at(click.data).visible = !entry.visible;
            list().Invalidate();
        }
    }

    void Clicked(int32_t id) override {
        const int32_t selected = list().selected();
        if (id == ui::kOk) return Cancel();
        if (id == IDC_ADD) return Add();
        if (selected == ui::kNoItem) return;
        if (id == IDC_CHANGE) Change(NameAt(selected));
        if (id == IDC_DELETE) Delete(selected);
        if (id == IDC_GOTO) client_.goTo(NameAt(selected));
    }

    void Add() {
        const std::string name = HostOrUtf16FromUtf8(StrTrim(TypedName()));
        if (client_.add(name)) Fill(name);
    }

    void Change(const std::string& name) {
        client_.edit(name);
        Fill(name);
    }

    void Delete(int32_t index) const {
        if (!client_.remove(NameAt(index))) return;
        list().Remove(index);
        const int32_t next = std::min(index, list().count() - 1);
        list().Select(next);
        item(IDC_NAME).SetText(list().at(next).text);
        UpdateButtons();
    }

    void Cancel() override {
        if (!client_.mayClose || client_.mayClose()) Accept();
    }

    const ListDialog& client_;
    /// Each item of the list carries its index in this vector as its data.
    std::vector<Entry> entries_;
};

}  // namespace

void LaunchListDialog(const ListDialog& dialog) { NamesDialog{dialog}.Manage(); }

}  // namespace folivo::forms
