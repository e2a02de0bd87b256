// The mark and the export value of a check box or radio button.
#include "plugin/authoring/properties/property_page.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/types/captions.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_properties;

// The page and control ids in which the two kinds of button differ, so that one class can serve
// both.
struct Layout {
    PageIndex page;
    int32_t style, exportValue, checkedByDefault;
};
constexpr Layout kRadioButton{.page = PageIndex::RadioButtonOptions,
                              .style = IDC_RADIO_STYLE,
                              .exportValue = IDC_RADIO_EXPORT_VALUE,
                              .checkedByDefault = IDC_RADIO_DEFAULT_CHECKED};
constexpr Layout kCheckBox{.page = PageIndex::CheckBoxOptions,
                           .style = IDC_CHECK_STYLE,
                           .exportValue = IDC_CHECK_EXPORT_VALUE,
                           .checkedByDefault = IDC_CHECK_DEFAULT_CHECKED};

/// In the order of kCheckStyles.
constexpr StringId kStyleLabels[] = {IDS_CHECK, IDS_CROSS, IDS_DIAMOND, IDS_CIRCLE, IDS_STAR, IDS_SQUARE};
// Shown when the button has no state name yet, and used when the box is left empty.
constexpr StringId kDefaultExportValue = IDS_YES;
constexpr StringId kMsgReservedValue = IDS_EXPORT_VALUE_RESERVED_KEYWORD;

// Serves both check boxes and radio buttons, with the ids from the layout it is given. The
// controls are read only in Save.
class CheckOptions final : public PropertyPage {
public:
    CheckOptions(ui::Window dialog, EditedField& field, const Layout& ids)
        : PropertyPage(dialog, field, ids.page), ids_(ids) {
        // A caption that is not among the styles selects the first row, and Save then stores that
        // row's caption in its place.
        const int32_t style =
            FindRow(kCheckStyles, [&](const CheckStyle& row) { return row.caption == props_.caption; });
        Fill(ids_.style, kStyleLabels, std::max(style, 0));
        Item(ids_.exportValue).SetText(StateText());
        Check(ids_.checkedByDefault).SetChecked(props_.defaultChecked);
    }

    // The style and the default are stored before the export value is checked, so they reach the
    // record even if that is refused. A refusal carries the id of the control at fault.
    Refusal Save() override {
        props_.caption = kCheckStyles[std::max(List(ids_.style).selected(), 0)].caption;
        props_.defaultChecked = Check(ids_.checkedByDefault).checked();
        // A name may hold bytes that the host encoding cannot give back.
        if (props_.onState && Item(ids_.exportValue).text() == StateText()) return {};

        // Cut to the longest name before conversion.
        std::string typed = HostTextOf(ids_.exportValue, kLongestName);
        if (typed.empty()) typed = StringLoad(kDefaultExportValue);
        // The typed text goes from the host encoding to that of names, so StateText must decode it
        // with the same one.
        const Atom state = CoreAtomFromString(TextStrConvert({typed, Encoding::Host}, NameValueEncoding()).bytes());
        // Off is the PDF name of the unchecked state, so a button using it for its checked state
        // could not tell the two apart.
        if (state == key::Off) {
            MsgBoxId(ui::Icon::Stop, ui::Buttons::Ok, kMsgReservedValue, {typed});
            return ids_.exportValue;
        }
        props_.onState = state;
        return {};
    }

private:
    // Gives exactly what the constructor put in the box, which lets Save recognise a value that
    // was not touched.
    std::string StateText() const {
        if (!props_.onState) return StringLoadUtf8(kDefaultExportValue);
        return TextStrToUtf8({CoreAtomToString(props_.onState), NameValueEncoding()});
    }

    // Refers to one of the constants above, which outlive any page.
    const Layout& ids_;
    CheckProps& props_ = std::get<CheckProps>(field_.record.typePart);
};

}  // namespace

std::unique_ptr<PropertyPage> RadioButtonOptionsNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<CheckOptions>(dialog, field, kRadioButton);
}

std::unique_ptr<PropertyPage> CheckBoxOptionsNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<CheckOptions>(dialog, field, kCheckBox);
}

}  // namespace folivo::forms
