// The editors of the SubmitForm and ResetForm actions. The second is the first without address and format.
#include "plugin/authoring/dialogs/field_lists_dialog.h"
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/text.h"
#include "plugin/exchange/upcalls.h"
#include "plugin/resources/dialog_ids.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using namespace dialogs::submit_selections;
using dialogs::reset_selection::IDD_RESET_SELECTION;
// One class runs both dialogs, so the reset dialog's controls have the ids of the submit dialog's.
static_assert(dialogs::reset_selection::IDC_ALL_FIELDS == IDC_ALL_FIELDS &&
              dialogs::reset_selection::IDC_ALL_EXCEPT == IDC_ALL_EXCEPT &&
              dialogs::reset_selection::IDC_ONLY_THESE == IDC_ONLY_THESE &&
              dialogs::reset_selection::IDC_SELECT_FIELDS == IDC_SELECT_FIELDS);

constexpr std::string_view kHistorySection = "OpenURL";
constexpr int32_t kUsualHistoryLimit = 10;
/// A damaged count must not keep the dialog from opening.
constexpr int32_t kMostAddressesRead = 1000;

void UrlHistoryLoad(ui::List combo) {
    const Prefs history{kHistorySection};
    int32_t count = 0;
    history.Read("NumURLs", count);
    // A zero or negative count reads nothing. An index whose entry cannot be read is passed over,
    // so the list may end up shorter than the count.
    for (int32_t index = 0; index < std::min(count, kMostAddressesRead); ++index) {
        std::string address;
        if (history.Read(PrefsIndexedName("URL", index), address)) combo.Add({HostToUtf8(address)});
    }
}

void UrlHistorySave(ui::List combo) {
    const Prefs history{kHistorySection};
    int32_t limit = kUsualHistoryLimit;
    history.Read("URLLimit", limit);
    // New addresses go in at the top, so cutting at the limit drops those at the bottom: of 11
    // with a limit of 10, the first 10 are written. Older entries past the count are not erased,
    // but loading stops at NumURLs.
    const int32_t count = std::min(combo.count(), limit);
    history.Write("NumURLs", count);
    history.Write("URLLimit", limit);
    for (int32_t index = 0; index < count; ++index) {
        history.Write(PrefsIndexedName("URL", index), std::string_view{HostFromUtf8(combo.at(index).text)});
    }
}

// Edits a copy of the settings for either purpose. The reset dialog shares only the controls for
// choosing fields, so each use of the address, format or empty-field controls has to stay behind
// submits().
class SelectionsDialog final : ModalDialog {
public:
    SelectionsDialog(ViewDoc owner, FieldPurpose purpose, SubmitSettings settings)
        : owner_(owner), purpose_(purpose), settings_(std::move(settings)) {}

    std::optional<SubmitSettings> Ask() {
        if (!Run(submits() ? IDD_SUBMIT_SELECTIONS : IDD_RESET_SELECTION, DialogOwner(owner_))) return std::nullopt;
        return settings_;
    }

private:
    bool submits() const { return purpose_ == FieldPurpose::Submit; }

    void Open() override {
        ShowFields();
        if (!submits()) return;
        UrlHistoryLoad(item<ui::List>(IDC_URL));
        item(IDC_URL).SetText(HostToUtf8(StrTrim(settings_.address)));
        item<ui::Check>(IDC_INCLUDE_EMPTY_FIELDS).SetChecked(settings_.includeEmpty);
        item<ui::Check>(settings_.html ? IDC_HTML : IDC_FDF).SetChecked(true);
    }

    void ShowFields() const {
        const auto [exclude, list] = settings_.fields;
        // The mode is not stored but read from the two members: exclude without an array means all
        // fields, exclude with one means all but those listed, and no exclude means only those
        // listed.
        ShowMode(!exclude ? IDC_ONLY_THESE : ObjIsArray(list) ? IDC_ALL_EXCEPT : IDC_ALL_FIELDS);
    }

    void ShowMode(int32_t radio) const {
        item<ui::Check>(radio).SetChecked(true);
        item(IDC_SELECT_FIELDS).Enable(radio != IDC_ALL_FIELDS);
    }

    void Clicked(int32_t id) override {
        switch (id) {
            case IDC_ALL_FIELDS:
            case IDC_ALL_EXCEPT:
            case IDC_ONLY_THESE: return ChooseMode(id);
            case IDC_SELECT_FIELDS: return SelectFields();
            case ui::kOk: return Confirm();
        }
    }

    /// A list would mean the opposite in the other mode, so it does not outlive its own.
    void ChooseMode(int32_t radio) {
        const bool exclude = radio != IDC_ONLY_THESE;
        // Going from "only these" to "all except" flips exclude and so empties the list. Clicking
        // the current mode again leaves the list alone, except for all fields, which has none.
        if (radio == IDC_ALL_FIELDS || exclude != settings_.fields.exclude) settings_.fields = {.exclude = exclude};
        // The clicked radio is shown directly. ShowFields would see exclude without a list just
        // after a change to "all except", and jump back to all fields.
        ShowMode(radio);
    }

    void SelectFields() {
        // The list dialog gets the current choice and its answer replaces it. The mode is then
        // worked out afresh, since an answer that excludes but holds no array means all fields.
        settings_.fields =
            FieldSelectionListsDialogRun(window(), ViewDocGetModelDoc(owner_), purpose_, settings_.fields);
        ShowFields();
    }

    void Confirm() {
        if (submits()) {
            const std::string address = StrTrim(item(IDC_URL).text());
            // The history takes the address as UTF-8, the form in which the box holds it; the
            // settings get it in host encoding.
            Remember(address);
            settings_.address = HostFromUtf8(address);
            settings_.includeEmpty = item<ui::Check>(IDC_INCLUDE_EMPTY_FIELDS).checked();
            settings_.html = item<ui::Check>(IDC_HTML).checked();
        }
        Accept();
    }

    void Remember(const std::string& address) const {
        const auto recent = item<ui::List>(IDC_URL);
        // An address already in the list is neither moved to the top nor saved again, and an empty
        // one is never remembered.
        if (address.empty() || recent.Find(address) != ui::kNoItem) return;
        recent.Insert(0, {address});
        UrlHistorySave(recent);
    }

    const ViewDoc owner_;
    const FieldPurpose purpose_;
    SubmitSettings settings_;
};

}  // namespace

bool SubmitFormSelectionsDialogRun(ViewDoc window, SubmitSettings& settings) {
    // The dialog has its own copy, so a cancel leaves the caller's settings as they were.
    const auto edited = SelectionsDialog{window, FieldPurpose::Submit, settings}.Ask();
    if (edited) settings = *edited;
    return edited.has_value();
}

bool FieldSelectionDialogRun(ViewDoc window, FieldChoice& fields) {
    // Only the fields matter here; the other settings take their defaults and are dropped
    // afterwards.
    const auto edited = SelectionsDialog{window, FieldPurpose::Reset, {.fields = fields}}.Ask();
    if (edited) fields = edited->fields;
    return edited.has_value();
}

}  // namespace folivo::forms
