/*
 * Runs the edit of a text field, from the widget's stored value to the new one. Params reads the
 * field's settings and must run before the other steps: whether several lines are allowed decides
 * how text is loaded, what Return does and how line ends are stored, and the length limit decides
 * what Filter lets through. The text read back after loading is kept, so that Store can tell an
 * untouched field and leave its value alone.
 */
#include <algorithm>

#include "plugin/core/base/resources.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/fields/editor/field_edit.h"
#include "plugin/fields/editor/field_editing.h"

namespace folivo::forms {
namespace {

ui::Alignment AlignmentOf(Quadding quadding) {
    if (quadding == Quadding::Centred) return ui::Alignment::Center;
    return quadding == Quadding::Right ? ui::Alignment::Right : ui::Alignment::Left;
}

/// Characters are code points; a line break counts as one.
int64_t CharacterCount(std::string_view utf8) {
    // Counting the bytes that begin a character gives the code points: "é" followed by CR LF is
    // four bytes but counts as two.
    return std::ranges::count_if(StrReplace(utf8, "\r\n", "\r"), [](char byte) { return !Utf8IsContinuation(byte); });
}

/// The first `count` characters.
std::string FirstCharacters(std::string_view utf8, int64_t count) {
    size_t end = 0;
    for (; end < utf8.size(); ++end) {
        // The count falls only at a byte that begins a character, so none is split. With "né!" and
        // a count of 2 the loop stops at byte 3 and keeps "né".
        if (!Utf8IsContinuation(utf8[end]) && count-- == 0) break;
    }
    return std::string{utf8.substr(0, end)};
}

/// Cuts the change down to the room that `limit` leaves, and answers whether it may go on.
bool FitToLength(TextEditChange& change, std::string_view text, int64_t limit) {
    // The range is in bytes. It is clamped and put in order because substr raises on a start
    // beyond the end.
    const auto [start, end] = std::minmax({std::clamp<int64_t>(change.range.start, 0, std::ssize(text)),
                                           std::clamp<int64_t>(change.range.end, 0, std::ssize(text))});
    const int64_t length = CharacterCount(text);
    const int64_t replaced = CharacterCount(text.substr(start, end - start));
    const int64_t added = CharacterCount(change.text);
    // A limit of zero or less means none. A change that adds no more than it replaces passes, even
    // where the text is already over the limit.
    if (limit <= 0 || added <= replaced) return true;
    // A Japanese host takes a change whole or not at all.
    if (AppLanguageIsJapanese()) return length + added <= limit;
    if (length - replaced + added <= limit) return true;
    if (length >= limit) return false;
    // With a limit of 10, eight characters in the field and five typed over one of them, 10 - 8 +
    // 1 keeps three of the five, which fills the field exactly.
    change.text = FirstCharacters(change.text, limit - length + replaced);
    return true;
}

class TextFieldEdit : public FieldEdit {
public:
    using FieldEdit::FieldEdit;

private:
    WidgetRecord Record() const override { return FieldTypeGetProps(FieldTypeFind(key::Text), widget_); }

    TextEditCreateParams Params(const WidgetRecord& record) override {
        const auto& props = std::get<TextFieldProps>(record.typePart);
        multiLine_ = props.multiline;
        maxLength_ = props.maxLen;
        return {.editable = !record.fieldFlags.has(FieldFlag::ReadOnly),
                .multiLine = props.multiline,
                .password = props.password,
                .alignment = AlignmentOf(props.alignment)};
    }

    void Opened(TextEdit& editor, const WidgetRecord& record) override {
        std::string text = PdfTextToUtf8(record.value.value_or(""));
        // The editor ends each line with CR LF, and a single line has none.
        if (!multiLine_) std::erase(text, '\n');
        editor.procs->SetText(text);
        // Read back rather than copied from `text`, so that Store compares two texts in the
        // editor's own form.
        textAtFirst_ = editor.procs->GetText();
    }

    bool Key(KeyCode key, Modifiers modifiers) override {
        return !(key == kKeyReturn && multiLine_) && Navigate(key, modifiers);
    }

    bool Filter(TextEdit& editor, TextEditChange& change) override {
        // FitToLength may have shortened the change by now, so the base class filters only what
        // fits.
        if (FitToLength(change, editor.procs->GetText(), maxLength_)) return FieldEdit::Filter(editor, change);
        ViewBeep(0);
        return false;
    }

    bool Store(const TextEdit& editor) override {
        const std::string text = editor.procs->GetText();
        // The editor's copy lacks the value's line feeds, and the bytes of its encoding.
        if (text == textAtFirst_) {
            CommitKeySet(0);
            return true;
        }
        const TextStr value = TextStrFromUtf8(multiLine_ ? StrReplace(text, "\r\n", "\r") : text);
        return FieldSetValueFromText(widget_, ObjType::String, value.bytes());
    }

    bool multiLine_ = false;
    int32_t maxLength_ = 0;
    std::string textAtFirst_;
};

}  // namespace

void TextFieldBeginEdit(ModelAnnot widget, PageView view) { std::make_shared<TextFieldEdit>(widget, view)->Begin(); }

bool TextFieldIsEditing(ModelAnnot widget, PageView view) {
    // The cast gives null both when there is no edit and when the edit is of another kind.
    return dynamic_cast<TextFieldEdit*>(FieldEdit::Of(widget, view).get()) != nullptr;
}

void TextFieldDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers, int32_t) {
    if (const auto edit = FieldEdit::Of(widget, view)) edit->Click(at);
}

}  // namespace folivo::forms
