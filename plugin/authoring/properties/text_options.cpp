/*
 * Loads the options of a text field into controls, keeps those controls consistent while the user
 * clicks, and writes them back on Save. Enable holds the rules between the options and runs after
 * loading and after each click on a box that affects them. Until Save the record is untouched, so
 * what Enable unchecks changes only the dialog.
 */
#include "plugin/authoring/controls/number_filter.h"
#include "plugin/authoring/properties/property_page.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_properties;

/// In the order of Quadding.
constexpr StringId kAlignments[] = {IDS_LEFT, IDS_CENTER, IDS_RIGHT};

class TextOptions final : public PropertyPage {
public:
    TextOptions(ui::Window dialog, EditedField& field) : PropertyPage(dialog, field, PageIndex::TextOptions) {
        SetFieldText(IDC_TEXT_DEFAULT, {props_.defaultValue.value_or(""), Encoding::PdfText});
        Check(IDC_MULTI_LINE).SetChecked(props_.multiline);
        // A maxLen of 0 stands for no limit: it leaves the box unchecked and the number empty,
        // while 12 shows a checked box and "12".
        Check(IDC_LIMIT_OF).SetChecked(props_.maxLen > 0);
        Item(IDC_LIMIT).SetText(props_.maxLen > 0 ? std::to_string(props_.maxLen) : "");
        EditFilterSubclass(Item(IDC_LIMIT),
                           {.key = [](ui::Window, FilteredKey& key) { return EditFilterNumberChar(key); },
                            .paste = [](ui::Window, std::string_view text) { return EditFilterDigits(text); }});
        Check(IDC_PASSWORD).SetChecked(props_.password);
        Fill(IDC_TEXT_ALIGNMENT, kAlignments, static_cast<int32_t>(props_.alignment));
        Enable();
    }

    void Enable() override {
        Item(IDC_LIMIT).Enable(Check(IDC_LIMIT_OF).checked());
        // Multi-line and password exclude each other, and the order decides which one yields. If
        // both are checked, this line unchecks multi-line first, so the next one finds it clear
        // and leaves password allowed.
        Allow(IDC_MULTI_LINE, field_.category == key::General && !Check(IDC_PASSWORD).checked());
        Allow(IDC_PASSWORD, !Check(IDC_MULTI_LINE).checked());
        Item(IDC_TEXT_ALIGNMENT).Enable(!Check(IDC_PASSWORD).checked());
        if (Check(IDC_PASSWORD).checked()) List(IDC_TEXT_ALIGNMENT).Select(static_cast<int32_t>(Quadding::Left));
    }

    void OnCommand(const ui::msg::Command& command) override {
        if (IsClick(command, IDC_MULTI_LINE) || IsClick(command, IDC_LIMIT_OF) || IsClick(command, IDC_PASSWORD))
            Enable();
    }

    Refusal Save() override {
        // An untouched default is not written back, so a missing value stays missing instead of
        // becoming an empty string.
        if (IsEdited(IDC_TEXT_DEFAULT, {props_.defaultValue.value_or(""), Encoding::PdfText}))
            props_.defaultValue = FieldTextOf(IDC_TEXT_DEFAULT).bytes();
        props_.multiline = Check(IDC_MULTI_LINE).checked();
        props_.maxLen = Check(IDC_LIMIT_OF).checked() ? StrToInt(Item(IDC_LIMIT).text()) : 0;
        props_.password = Check(IDC_PASSWORD).checked();
        // A negative row, meaning no selection, is stored as row 0, which is left.
        props_.alignment = static_cast<Quadding>(std::max(List(IDC_TEXT_ALIGNMENT).selected(), 0));
        return {};
    }

private:
    void Allow(int32_t box, bool allowed) {
        Item(box).Enable(allowed);
        if (!allowed) Check(box).SetChecked(false);
    }

    // Bound before the constructor's body uses it. The record must hold TextFieldProps, or
    // std::get throws.
    TextFieldProps& props_ = std::get<TextFieldProps>(field_.record.typePart);
};

}  // namespace

std::unique_ptr<PropertyPage> TextOptionsNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<TextOptions>(dialog, field);
}

}  // namespace folivo::forms
