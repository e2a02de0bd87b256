#include "plugin/fields/editor/window_text_edit.h"

#include "platform/ui/desktop.h"
#include "plugin/core/base/color.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/editor/edit_buffer.h"
#include "plugin/fields/editor/edit_history.h"
#include "plugin/fields/editor/text_selection.h"
#include "plugin/fields/editor/typing_speech.h"
#include "plugin/speech/cues/cues.h"

namespace folivo::forms {
namespace {

// The one that the face shows for each character.
constexpr std::string_view kMask = "*";

/// The number of bytes of the UTF-8 character that begins with this byte.
size_t Utf8Length(KeyCode lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return lead >= 0xC0 ? 2 : 1;
}

/// Answers whether there was a page view to turn.
bool TurnPage(bool up) {
    const ViewDoc window = ViewGetActiveDoc();
    if (!window) return false;
    up ? ViewPageViewPageUp(ViewDocGetPageView(window)) : ViewPageViewPageDown(ViewDocGetPageView(window));
    return true;
}

class WinTextEdit : public TextEditProcs {
public:
    explicit WinTextEdit(TextEdit& editor) : editor_(editor) {
        const TextEditCreateParams& params = editor.params;
        // Even where nothing may change the control is not read-only: it would show no caret and take no input method.
        control_ = ui::Edit::Create(editor.owner, {.multiLine = params.multiLine, .alignment = params.alignment});
        control_.SetFont(WinFontFromPDFFontName({}));
        control_.SetColors(textColor_, backgroundColor_);
        control_.EnableInputMethod(params.editable && !params.password);
        EditFilterSubclass(control_, {.key = [this](ui::Window, FilteredKey& key) { return FilterKey(key); }});
        control_.Subclass(ui::On([this](ui::msg::EditCommand command) { TextSelPerform(editor_, command); }));
    }
    ~WinTextEdit() override { control_.Destroy(); }

    void Destroy() override { control_.Destroy(); }
    void SetRect(const DevRect& rect) override { control_.SetBounds(rect); }
    void Show(bool shown) override { control_.Show(shown); }
    void FocusChanged() override {
        if (editor_.focused) control_.Focus();
    }
    /// The control gets its own clicks.
    bool Click(DevPoint) override { return true; }

    void SetFont(const GenericFont& font) override { control_.SetFont(WinFontFromPDFFontName(font)); }
    void SetColors(const ColorValue& text, const ColorValue& background) override {
        if (!ColorIsNone(text)) textColor_ = ColorToColorRef(text);
        if (!ColorIsNone(background)) backgroundColor_ = ColorToColorRef(background);
        control_.SetColors(textColor_, backgroundColor_);
    }
    ui::FontMetrics FontMetrics(const GenericFont& font) const override {
        return ui::Measure(WinFontFromPDFFontName(font));
    }
    void PlaceLines(const ui::PageLines& lines) override { control_.PlaceLines(lines); }

    ByteRange GetSel() const override { return text_.ToBytes(control_.selection()); }
    void SetSel(ByteRange range) override { control_.Select(text_.ToCharacters(range)); }
    std::string GetText(ByteRange range) const override { return text_.Get(range); }
    void SetText(std::string_view text) override {
        history_.Clear();
        control_.SetText(Shown(text_.Replace(kWholeText, text)));
    }
    void Replace(const TextEditChange& change) override {
        EditHistory::State before{text_.Get(kWholeText), GetSel()};
        SetSel(change.range);
        const ui::TextRange made = text_.Replace(change.range, change.text);
        if (!stepping_) history_.Record(std::move(before), change.range, kind_, text_.ToBytes(made).end);
        control_.ReplaceSelection(Shown(made));
    }
    void Undo() override { Step(true); }
    void Redo() override { Step(false); }

    int32_t LineCount() const override { return std::max(control_.lineCount(), 1); }

    std::optional<std::string> ClipboardText() const override { return ui::ClipboardText().value_or(""); }
    void Copy(std::string_view text) override {
        if (!editor_.params.password) ui::SetClipboardText(StrReplace(text, "\r\n", "\n"));
    }

    void CharInput(KeyCode key) override {
        const ByteRange selection = GetSel();
        if (key == kKeyBackspace) return Remove(selection.empty() ? text_.CharacterBefore(selection.start) : selection);
        if (key == kKeyDelete) return Remove(selection.empty() ? text_.CharacterAfter(selection.start) : selection);
        // A letter typed with Control is a command that the editor does not have, not text.
        if (CharIsControl(key) && key != kKeyReturn) return;
        // The viewer gives a Japanese host's double-byte character in one piece. No other marked key is text.
        if (key > 0xFF) {
            const std::string pair{static_cast<char>(key >> 8), static_cast<char>(key)};
            if (AppLanguageIsJapanese() && IsShiftJisPair(pair[0], pair[1]))
                Insert(selection, TextStrToUtf8({pair, Encoding::ShiftJis}));
            return;
        }

        // Keys come as the bytes of UTF-8; a character goes in once it is whole.
        if (pending_.empty() && Utf8IsContinuation(static_cast<unsigned char>(key))) return;
        pending_.push_back(static_cast<char>(key));
        if (pending_.size() >= Utf8Length(static_cast<unsigned char>(pending_.front())))
            Insert(selection, std::exchange(pending_, {}));
    }

private:
    bool speaks() const { return !editor_.params.password; }

    /// What the control shows for these characters. It never holds a password, so nothing can get one out of it.
    std::string Shown(ui::TextRange characters) const {
        if (!editor_.params.password) return StrReplace(text_.Get(text_.ToBytes(characters)), "\r\n", "\n");
        std::string masked;
        for (int32_t at = characters.start; at < characters.end; ++at) {
            masked += text_.Get(text_.ToBytes({at, at + 1})) == "\r\n" ? "\n" : kMask;
        }
        return masked;
    }

    ByteRange LineRange(int32_t line) const {
        const std::optional<ui::TextRange> range = control_.Line(line);
        return range ? text_.ToBytes(*range) : ByteRange{text_.size(), text_.size()};
    }

    /// Goes back or forth in the history, through the filter like any change: a keystroke script sees it, and may
    /// refuse it.
    void Step(bool back) {
        const auto keep = editor_.shared_from_this();
        const EditHistory::State* next = history_.Next(back);
        if (!next) return;
        const EditHistory::State target = *next;
        EditHistory::State now{text_.Get(kWholeText), GetSel()};
        {
            const ScopeExit done{[this] { stepping_ = false; }};
            stepping_ = true;
            TextEditReplaceSel(editor_, ChangeTo(target.text));
        }
        if (editor_.freed || text_.Get(kWholeText) != target.text) return;
        history_.Moved(back, std::move(now));
        SetSel(target.selection);
    }

    /// The smallest change that makes the text that one.
    TextEditChange ChangeTo(std::string_view wanted) const {
        const std::string text = text_.Get(kWholeText);
        const size_t shorter = std::min(text.size(), wanted.size());
        size_t same = 0, sameAtEnd = 0;
        while (same < shorter && text[same] == wanted[same]) ++same;
        while (sameAtEnd < shorter - same && text.rbegin()[sameAtEnd] == wanted.rbegin()[sameAtEnd]) ++sameAtEnd;
        // Whole characters of the text, and what stands in their place in the one wanted.
        const ByteRange range = text_.ToBytes(
            text_.ToCharacters({static_cast<int32_t>(same), static_cast<int32_t>(text.size() - sameAtEnd)}));
        const size_t keptAtEnd = text.size() - range.end;
        return {range, std::string{wanted.substr(range.start, wanted.size() - keptAtEnd - range.start)}};
    }

    void Insert(ByteRange selection, const std::string& typed) {
        const std::string before = text_.Get({0, selection.end});
        Making(EditHistory::Kind::Typing, [&] { TextEditReplaceSel(editor_, {selection, typed}); });
        if (speaks()) SpeakTyped(HostFromUtf8(typed), HostFromUtf8(before));
    }

    void Remove(ByteRange range) {
        const std::string removed = text_.Get(range);
        Making(EditHistory::Kind::Removing, [&] { TextEditReplaceSel(editor_, {range}); });
        if (speaks()) SpeakDeleted(HostFromUtf8(removed));
        SoundCuePlay("ActionDelete", false);
    }

    /// Changes made meanwhile are of that kind in the history.
    template <class Make>
    void Making(EditHistory::Kind kind, const Make& make) {
        const ScopeExit done{[this] { kind_ = EditHistory::Kind::Other; }};
        kind_ = kind;
        make();
    }

    /// Answers whether the control gets the key.
    bool FilterKey(const FilteredKey& key) {
        const auto keep = editor_.shared_from_this();
        if (key.is(ui::Key::PageUp) || key.is(ui::Key::PageDown)) return !TurnPage(key.is(ui::Key::PageUp));
        if (key.navigation && !key.is(ui::Key::Delete)) {
            AnnounceMove(static_cast<ui::Key>(key.code));
            const bool vertical = key.is(ui::Key::Up) || key.is(ui::Key::Down);
            if (!vertical || !editor_.params.arrowsToClient) return true;
        }
        TextEditKeyFromWindow(editor_, key);
        return false;
    }

    /// Says what the caret is about to reach.
    void AnnounceMove(ui::Key key) const {
        const ByteRange selection = GetSel();
        const int32_t line = control_.LineAt(control_.selection().start);
        switch (key) {
            case ui::Key::Home: Say(text_.CharacterAfter(LineRange(line).start)); return SoundCuePlay("KeyHome", false);
            case ui::Key::End: Say(text_.CharacterBefore(LineRange(line).end)); return SoundCuePlay("KeyEnd", false);
            case ui::Key::Left: return Say({text_.CharacterBefore(selection.start).start, selection.end}, "KeyHome");
            case ui::Key::Right: return Say({selection.start, text_.CharacterAfter(selection.end).end}, "KeyEnd");
            case ui::Key::Up: return Say(LineRange(std::max(line - 1, 0)));
            default: return Say(LineRange(std::min(line + 1, LineCount() - 1)));
        }
    }

    void Say(ByteRange range, std::string_view cueForNothing = {}) const {
        const std::string text = text_.Get(range);
        if (text.empty() && !cueForNothing.empty()) SoundCuePlay(cueForNothing, true);
        if (!text.empty() && speaks()) SpeakAtCaret(HostFromUtf8(text));
    }

    TextEdit& editor_;
    ui::Edit control_;
    EditBuffer text_;
    EditHistory history_;
    EditHistory::Kind kind_ = EditHistory::Kind::Other;
    /// An Undo or Redo is being made, which the history keeps out of itself.
    bool stepping_ = false;
    ui::Color textColor_ = ui::kBlack;
    ui::Color backgroundColor_ = ui::kWhite;
    /// The first bytes of a character, until the last arrives.
    std::string pending_;
};

}  // namespace

std::unique_ptr<TextEditProcs> WinTECreate(TextEdit& editor) { return std::make_unique<WinTextEdit>(editor); }

void TextEditKeyFromWindow(TextEdit& editor, const FilteredKey& key) {
    const auto keep = editor.shared_from_this();
    if (key.navigation || key.keypad)
        return TextEditKeyInput(editor, static_cast<KeyCode>(kKeyExtended | key.code), ModifiersOf(key));
    for (const unsigned char byte : key.utf8()) TextEditKeyInput(editor, byte, ModifiersOf(key));
}

}  // namespace folivo::forms
