// The pages of the Field Properties dialog, as its frame sees them.
#pragma once

#include <memory>

#include "plugin/authoring/properties/control_group.h"
#include "plugin/core/model/field_scripts.h"
#include "plugin/core/model/widget_record.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {

/// In the order of the template.
enum class PageIndex : int32_t {
    Appearance,
    TextOptions,
    ComboBoxOptions,
    ListBoxOptions,
    ButtonOptions,
    RadioButtonOptions,
    CheckBoxOptions,
    Actions,
    Format,
    Validate,
    Calculate,
    SelectionChange,
    Signed,
};

/// The most characters that are read of a name, an item or an export value.
inline constexpr size_t kLongestName = 257;

/// What the pages share.
struct EditedField {
    ViewDoc window;
    /// When several widgets are edited together, the first of them.
    ModelAnnot widget;
    bool several;
    WidgetRecord& record;
    ScriptsRecord& scripts;

    /// The category that the Format page shows now.
    Atom category = key::General;
    /// Whether OK builds the scripts anew. The pages cannot show every script faithfully, so those that the author
    /// has left alone stay as they are stored.
    bool rebuildScripts = false;

    bool IsNumeric() const { return category == key::Number || category == key::Percent; }
};

/// The control that the user must correct; nothing when all is well.
using Refusal = std::optional<int32_t>;

/// A page loads its controls when it is made, and lasts until the field's type changes.
class PropertyPage : public ControlGroup {
public:
    PropertyPage(ui::Window dialog, EditedField& field, PageIndex index)
        : ControlGroup(dialog), field_(field), index_(index) {}

    PageIndex index() const { return index_; }

    /// Enables the controls that apply. Called whenever the page comes to the front.
    virtual void Enable() {}
    /// Every page hears every command.
    virtual void OnCommand(const ui::msg::Command&) {}
    virtual void OnPaint(const ui::msg::Paint&) {}
    /// Whether the controls that scripts are built from differ from how they were loaded.
    virtual bool ChangesScripts() const { return false; }
    /// Stores the controls into the record or the scripts. A refusal has been explained to the user.
    virtual Refusal Save() { return {}; }

protected:
    EditedField& field_;

private:
    PageIndex index_;
};

using PageMaker = std::unique_ptr<PropertyPage>(ui::Window dialog, EditedField& field);
PageMaker AppearancePageNew;
PageMaker TextOptionsNew, ComboBoxOptionsNew, ListBoxOptionsNew, ButtonOptionsNew, RadioButtonOptionsNew,
    CheckBoxOptionsNew;
PageMaker FormatPageNew, ValidatePageNew, CalculatePageNew, SelectionChangePageNew, SignedPageNew;

/// Runs the keystroke script (K) or the validate script (V) on the record's default value.
Refusal FieldPropsCheckDefault(const EditedField& field, Atom trigger);

}  // namespace folivo::forms
