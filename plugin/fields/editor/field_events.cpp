#include "plugin/fields/editor/field_events.h"

#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/speech/cues/cues.h"

namespace folivo::forms {
namespace {

/// Null once a script has removed the widget or closed the window.
FieldNode FieldOf(ViewDoc window, ModelAnnot widget) {
    return ViewDocIsValid(window) ? FieldNodeFromAnnot(widget) : FieldNode{};
}

bool FireKeystroke(ViewDoc window, FieldNode field, TextStr value, TextEditChange& change) {
    TextStr text{change.text, Encoding::Host};
    FieldEventData data{.doc = ViewDocGetModelDoc(window),
                        .field = field,
                        .value = &value,
                        .change = &text,
                        .selStart = change.range.start,
                        .selEnd = change.range.end};
    BroadcastFire(Broadcast::Keystroke, data);
    if (data.refusal) return false;
    change = {{data.selStart, data.selEnd}, TextStrToHost(text)};
    return true;
}

}  // namespace

bool EditKeystrokeEvent(ViewDoc window, ModelAnnot widget, const TextEdit& editor, TextEditChange& change) {
    const FieldNode field = FieldOf(window, widget);
    return field && FireKeystroke(window, field, {editor.procs->GetText(), Encoding::Host}, change);
}

bool ChoiceSelChangeEvent(ViewDoc window, ModelAnnot widget, std::string_view text) {
    SpeechCueText(text);
    const FieldNode field = FieldOf(window, widget);
    TextEditChange change{.text = std::string{text}};
    return field && FireKeystroke(window, field, TextStrFromObj(FieldGetValue(field)), change);
}

void EditFocusEvent(ViewDoc window, ModelAnnot widget, bool focused) {
    const FieldNode field = FieldOf(window, widget);
    if (!field) return;
    if (focused) SpeechDescribeField(field, widget);
    TextStr value = TextStrFromObj(FieldGetValue(field));
    FieldEventData data{.doc = ViewDocGetModelDoc(window), .field = field, .value = &value};
    BroadcastFire(focused ? Broadcast::Focus : Broadcast::Blur, data);
}

}  // namespace folivo::forms
