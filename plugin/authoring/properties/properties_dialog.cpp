// The frame of the Field Properties dialog: name, type and description over the pages that the type has.
#include <algorithm>

#include "plugin/authoring/properties/actions_panel.h"
#include "plugin/authoring/properties/property_page.h"
#include "plugin/authoring/properties/type_defaults.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_types.h"
#include "plugin/fields/upcalls.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_properties;

constexpr ptrdiff_t kLongestDescription = 1025;

constexpr std::string_view kSection = "Properties";
constexpr std::string_view kLastTab = "Last Tab";

constexpr StringId kMsgSeveral = IDS_SINCE_HAVE_SELECTED_MORE;
constexpr StringId kMsgFontConflict = IDS_FONT_YOUVE_CHOSEN_CONFLICTS;

// A row's position is at once its PageIndex, the number of its tab and the value stored as the
// last tab. Moving a row would break all three.
struct Tab {
    StringId label;
    /// It gets the focus when the user chooses the tab.
    int32_t firstControl;
};
/// By PageIndex.
constexpr Tab kTabTable[] = {
    {IDS_APPEARANCE, IDC_BORDER_COLOR},
    {IDS_TEXT_OPTIONS, IDC_TEXT_DEFAULT},
    {IDS_COMBO_BOX_OPTIONS, IDC_COMBO_ITEM},
    {IDS_LIST_BOX_OPTIONS, IDC_LIST_ITEM},
    {IDS_BUTTON_OPTIONS, IDC_HIGHLIGHT},
    {IDS_RADIO_BUTTON_OPTIONS, IDC_RADIO_STYLE},
    {IDS_CHECK_BOX_OPTIONS, IDC_CHECK_STYLE},
    {IDS_ACTIONS, IDC_TRIGGERS},
    {IDS_FORMAT, IDC_CATEGORY},
    {IDS_VALIDATE, IDC_NOT_VALIDATED},
    {IDS_CALCULATE, IDC_NOT_CALCULATED},
    {IDS_SELECTION_CHANGE, IDC_NOTHING_ON_SELECTION_CHANGE},
    {IDS_SIGNED, IDC_NOTHING_ON_SIGNING},
};

/// The pages that a kind has besides Appearance and Actions, in the order in which they load and save.
std::vector<PageMaker*> PagesOfKind(Atom kind) {
    // The options page comes before Format because Format's Save checks the default value in the
    // record, which must be up to date by then.
    if (kind == key::Text) return {TextOptionsNew, FormatPageNew, ValidatePageNew, CalculatePageNew};
    if (kind == key::ComboBox) return {ComboBoxOptionsNew, FormatPageNew, ValidatePageNew, CalculatePageNew};
    if (kind == key::ListBox) return {ListBoxOptionsNew, SelectionChangePageNew};
    if (kind == key::Button) return {ButtonOptionsNew};
    if (kind == key::RadioButton) return {RadioButtonOptionsNew};
    if (kind == key::CheckBox) return {CheckBoxOptionsNew};
    if (kind == key::Sig) return {SignedPageNew};
    return {};
}

// Relies on the options pages having adjacent PageIndex values, from TextOptions to
// CheckBoxOptions.
bool IsOptions(PageIndex index) { return index >= PageIndex::TextOptions && index <= PageIndex::CheckBoxOptions; }

class ActionsPage final : public PropertyPage {
public:
    ActionsPage(ui::Window dialog, EditedField& field, TriggerActionSet& actions)
        : PropertyPage(dialog, field, PageIndex::Actions), panel_(dialog, actions) {}

    void Enable() override { panel_.Enable(); }
    void OnCommand(const ui::msg::Command& command) override { panel_.OnCommand(command); }

private:
    ActionsPanel panel_;
};

// Tells the user what is wrong and gives the control to go back to. An empty result lets saving go
// on, which happens for an accepted field and for a font conflict that the user answers with Yes.
Refusal Explain(PropsVerdict verdict) {
    const auto refuse = [](StringId message, int32_t control) {
        MsgBoxId(ui::Icon::Stop, ui::Buttons::Ok, message);
        return control;
    };
    switch (verdict) {
        case PropsVerdict::Accepted: break;
        case PropsVerdict::NoName: return refuse(IDS_MUST_DEFINE_NAME_FIELD, IDC_NAME);
        case PropsVerdict::OtherKind:
        case PropsVerdict::NameOfParent:
        case PropsVerdict::UnderTerminalField: return refuse(IDS_HAVE_CHOSEN_NAME_YOUR, IDC_NAME);
        case PropsVerdict::NameNotRoman: return refuse(IDS_YOUR_FIELD_NAME_MUST, IDC_NAME);
        case PropsVerdict::BadTextSize: return refuse(IDS_FONT_SIZE_MUST_BETWEEN, IDC_SIZE);
        case PropsVerdict::FontConflict:
            if (MsgBoxId(ui::Icon::Warning, ui::Buttons::YesNo, kMsgFontConflict) != ui::Answer::Yes) return IDC_FONT;
    }
    return {};
}

// Owns the header controls and the pages of the current type. Commands come in through OnCommand,
// which handles Ok, the type and the tabs itself and passes the rest to the pages. A change of
// type throws the pages away and makes new ones from a new record. Ok saves the header and pages
// into the shared EditedField and closes the dialog only if nothing is refused.
class PropertiesDialog final : public ControlGroup {
public:
    PropertiesDialog(ui::Window dialog, EditedField& field, TriggerActionSet& actions)
        : ControlGroup(dialog), field_(field), actions_(actions) {
        LoadHeader();
        for (int32_t index = 0; const Tab& tab : kTabTable) tabs().SetLabel(index++, StringLoadUtf8(tab.label));
        // 0 is the Appearance page, which each type has.
        int32_t lastTab = 0;
        Prefs{kSection}.Read(kLastTab, lastTab);
        LoadPages(static_cast<PageIndex>(lastTab));
        // With several fields selected the header is hidden, so the focus goes to the first
        // Appearance control instead of the name.
        Item(field.several ? kTabTable[0].firstControl : IDC_NAME).Focus();
    }

    void OnCommand(const ui::msg::Command& command) {
        if (loading_) return;
        if (IsClick(command, ui::kOk)) return OnOk();
        if (IsChoice(command, IDC_TYPE)) return OnTypeChange();
        if (IsChoice(command, IDC_TABS)) {
            Select(current());
            return Item(kTabTable[tabs().current()].firstControl).Focus();
        }
        // Pages hear commands even while their tab is not in front. The Format page sets
        // field_.category in this loop, so Enable must wait until the loop is done.
        for (const auto& page : pages_) page->OnCommand(command);
        // What the other pages offer depends on the format.
        if (IsChoice(command, IDC_CATEGORY)) {
            for (const auto& page : pages_) page->Enable();
        }
    }

    void OnPaint(const ui::msg::Paint& paint) {
        for (const auto& page : pages_) page->OnPaint(paint);
    }

    void RememberTab() const { Prefs{kSection}.Write(kLastTab, tabs().current()); }

private:
    ui::Pages tabs() const { return dialog().item<ui::Pages>(IDC_TABS); }
    PageIndex current() const { return static_cast<PageIndex>(tabs().current()); }

    void LoadHeader() {
        Item(IDC_SEVERAL_NOTE).SetText(StringLoadUtf8(kMsgSeveral));
        Item(IDC_SEVERAL_NOTE).Show(field_.several);
        Item(IDC_HEADER).Show(!field_.several);

        SetFieldText(IDC_NAME, {field_.record.fullName.value_or(""), Encoding::PdfText});
        ImeDisable(Item(IDC_NAME));
        Item(IDC_SHORT_DESCRIPTION).SetText(TextStrToUtf8(field_.record.userName));
        if (const auto font = DialogFontCreate()) {
            Item(IDC_SHORT_DESCRIPTION).SetFont(*font);
        } else {
            ImeDisable(Item(IDC_SHORT_DESCRIPTION));
        }

        const ui::List types = List(IDC_TYPE);
        // Each row carries the atom id of its type as data. The selection below is found by that
        // id, and OnTypeChange turns it back into an atom.
        for (const FieldTypeProcs* type : FieldTypeEnum()) types.Add({HostToUtf8(type->GetName()), type->GetType().id});
        types.Select(types.FindData(field_.record.kind.id));
        types.Enable(!field_.several);
    }

    /// Makes the pages of the record's kind, and shows the one that is nearest to `wanted`.
    void LoadPages(PageIndex wanted) {
        // OnCommand ignores notices while this is set; the flag gets its old value back when the
        // function returns.
        const ScopedValue loading{loading_, true};
        // Types without a Format page keep General. Where there is one, its constructor sets the
        // real category.
        field_.category = key::General;
        // Save relies on this page being at the front: it saves it ahead of validation and skips
        // it in the later loop.
        pages_.push_back(AppearancePageNew(dialog(), field_));
        // Several fields share only their appearance, so no other page is made for them.
        if (!field_.several) {
            pages_.push_back(std::make_unique<ActionsPage>(dialog(), field_, actions_));
            for (PageMaker* make : PagesOfKind(field_.record.kind)) pages_.push_back(make(dialog(), field_));
        }
        for (int32_t index = 0; index < std::ssize(kTabTable); ++index) {
            tabs().ShowTab(index, Find(static_cast<PageIndex>(index)) != nullptr);
        }
        // The options pages stand in for one another. If Text Options was in front and the type
        // becomes a button, Button Options is shown; a Format tab with no counterpart falls back
        // to Appearance.
        const auto nearest = std::ranges::find_if(pages_, [&](const auto& page) {
            return page->index() == wanted || (IsOptions(wanted) && IsOptions(page->index()));
        });
        Select(nearest != pages_.end() ? (*nearest)->index() : PageIndex::Appearance);
    }

    PropertyPage* Find(PageIndex index) const {
        const auto found = std::ranges::find(pages_, index, &PropertyPage::index);
        return found != pages_.end() ? found->get() : nullptr;
    }

    // Does nothing for a page that the current type lacks. Enable runs each time, since choices on
    // other pages may have changed what this one offers.
    void Select(PageIndex index) {
        PropertyPage* page = Find(index);
        if (!page) return;
        tabs().SetCurrent(static_cast<int32_t>(index));
        page->Enable();
    }

    /// Brings a control to the front and gives it the focus.
    void Reveal(int32_t control) {
        // A header control such as the name is on no page, so the current tab stays in front and
        // only the focus moves.
        for (const auto& page : pages_) {
            if (tabs().page(static_cast<int32_t>(page->index())).item(control)) Select(page->index());
        }
        Item(control).Focus();
    }

    void OnTypeChange() {
        const Atom kind{static_cast<uint16_t>(List(IDC_TYPE).at(List(IDC_TYPE).selected()).data)};
        // Choosing the same type again must not throw away what was entered.
        if (kind == field_.record.kind) return;
        // The new record starts from what the type reads from the widget, and then the defaults
        // for that type are loaded over it. The header controls are not filled again, so a name
        // already typed stays there.
        WidgetRecord record = FieldTypeGetProps(FieldTypeFind(kind), field_.widget);
        record.kind = kind;
        FieldTypeDefaultsLoad(record);

        // The pages go first, while the record and scripts they were made from are still in place.
        pages_.clear();
        field_.record = std::move(record);
        // Scripts written for the old type are dropped; only the document is carried over.
        field_.scripts = {.formatCategory = key::General, .doc = field_.scripts.doc};
        // The new pages must write their scripts even if the user touches nothing more.
        field_.rebuildScripts = true;
        LoadPages(current());
        Item(IDC_TYPE).Focus();
    }

    /// A text that was not touched stays whole, whatever its length and its characters.
    void SaveHeader() {
        WidgetRecord& record = field_.record;
        // A record without a name always takes the control's text, so that validation has a name
        // to judge.
        if (!record.fullName || IsEdited(IDC_NAME, {*record.fullName, Encoding::PdfText}))
            record.fullName = StrTrim(FieldTextOf(IDC_NAME, kLongestName).bytes());
        if (IsEdited(IDC_SHORT_DESCRIPTION, record.userName)) {
            record.userName =
                TextStrSubstring(TextStrFromUtf8(Item(IDC_SHORT_DESCRIPTION).text()), 0, kLongestDescription);
        }
    }

    // The order matters: header and appearance go into the record first, because validation reads
    // them there, and the other pages follow once it passes. The first refusal ends the save. What
    // was saved before it stays in the record, and the next Ok goes through everything again.
    Refusal Save() {
        if (!field_.several) SaveHeader();
        pages_.front()->Save();
        const std::string size = HostTextOf(IDC_SIZE);
        // An empty size is passed as no size at all, so that validation can tell it from a text
        // that is not a number.
        const auto sizeText = size.empty() ? std::nullopt : std::optional<std::string_view>{size};
        if (const Refusal refusal =
                Explain(FieldPropsValidate(field_.scripts.doc, field_.widget, field_.record, sizeText))) {
            return refusal;
        }
        // Asked before the loop, since Save replaces the scripts that ChangesScripts compares. One
        // changed page makes all of them rebuild, and a flag already set by a change of type stays
        // set.
        field_.rebuildScripts |= std::ranges::any_of(pages_, &PropertyPage::ChangesScripts);
        for (const auto& page : std::span{pages_}.subspan(1)) {
            if (const Refusal refusal = page->Save()) return refusal;
        }
        return {};
    }

    void OnOk() {
        if (const Refusal refusal = Save()) return Reveal(*refusal);
        ui::EndDialog(dialog(), ui::kOk);
    }

    EditedField& field_;
    TriggerActionSet& actions_;
    /// The pages of the current type, with the Appearance page first.
    std::vector<std::unique_ptr<PropertyPage>> pages_;
    /// Set while the program fills the controls, whose notices would otherwise look like the user's changes.
    bool loading_ = false;
};

bool FieldPropertiesDialogRun(EditedField& field, TriggerActionSet& actions) {
    // Empty until the dialog is initialized and again once it is being destroyed. It also counts
    // as empty while its constructor runs, so messages sent at those times are skipped.
    std::optional<PropertiesDialog> frame;
    const ui::Procedure procedure =
        ui::On([&](ui::Window dialog, ui::msg::Init) { frame.emplace(dialog, field, actions); },
               [&](const ui::msg::Command& command) {
                   if (frame) frame->OnCommand(command);
                   return command.id != ui::kCancel;
               },
               [&](const ui::msg::Paint& paint) {
                   if (frame) frame->OnPaint(paint);
               },
               [&](ui::msg::Destroying) {
                   // The tab is read while the controls still exist, and is remembered after
                   // Cancel as well as after Ok.
                   if (frame) frame->RememberTab();
                   frame.reset();
               });
    return DialogRun(IDD_FIELD_PROPERTIES, DialogOwner(field.window), procedure, kSection) == ui::kOk;
}

}  // namespace

// Edits `record` and `scripts` in place. Loading defaults, changing the type or a refused save can
// alter them even if the user then cancels, so a caller should use them only when the answer is
// true.
bool FieldPropertiesRun(ViewDoc window, ModelAnnot widget, bool isNew, bool several, WidgetRecord& record,
                        ScriptsRecord& scripts) {
    scripts.doc = ViewDocGetModelDoc(window);
    // Drafts made in the dialog, actions and icons, are objects of the document, but only OK lets anything refer to
    // them.
    KeepModifiedFlag unmodified{scripts.doc};
    TriggerActionSet actions{window, ModelAnnotGetObj(widget), kFieldTriggers};
    // Only a new field starts from the type's defaults; an existing one keeps its own settings.
    if (isNew) FieldTypeDefaultsLoad(record);
    EditedField field{window, widget, several, record, scripts};
    if (!FieldPropertiesDialogRun(field, actions)) return false;
    unmodified.Count();
    // The edited actions reach the widget's object only here, after Ok.
    actions.Store();
    // What was accepted becomes the type's defaults, from which the next new field starts.
    FieldTypeDefaultsSave(record);
    return true;
}

}  // namespace folivo::forms
