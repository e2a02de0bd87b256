/*
 * Tests a field's default value by running its keystroke or validate script on it, and answers
 * with the control to correct when the script turns the value down.
 */
#include "plugin/authoring/properties/property_page.h"
#include "plugin/script/events/run_script.h"

namespace folivo::forms {
namespace {

TextStr DefaultValueOf(const WidgetRecord& record) {
    if (const auto* text = std::get_if<TextFieldProps>(&record.typePart))
        return {text->defaultValue.value_or(""), Encoding::PdfText};
    const auto* choice = std::get_if<ChoiceProps>(&record.typePart);
    // A negative index, or one past the last option, gives an empty value.
    if (!choice || choice->defaultIndex < 0 || choice->defaultIndex >= std::ssize(choice->options)) return {};
    const Option& option = choice->options[choice->defaultIndex];
    return {option.exportValue.empty() ? option.item : option.exportValue, Encoding::PdfText};
}

}  // namespace

Refusal FieldPropsCheckDefault(const EditedField& field, Atom trigger) {
    const TextStr& script = trigger == key::K ? field.scripts.keystroke : field.scripts.validate;
    TextStr value = DefaultValueOf(field.record);
    // For key::K the whole value is passed as a commit without a selection, not as a single typed
    // key.
    EventRecord event{
        .trigger = trigger, .value = &value, .selStart = -1, .selEnd = -1, .willCommit = trigger == key::K};
    if (!script.empty()) JSRunEventScript(field.scripts.doc, script, event);
    if (event.rc) return {};
    using namespace dialogs::field_properties;
    return field.record.kind == key::Text ? IDC_TEXT_DEFAULT : IDC_COMBO_DELETE;
}

}  // namespace folivo::forms
