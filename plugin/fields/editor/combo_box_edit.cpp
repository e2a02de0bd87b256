/*
 * Edits a combo box in place, with a text editor and a drop-down list side by side.
 * ComboBoxBeginEdit starts a ComboBoxEdit, whose overrides fill the editor, create the list, pass
 * keys on, and store the result. The list is reached through the window, and it is created after
 * the editor has its text. Clicks find the running edit again by widget and view.
 */
#include <algorithm>

#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/field_value.h"
#include "plugin/fields/editor/combo_button.h"
#include "plugin/fields/editor/drop_down.h"
#include "plugin/fields/editor/field_edit.h"
#include "plugin/fields/editor/field_editing.h"

namespace folivo::forms {
namespace {

/// The display text of the value in UTF-8; for a field without one, of the default option.
std::string ShownText(ModelAnnot widget, const WidgetRecord& record) {
    const OptList& options = std::get<ChoiceProps>(record.typePart).options;
    // The exact match comes first. The comparison in UTF-8 further down also finds an option whose
    // export value has the same characters in another encoding.
    const int32_t exact = record.value ? ChoiceFindValueIndex(FieldNodeFromAnnot(widget)) : -1;
    if (exact >= 0) return PdfTextToUtf8(options[exact].item);

    const int32_t defaultIndex = std::get<ChoiceProps>(record.typePart).defaultIndex;
    const bool hasDefault = defaultIndex >= 0 && defaultIndex < std::ssize(options);
    const std::string value = PdfTextToUtf8(record.value.value_or(hasDefault ? options[defaultIndex].exportValue : ""));
    // A value stored as empty is shown as empty, even if an option with an empty export value has
    // a display text.
    if (record.value && value.empty()) return value;
    const auto option =
        std::ranges::find(options, value, [](const Option& each) { return PdfTextToUtf8(each.exportValue); });
    // With an export value "1" and the item "One" the value "1" shows "One"; a value that is no
    // option shows as itself.
    return option != options.end() ? PdfTextToUtf8(option->item) : value;
}

class ComboBoxEdit : public FieldEdit {
public:
    using FieldEdit::FieldEdit;

private:
    WidgetRecord Record() const override { return FieldTypeGetProps(FieldTypeFind(key::ComboBox), widget_); }

    TextEditCreateParams Params(const WidgetRecord& record) override {
        return {.editable = std::get<ChoiceProps>(record.typePart).edit, .arrowsToClient = true};
    }

    void Opened(TextEdit& editor, const WidgetRecord& record) override {
        editor.procs->SetText(ShownText(widget_, record));
        // Read back from the editor instead of kept from ShownText, so that a change the editor
        // makes in taking the text does not pass for an edit in Store.
        textAtFirst_ = editor.procs->GetText();
        ComboListCreate(widget_, view_, record, editor);
    }

    DevRect Place(const DevRect& inside) override {
        ComboListRefresh(window_);
        return ComboSplitRect(inside).text;
    }

    bool Key(KeyCode key, Modifiers modifiers) override {
        // The list keys are handled below. A line feed is reported as not handled, and other keys
        // go to Navigate.
        if (key != kKeyListUp && key != kKeyListDown) return key != kKeyLineFeed && Navigate(key, modifiers);
        stepped_ = true;
        ComboListStep(window_, key == kKeyListUp);
        return true;
    }

    void Focus(bool focused) override {
        if (!stepped_) FieldEdit::Focus(focused);
    }

    bool Store(const TextEdit& editor) override {
        const std::string text = editor.procs->GetText();
        // A text that matches an option is stored by index, even when it has not changed.
        if (const int32_t option = ComboListFindOption(window_, text); option >= 0)
            return ChoiceSetIndex(FieldNodeFromAnnot(widget_), option);
        // Unchanged text counts as stored without being written.
        return text == textAtFirst_ || FieldSetValueFromText(widget_, ObjType::String, TextStrFromUtf8(text).bytes());
    }

    void Closing() override { ComboListDestroy(window_); }

    /// It lacks the bytes of the value's encoding, so it is never stored.
    std::string textAtFirst_;
    /// Up or Down has been used, after which there are no more focus events.
    bool stepped_ = false;
};

}  // namespace

void ComboBoxBeginEdit(ModelAnnot widget, PageView view) { std::make_shared<ComboBoxEdit>(widget, view)->Begin(); }

bool ComboBoxIsEditing(ModelAnnot widget, PageView view) {
    // The cast gives null both when nothing is being edited and when the edit is of another kind.
    return dynamic_cast<ComboBoxEdit*>(FieldEdit::Of(widget, view).get()) != nullptr;
}

void ComboBoxDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers, int32_t) {
    const auto edit = FieldEdit::Of(widget, view);
    if (!edit) return;
    // The button is tested first, so a click on it does not reach the text editor.
    if (ComboHitButton(widget, view, at)) return ComboButtonTrack(widget, view);
    edit->Click(at);
}

}  // namespace folivo::forms
