#include "plugin/authoring/controls/number_filter.h"
#include "plugin/authoring/properties/property_page.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"

namespace folivo::forms {
namespace {

using control::kTextDefault;
constexpr int32_t kAlignment = 364, kMultiline = 337, kLimited = 340, kLimit = 339, kPassword = 341;

/// In the order of Quadding.
constexpr StringId kAlignments[] = {IDS_LEFT, IDS_CENTER, IDS_RIGHT};

class TextOptions final : public PropertyPage {
public:
    TextOptions(ui::Window dialog, EditedField& field) : PropertyPage(dialog, field, PageIndex::TextOptions) {
        SetFieldText(kTextDefault, {props_.defaultValue.value_or(""), Encoding::PdfText});
        Check(kMultiline).SetChecked(props_.multiline);
        Check(kLimited).SetChecked(props_.maxLen > 0);
        Item(kLimit).SetText(props_.maxLen > 0 ? std::to_string(props_.maxLen) : "");
        EditFilterSubclass(Item(kLimit),
                           {.key = [](ui::Window, FilteredKey& key) { return EditFilterNumberChar(key); },
                            .paste = [](ui::Window, std::string_view text) { return EditFilterDigits(text); }});
        Check(kPassword).SetChecked(props_.password);
        Fill(kAlignment, kAlignments, static_cast<int32_t>(props_.alignment));
        Enable();
    }

    void Enable() override {
        Item(kLimit).Enable(Check(kLimited).checked());
        Allow(kMultiline, field_.category == key::General && !Check(kPassword).checked());
        Allow(kPassword, !Check(kMultiline).checked());
        Item(kAlignment).Enable(!Check(kPassword).checked());
        if (Check(kPassword).checked()) List(kAlignment).Select(static_cast<int32_t>(Quadding::Left));
    }

    void OnCommand(const ui::msg::Command& command) override {
        if (IsClick(command, kMultiline) || IsClick(command, kLimited) || IsClick(command, kPassword)) Enable();
    }

    Refusal Save() override {
        if (IsEdited(kTextDefault, {props_.defaultValue.value_or(""), Encoding::PdfText}))
            props_.defaultValue = FieldTextOf(kTextDefault).bytes();
        props_.multiline = Check(kMultiline).checked();
        props_.maxLen = Check(kLimited).checked() ? StrToInt(Item(kLimit).text()) : 0;
        props_.password = Check(kPassword).checked();
        props_.alignment = static_cast<Quadding>(std::max(List(kAlignment).selected(), 0));
        return {};
    }

private:
    void Allow(int32_t box, bool allowed) {
        Item(box).Enable(allowed);
        if (!allowed) Check(box).SetChecked(false);
    }

    TextFieldProps& props_ = std::get<TextFieldProps>(field_.record.typePart);
};

}  // namespace

std::unique_ptr<PropertyPage> TextOptionsNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<TextOptions>(dialog, field);
}

}  // namespace folivo::forms
