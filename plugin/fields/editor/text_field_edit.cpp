#include "plugin/core/base/resources.h"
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

int64_t CharacterCount(std::string_view hostText) { return std::ssize(TextStrToUtf16({hostText, Encoding::Host})); }

/// Cuts the change down to the room that `limit` leaves, and answers whether it may go on.
bool FitToLength(TextEditChange& change, std::string_view text, int64_t limit) {
    const int64_t replaced = int64_t{change.range.end} - change.range.start;
    const int64_t growth = std::ssize(change.text) - replaced;
    if (limit <= 0 || growth <= 0) return true;
    // Bytes of a Japanese text cannot be cut at will.
    if (AppLanguageIsJapanese()) return CharacterCount(text) + CharacterCount(change.text) <= limit;
    if (std::ssize(text) + growth <= limit) return true;
    if (std::ssize(text) >= limit) return false;
    change.text.resize(limit - std::ssize(text) + replaced);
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
        std::string text = record.value.value_or("");
        // The editor ends each line with CR LF, and a single line has none.
        if (!multiLine_) std::erase(text, '\n');
        editor.procs->SetText(text);
        textAtFirst_ = editor.procs->GetText();
    }

    bool Key(KeyCode key, Modifiers modifiers) override {
        return !(key == kKeyReturn && multiLine_) && Navigate(key, modifiers);
    }

    bool Filter(TextEdit& editor, TextEditChange& change) override {
        if (FitToLength(change, editor.procs->GetText(), maxLength_)) return FieldEdit::Filter(editor, change);
        ViewBeep(0);
        return false;
    }

    void Store(const TextEdit& editor) override {
        const std::string text = editor.procs->GetText();
        // The editor's copy lacks the value's line feeds and whatever the host encoding cannot hold.
        if (text == textAtFirst_) return CommitKeySet(0);
        FieldSetValueFromText(widget_, ObjType::String, multiLine_ ? StrReplace(text, "\r\n", "\r") : text);
    }

    bool multiLine_ = false;
    int32_t maxLength_ = 0;
    std::string textAtFirst_;
};

}  // namespace

void TextFieldBeginEdit(ModelAnnot widget, PageView view) { std::make_shared<TextFieldEdit>(widget, view)->Begin(); }

bool TextFieldIsEditing(ModelAnnot widget, PageView view) {
    return dynamic_cast<TextFieldEdit*>(FieldEdit::Of(widget, view).get()) != nullptr;
}

void TextFieldDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers, int32_t) {
    if (const auto edit = FieldEdit::Of(widget, view)) edit->Click(at);
}

}  // namespace folivo::forms
