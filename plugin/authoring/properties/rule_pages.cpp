// The pages that set one script each: to nothing, to a ready-made rule, or to the author's own.
#include "plugin/authoring/properties/field_picker.h"
#include "plugin/authoring/properties/property_page.h"
#include "plugin/authoring/properties/script_box.h"
#include "plugin/core/base/strings.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/events/format_scripts.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_properties;

using enum ScriptMode;

// The base of the pages with three radio buttons and a script box. The box writes into the scripts
// record through a reference, so an edited or emptied script is in the record before Save runs; a
// ready-made rule stays in its controls until Save builds a script from it.
class RulePage : public PropertyPage {
public:
    void OnCommand(const ui::msg::Command& command) override {
        box_.OnCommand(command);
        // The script and the rule's controls give way to each other. ReadyMade empties the script,
        // None also calls ClearRule, and Custom leaves the script in place, so that the editor
        // opens on whatever is there. Enable is virtual and comes last, so the page's own version
        // acts on the new mode.
        for (const ScriptMode chosen : {None, ReadyMade, Custom}) {
            if (!IsClick(command, RadioOf(chosen))) continue;
            if (chosen != Custom) box_.Clear();
            if (chosen != ReadyMade) ClearRule(chosen);
            Enable();
        }
    }

    void Enable() override { box_.Enable(mode() == Custom); }

protected:
    struct Ids {
        /// In the order of ScriptMode.
        int32_t radios[3];
        ScriptBox::Ids box;
    };
    // Fills the slot of a mode that a page does not offer, so that the radios can still be indexed
    // by ScriptMode.
    static constexpr int32_t kNoRadio = -1;

    RulePage(ui::Window dialog, EditedField& field, PageIndex index, const Ids& ids, TextStr& script)
        : PropertyPage(dialog, field, index), ids_(ids), box_(dialog, ids.box, script) {}

    int32_t RadioOf(ScriptMode mode) const { return ids_.radios[static_cast<size_t>(mode)]; }
    // The radio buttons are the only store of the mode. When neither Custom nor ReadyMade is
    // checked, the answer is None.
    ScriptMode mode() const {
        return Check(RadioOf(Custom)).checked() ? Custom : Check(RadioOf(ReadyMade)).checked() ? ReadyMade : None;
    }
    bool scriptChanged() const { return box_.changed(); }

    // The box stays blank for a ready-made rule, even though the script that carries it out may be
    // in the record.
    void ShowMode(ScriptMode mode) {
        Check(RadioOf(mode)).SetChecked(true);
        box_.Show(mode == Custom);
    }

    /// For a rule that only numbers can have: offers it or takes it back, and answers whether it is chosen.
    bool OfferToNumbers(std::initializer_list<int32_t> labels) {
        Item(RadioOf(ReadyMade)).Enable(field_.IsNumeric());
        EnableItems(labels, field_.IsNumeric());
        // A category that is not numeric cannot keep the rule, so the mode falls back to None.
        // Custom is passed because ValidatePage keeps its bounds for any other value. Only
        // controls change here; the script in the record is not touched.
        if (!field_.IsNumeric() && mode() == ReadyMade) {
            ClearRule(Custom);
            ShowMode(None);
        }
        return mode() == ReadyMade;
    }

    /// Empties the controls of the ready-made rule, now that another mode is chosen.
    virtual void ClearRule(ScriptMode) {}

private:
    Ids ids_;
    ScriptBox box_;
};

class ValidatePage final : public RulePage {
public:
    ValidatePage(ui::Window dialog, EditedField& field)
        : RulePage(dialog, field, PageIndex::Validate,
                   {.radios = {IDC_NOT_VALIDATED, IDC_VALUE_MUST_BE, IDC_CUSTOM_VALIDATE_SCRIPT},
                    .box = {.view = IDC_VALIDATE_SCRIPT, .edit = IDC_EDIT_VALIDATE_SCRIPT}},
                   field.scripts.validate) {
        const RangeRule rule = FmtParseRange(field.scripts);
        ShowMode(rule.mode);
        SetHostText(IDC_MINIMUM, rule.hasMinimum ? rule.minimum : "");
        SetHostText(IDC_MAXIMUM, rule.hasMaximum ? rule.maximum : "");
        // Called from the constructor, the virtual calls still reach this class's overrides,
        // because the class is final and its bases are complete by now.
        Enable();
        // Taken after Enable, which may have turned a ready-made rule into None for a category
        // that is not numeric. Taken earlier, it would make ChangesScripts report a difference
        // that the user never made.
        loaded_ = Read();
    }

    void Enable() override {
        // OfferToNumbers runs first, as an argument, and may reset the mode; RulePage::Enable must
        // come after it to see the result.
        EnableItems({IDC_MINIMUM, IDC_MAXIMUM}, OfferToNumbers({IDC_MINIMUM_LABEL, IDC_MAXIMUM_LABEL}));
        RulePage::Enable();
    }

    bool ChangesScripts() const override { return scriptChanged() || Read() != loaded_; }

    Refusal Save() override {
        // Without rebuildScripts the stored script is left as it is. The default value is checked
        // only after the build, so that it is tested against the new range. A range that cannot be
        // stored points to the minimum, whichever bound is at fault.
        if (field_.rebuildScripts && FmtBuildRange(Read(), field_.scripts) != BuildResult::Stored) return IDC_MINIMUM;
        return mode() == ReadyMade ? FieldPropsCheckDefault(field_, key::V) : Refusal{};
    }

private:
    /// Only the author's own script clears the bounds, so that they outlast a click on "not validated".
    void ClearRule(ScriptMode chosen) override {
        if (chosen != Custom) return;
        Item(IDC_MINIMUM).SetText("");
        Item(IDC_MAXIMUM).SetText("");
    }

    // A bound counts as present when something is left after trimming: " 5 " and an empty maximum
    // give a rule with the minimum "5" and no maximum. Trimming also keeps added blanks from
    // counting as a change.
    RangeRule Read() const {
        const std::string minimum = StrTrim(HostTextOf(IDC_MINIMUM)), maximum = StrTrim(HostTextOf(IDC_MAXIMUM));
        return {mode(), !minimum.empty(), !maximum.empty(), minimum, maximum};
    }

    RangeRule loaded_;
};

/// A page whose ready-made rule does something, chosen in a combo box, with a list of fields.
class FieldsRulePage : public RulePage {
public:
    void OnCommand(const ui::msg::Command& command) override {
        RulePage::OnCommand(command);
        if (IsClick(command, ids_.pick)) PickFieldsInto(Item(ids_.names), field_.scripts.doc, ids_.pickDescription);
    }

protected:
    struct FieldsIds {
        Ids rule;
        int32_t choice, names, pick;
        StringId pickDescription;
    };

    FieldsRulePage(ui::Window dialog, EditedField& field, PageIndex index, const FieldsIds& ids, TextStr& script)
        : RulePage(dialog, field, index, ids.rule, script), ids_(ids) {}

    /// Lists the `choices` in that order.
    void Load(const FieldsRule& rule, std::span<const NamedChoice> choices, std::initializer_list<int32_t> order) {
        const ui::List combo = List(ids_.choice);
        combo.Clear();
        // Each entry carries its index in `choices`, so the listed order is free to differ from
        // the stored value. With the order {0, 2, 1, 3, 4}, choice 1 is found in the third row,
        // and picking the second row reads back as 2.
        for (const int32_t row : order) combo.Add({StringLoadUtf8(choices[row].label), row});
        // The rule's choice has to be among those in `order`, since Read takes its value from the
        // selected row.
        combo.Select(combo.FindData(rule.choice));
        Item(ids_.names).SetText(rule.names);
        ShowMode(rule.mode);
    }

    FieldsRule Read() const {
        const ui::List combo = List(ids_.choice);
        return {mode(), static_cast<int32_t>(combo.at(combo.selected()).data), Item(ids_.names).text()};
    }

    // Empties the names whatever mode is chosen, and leaves the selected choice alone.
    void ClearRule(ScriptMode) override { Item(ids_.names).SetText(""); }

    const FieldsIds ids_;
};

class CalculatePage final : public FieldsRulePage {
public:
    CalculatePage(ui::Window dialog, EditedField& field)
        : FieldsRulePage(dialog, field, PageIndex::Calculate, kIds, field.scripts.calculate) {
        // The average is listed before the product.
        Load(FmtParseCalculate(field.scripts), kCalcOperations, {0, 2, 1, 3, 4});
        Enable();
        // As on the Validate page, this follows Enable, which may have reset the mode.
        loaded_ = Read();
    }

    void Enable() override {
        EnableItems({kIds.choice, kIds.names, kIds.pick}, OfferToNumbers({IDC_OF_FOLLOWING_FIELDS}));
        RulePage::Enable();
    }

    bool ChangesScripts() const override { return scriptChanged() || Read() != loaded_; }

    Refusal Save() override {
        if (field_.rebuildScripts && FmtBuildCalculate(Read(), field_.scripts) != BuildResult::Stored)
            return kIds.names;
        return {};
    }

private:
    static constexpr FieldsIds kIds{
        .rule = {.radios = {IDC_NOT_CALCULATED, IDC_VALUE_IS_THE, IDC_CUSTOM_CALCULATION_SCRIPT},
                 .box = {.view = IDC_CALCULATION_SCRIPT, .edit = IDC_EDIT_CALCULATION_SCRIPT}},
        .choice = IDC_CALCULATION,
        .names = IDC_CALCULATED_FIELDS,
        .pick = IDC_PICK_CALCULATED_FIELDS,
        .pickDescription = IDS_SELECT_FIELD_DOCUMENT_USED};

    FieldsRule loaded_;
};

// Keeps its rule in the format script. The rule does not depend on a numeric category, so Enable
// goes by the mode alone.
class SignedPage final : public FieldsRulePage {
public:
    SignedPage(ui::Window dialog, EditedField& field)
        : FieldsRulePage(dialog, field, PageIndex::Signed, kIds, field.scripts.format) {
        Load(FmtParseSignature(field.scripts), kSignatureChoices, {0, 1, 2});
        Enable();
    }

    void Enable() override {
        Item(kIds.choice).Enable(mode() == ReadyMade);
        // Choice 0 needs no names, so the list is closed for it, while the combo box stays open
        // for picking another choice.
        EnableItems({kIds.names, kIds.pick}, mode() == ReadyMade && !LocksAll());
        RulePage::Enable();
    }

    void OnCommand(const ui::msg::Command& command) override {
        FieldsRulePage::OnCommand(command);
        if (!IsChoice(command, kIds.choice)) return;
        // The script for all fields holds one empty name, which is no start for a list.
        if (LocksAll() || Item(kIds.names).text() == "\"\"") ClearRule(ReadyMade);
        Enable();
    }

    Refusal Save() override {
        // Built at every save, whatever rebuildScripts says; this page does not override
        // ChangesScripts.
        return FmtBuildSignature(Read(), field_.scripts) == BuildResult::Stored ? Refusal{} : RadioOf(ReadyMade);
    }

private:
    static constexpr FieldsIds kIds{.rule = {.radios = {IDC_NOTHING_ON_SIGNING, IDC_LOCK, IDC_SCRIPT_ON_SIGNING},
                                             .box = {.view = IDC_SIGNED_SCRIPT, .edit = IDC_EDIT_SIGNED_SCRIPT}},
                                    .choice = IDC_LOCK_MODE,
                                    .names = IDC_LOCKED_FIELDS,
                                    .pick = IDC_PICK_LOCKED_FIELDS,
                                    .pickDescription = IDS_SELECT_FIELD_DOCUMENT_LOCK};

    bool LocksAll() const { return Read().choice == 0; }
};

/// A list box runs its keystroke script when the selection changes, and has no other.
class SelectionChangePage final : public RulePage {
public:
    SelectionChangePage(ui::Window dialog, EditedField& field)
        : RulePage(dialog, field, PageIndex::SelectionChange,
                   {.radios = {IDC_NOTHING_ON_SELECTION_CHANGE, kNoRadio, IDC_SCRIPT_ON_SELECTION_CHANGE},
                    .box = {.view = IDC_SELECTION_CHANGE_SCRIPT, .edit = IDC_EDIT_SELECTION_CHANGE_SCRIPT}},
                   field.scripts.keystroke) {
        // With no ready-made rule to recognise, any stored script counts as the author's own.
        ShowMode(field.scripts.keystroke.empty() ? None : Custom);
        Enable();
    }

    Refusal Save() override {
        // The keystroke script is already in the record, put there by the script box. The other
        // three are emptied because a list box does not run them.
        field_.scripts.format = field_.scripts.validate = field_.scripts.calculate = {};
        return {};
    }
};

}  // namespace

std::unique_ptr<PropertyPage> ValidatePageNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<ValidatePage>(dialog, field);
}

std::unique_ptr<PropertyPage> CalculatePageNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<CalculatePage>(dialog, field);
}

std::unique_ptr<PropertyPage> SignedPageNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<SignedPage>(dialog, field);
}

std::unique_ptr<PropertyPage> SelectionChangePageNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<SelectionChangePage>(dialog, field);
}

}  // namespace folivo::forms
