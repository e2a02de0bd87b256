// The script editor.
#include "platform/ui/desktop.h"
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/edit_filter.h"
#include "plugin/core/base/text.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

using namespace dialogs::script_editor;

constexpr StringId kLineFormat = IDS_LN;
constexpr StringId kColumnFormat = IDS_COL;
constexpr int32_t kFontPoints = 10;

// Edits a script and lets the request's check refuse it. A refused script keeps the dialog open
// with the faulty place selected, so the caller gets only text that passed, or any text when there
// is no check.
class ScriptEditor final : ModalDialog {
public:
    explicit ScriptEditor(const TextDialog& request) : request_(request) {}

    std::optional<TextStr> Edit() {
        return Run(IDD_SCRIPT_EDITOR, DialogOwner(), "TextDialog") ? std::optional{edited_} : std::nullopt;
    }

private:
    ui::Edit editor() const { return item<ui::Edit>(IDC_EDITOR); }

    void Open() override {
        window().SetText(StringLoadUtf8(request_.title));
        item(IDC_DESCRIPTION).SetText(TextStrToUtf8(request_.description));
        item(IDC_MESSAGE).SetText(TextStrToUtf8(request_.secondDescription));
        // A point is 1/72 inch, so at 96 dots per inch 10 points come to about 13 pixels.
        editor().SetFont({ui::Face::Mono, static_cast<double>(ui::ScreenDotsPerInch() * kFontPoints / 72)});
        editor().SetText(TextStrToUtf8(request_.initial));
        editor().Select({0, 0});
        editor().Focus();
        ShowCaret();

        EditFilterSubclass(editor(), {.key = [this](ui::Window, FilteredKey& key) { return KeyInEditor(key); }});
        // Entering the indicator empties it, so that a bare number can be typed without clearing
        // the line and column text first. Leaving it writes the caret's place back.
        EditFilterSubclass(
            item(IDC_LINE_NUMBER),
            {.key = [this](ui::Window, FilteredKey& key) { return KeyInIndicator(key); },
             .focus = [this](ui::Window box, bool gaining) { gaining ? box.SetText("") : ShowCaret(); }});
    }

    void Noticed(int32_t id, ui::Notice notice) override {
        if (id == IDC_EDITOR && notice == ui::Notice::SelectionChanged) ShowCaret();
    }

    void Clicked(int32_t id) override {
        if (id != ui::kOk) return;
        // The box separates lines with a line feed, the resulting script with a carriage return.
        // The check sees the same text that is returned. edited_ is set even when the check
        // refuses it, but Edit hands it out only after Accept.
        edited_ = TextStrFromUtf8(StrReplace(editor().text(), "\n", "\r"));
        const std::optional<TextProblem> problem = request_.check ? request_.check(edited_) : std::nullopt;
        problem ? ShowProblem(*problem) : Accept();
    }

    /// Tab indents; Control+Tab leaves for the next control and Shift+Tab for the one before, so that OK can be
    /// reached from the keyboard.
    bool KeyInEditor(const FilteredKey& key) const {
        // True leaves the key to the box, false means that it has been dealt with. Shift is tested
        // before Control, so Control+Shift+Tab is left to the box as well.
        if (!key.is('\t') || key.modifiers.has(ui::Modifier::Shift)) return true;
        key.modifiers.has(ui::Modifier::Control) ? item(IDC_LINE_NUMBER).Focus() : editor().ReplaceSelection("\t");
        return false;
    }

    /// The indicator is also where one types the number of a line to go to.
    bool KeyInIndicator(const FilteredKey& key) const {
        if (!key.is('\r')) return true;
        const int32_t number = StrToInt(item(IDC_LINE_NUMBER).text());
        if (const auto line = editor().Line(std::max(number, 0) - 1)) editor().Select({line->start, line->start});
        editor().Focus();
        ShowCaret();
        return false;
    }

    void ShowPlace(int32_t line, int32_t column) const {
        item(IDC_LINE_NUMBER)
            .SetText(HostToUtf8(StrFormat(StringLoad(kLineFormat), {line + 1}) +
                                StrFormat(StringLoad(kColumnFormat), {column + 1})));
    }

    void ShowCaret() const {
        const int32_t caret = editor().selection().start;
        const int32_t line = editor().LineAt(caret);
        // The column is the distance from the start of the line: caret 17 in a line that starts at
        // 12 gives column 5, shown as 6.
        ShowPlace(line, caret - editor().Line(line).value_or(ui::TextRange{}).start);
    }

    void ShowProblem(const TextProblem& problem) const {
        item(IDC_MESSAGE).SetText(HostToUtf8(problem.message));
        editor().Focus();
        // A problem on a line that the editor does not have still shows its message, but leaves
        // the selection alone.
        if (const auto line = editor().Line(problem.line)) {
            editor().Select({line->start + problem.column, line->start + problem.column + problem.length});
        }
        // Comes after the selection, whose notice makes ShowCaret show the start of the selected
        // text. This shows its end: column 4 with length 3 reads as column 8.
        ShowPlace(problem.line, problem.column + problem.length);
    }

    const TextDialog& request_;
    TextStr edited_;
};

}  // namespace

std::optional<TextStr> LaunchTextDialog(const TextDialog& dialog) { return ScriptEditor{dialog}.Edit(); }

}  // namespace folivo::forms
