/*
 * Passes what happens in an editor or a list to the broadcast listeners and brings their answer
 * back. A change is offered by looking up the field, converting its byte range into script units,
 * firing the Keystroke broadcast, and converting the perhaps rewritten range and text back to
 * UTF-8. A missing field counts as a refusal there, while the focus event simply ends without one.
 */
#include "plugin/fields/editor/field_events.h"

#include <algorithm>

#include "platform/text/code_page.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/strings.h"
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

// The editor counts in bytes of UTF-8. Scripts count as the desktop did: in UTF-16 code units, or in the bytes of
// Shift-JIS on a Japanese host. An offset outside the text stays as far outside.

/// The UTF-8 character that begins at `at`, and what it counts for with scripts.
std::pair<size_t, int32_t> CharacterAt(std::string_view utf8, size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    size_t size = 1;
    while (at + size < utf8.size() && Utf8IsContinuation(utf8[at + size])) ++size;
    // The UTF-16 form serves both ways of counting. A kana such as U+3042 is three bytes and gives
    // {3, 1}, or {3, 2} on a Japanese host; a character beyond U+FFFF gives {4, 2}.
    const std::u16string units = platform::FromUtf8(utf8.substr(at, size));
    if (!AppLanguageIsJapanese()) return {size, static_cast<int32_t>(units.size())};
    // Half-width katakana take three bytes in UTF-8 but a single one in Shift-JIS, so the lead
    // byte alone can't decide.
    const bool narrow = lead < 0x80 || (units.size() == 1 && units[0] >= u'\uFF61' && units[0] <= u'\uFF9F');
    return {size, narrow ? 1 : 2};
}

int32_t ScriptOffset(std::string_view utf8, int32_t offset) {
    if (offset <= 0) return offset;
    size_t at = 0;
    int32_t counted = 0;
    while (at < utf8.size() && std::cmp_less(at, offset)) {
        const auto [size, width] = CharacterAt(utf8, at);
        at += size;
        counted += width;
    }
    // The remainder keeps the distance past the end. In "a" followed by U+00E9, which is three
    // bytes, offset 3 becomes 2 and offset 5 becomes 2 + (5 - 3) = 4.
    return counted + (offset - static_cast<int32_t>(at));
}

int32_t EditorOffset(std::string_view utf8, int32_t offset) {
    if (offset <= 0) return offset;
    size_t at = 0;
    int32_t counted = 0;
    while (at < utf8.size() && counted < offset) {
        const auto [size, width] = CharacterAt(utf8, at);
        at += size;
        counted += width;
    }
    return static_cast<int32_t>(at) + (offset - counted);
}

bool FireKeystroke(ViewDoc window, FieldNode field, std::string_view shown, TextStr value, TextEditChange& change) {
    TextStr text = TextStrFromUtf8(change.text);
    FieldEventData data{.doc = ViewDocGetModelDoc(window),
                        .field = field,
                        .value = &value,
                        .change = &text,
                        .selStart = ScriptOffset(shown, change.range.start),
                        .selEnd = ScriptOffset(shown, change.range.end)};
    BroadcastFire(Broadcast::Keystroke, data);
    // A refusal leaves the caller's change as it was.
    if (data.refusal) return false;
    // Both offsets are measured against the text before the change, because that is the text the
    // range points into.
    change = {{EditorOffset(shown, data.selStart), EditorOffset(shown, data.selEnd)}, TextStrToUtf8(text)};
    return true;
}

}  // namespace

bool EditKeystrokeEvent(ViewDoc window, ModelAnnot widget, const TextEdit& editor, TextEditChange& change) {
    const FieldNode field = FieldOf(window, widget);
    const std::string shown = editor.procs->GetText();
    return field && FireKeystroke(window, field, shown, TextStrFromUtf8(shown), change);
}

bool ChoiceSelChangeEvent(ViewDoc window, ModelAnnot widget, std::string_view text) {
    SpeechCueText(HostFromUtf8(text));
    const FieldNode field = FieldOf(window, widget);
    TextEditChange change{.text = std::string{text}};
    // The empty range at 0 stays 0 in either count, so no shown text is needed. The listeners get
    // the field's stored value, and the caller learns only whether they refused.
    return field && FireKeystroke(window, field, {}, TextStrFromObj(FieldGetValue(field)), change);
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
