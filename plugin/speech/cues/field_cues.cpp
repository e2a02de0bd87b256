// What is said of a field that gains the focus.
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/options.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/speech/cues/cues.h"
#include "plugin/speech/cues/voice.h"

namespace folivo::forms {
namespace {

// Counted in bytes of the host encoding, as it cuts a std::string.
constexpr size_t kLongestChoice = 129;

std::string HostTextOf(ObjHandle object) { return TextStrToHost(TextStrFromObj(object)); }

// Prefers the user name. A button without one is called by its caption, and whatever is still
// nameless by its field name.
std::string SpokenName(FieldNode field, ModelAnnot widget) {
    std::string name = TextStrToHost(FieldGetUserName(field));
    if (name.empty() && FieldGetKind(widget) == key::Button) name = PdfTextToHost(WidgetGetMkText(widget, key::CA));
    return name.empty() ? PdfTextToHost(FieldNodeGetName(field)) : name;
}

std::string ShownChoice(ModelAnnot widget, ObjHandle value) {
    const OptList options = FieldGetOptions(widget);
    // Index 0 is a real choice, so -1 stands for a value that matches no option, which is spoken
    // as "empty".
    const int32_t index = OptListFind(options, ObjValueToText(value), -1);
    return index >= 0 ? PdfTextToHost(options[index].item).substr(0, kLongestChoice) : "empty";
}

// Picks the message by the field's kind. The arguments differ from message to message, so their
// order here must agree with the wording under each key.
std::string Description(FieldNode field, ModelAnnot widget) {
    const Atom kind = FieldGetKind(widget);
    const FieldFlags flags = FieldNodeGetFieldFlags(field);
    const ObjHandle valueObject = FieldGetValue(field);
    const std::string name = SpokenName(field, widget);
    const std::string value = HostTextOf(valueObject);

    if (kind == key::Button) return SpeechMessage("IDS_SPEECH_BUTTON", {name});
    if (kind == key::CheckBox || kind == key::RadioButton) {
        const std::string_view onState = CoreAtomToString(WidgetGetOnState(widget));
        // The widget is on when the field's value names its on state. With the on state "Yes", the
        // value "Yes" is on and "Off" is not.
        const bool on = onState == ObjValueToText(valueObject);
        if (kind == key::CheckBox) {
            return on ? SpeechMessage("IDS_SPEECH_CHECKBOX_ON", {name, value})
                      : SpeechMessage("IDS_SPEECH_CHECKBOX_OFF", {name});
        }
        // Radio buttons share one field value. If it is "2" and this widget's on state is "3", the
        // message gets both: the choice in force and the one this button would make.
        return on ? SpeechMessage("IDS_SPEECH_RADIOBUTTON_SAME", {name, value})
                  : SpeechMessage("IDS_SPEECH_RADIOBUTTON_DIFFERENT", {name, value, PdfTextToHost(onState)});
    }
    if (kind == key::ListBox) return SpeechMessage("IDS_SPEECH_LISTBOX", {name, ShownChoice(widget, valueObject)});
    if (kind == key::ComboBox) {
        return SpeechMessage(flags.has(FieldFlag::Edit) ? "IDS_SPEECH_COMBOBOX_EDITABLE" : "IDS_SPEECH_COMBOBOX",
                             {name, ShownChoice(widget, valueObject)});
    }
    if (kind == key::Sig) {
        if (value.empty()) return SpeechMessage("IDS_SPEECH_SIGNATURE_UNSIGNED", {name});
        return SpeechMessage("IDS_SPEECH_SIGNATURE_SIGNED", {name, HostTextOf(ObjDictFind(valueObject, key::Name))});
    }
    // Past this line the kind is known to be Text.
    if (kind != key::Text) return SpeechMessage("IDS_SPEECH_UNKNOWN", {CoreAtomToString(kind), name, value});
    if (value.empty()) return SpeechMessage("IDS_SPEECH_TEXT_EMPTY", {name, value});
    // A password's characters are replaced by an empty argument. The message key stays the one for
    // a filled field, so the user can still tell it from an empty one.
    return SpeechMessage("IDS_SPEECH_TEXT", {name, flags.has(FieldFlag::Password) ? "" : value});
}

}  // namespace

void SpeechDescribeField(FieldNode field, ModelAnnot widget) {
    // Building the description reads document objects, which may raise, so it runs inside
    // BestEffort together with the speaking. With the preference off, nothing is read at all.
    if (SpeechCuesEnabled()) BestEffort([&] { Speak(Description(field, widget)); });
}

}  // namespace folivo::forms
