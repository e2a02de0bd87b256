#include "plugin/fields/editor/drop_down.h"

#include "plugin/core/base/keyed_data.h"
#include "plugin/fields/editor/field_edit.h"
#include "plugin/fields/editor/field_events.h"
#include "plugin/fields/editor/option_list.h"
#include "plugin/fields/editor/window_text_edit.h"

namespace folivo::forms {
namespace {

constexpr int32_t kMostRows = 10;
constexpr int32_t kFrame = 1;

/// Worked on as a copy, since any event may end the edit: the list is then gone and the editor freed.
struct ComboList {
    ui::List list;
    ModelAnnot widget;
    PageView view;
    std::shared_ptr<TextEdit> editor;
    Atom font;
    /// In points.
    Fixed fontSize;
};
KeyedData<ViewDoc, ComboList> comboLists;

std::optional<ComboList> ListOf(ViewDoc window) {
    const ComboList* combo = comboLists.Get(window);
    return combo ? std::optional{*combo} : std::nullopt;
}

void FitToWidget(const ComboList& combo) {
    combo.list.SetFont(
        WinFontFromPDFFont(combo.font, SupFixedMul(combo.fontSize, ViewPageViewGetZoom(combo.view)), false));
    const DevRect widget = RectToWindow(combo.view, ViewPageViewGetAnnotRect(combo.view, combo.widget));
    const int32_t height = 2 * kFrame + combo.list.itemHeight() * std::min(combo.list.count(), kMostRows);
    combo.list.SetBounds({widget.left, widget.bottom, widget.right, widget.bottom + height});
}

void ComboListShow(const ComboList& combo, bool show) {
    if (combo.list.shown() == show) return;
    if (show) {
        FitToWidget(combo);
        combo.list.Show();
        return combo.list.Select(combo.list.selected());  // into view
    }
    if (const std::optional<std::string> text = OptionListChoice(combo.list)) {
        combo.editor->procs->SetText(*text);
        TextEditSetFocus(*combo.editor, false);
        TextEditSetFocus(*combo.editor, true);
        combo.editor->procs->SetSel(kWholeText);
    }
    // A click on the list took the keyboard, which must not go elsewhere when the list disappears.
    combo.editor->procs->FocusChanged();
    combo.list.Show(false);
}

void TakeChoice(ViewDoc window) {
    const std::optional<ComboList> combo = ListOf(window);
    if (!combo) return;
    ComboListShow(*combo, false);
    if (const auto text = OptionListChoice(combo->list)) ChoiceSelChangeEvent(window, combo->widget, *text);
}

/// The list never acts on a key itself.
bool ComboListKeyFilter(ViewDoc window, const FilteredKey& key) {
    const std::optional<ComboList> combo = ListOf(window);
    if (combo && (key.is('\b') || key.is('\t') || key.is('\r') || key.is('\x1b')))
        TextEditKeyFromWindow(*combo->editor, key);
    return false;
}

}  // namespace

void ComboListCreate(ModelAnnot widget, PageView view, const WidgetRecord& record, TextEdit& editor) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    if (comboLists.Get(window)) return;
    const Fixed fontSize = EditFontSize(record, false);
    const ui::List list = OptionListCreate(editor.owner, widget, record, true, [window] { TakeChoice(window); });
    EditFilterSubclass(list,
                       {.key = [window](ui::Window, FilteredKey& key) { return ComboListKeyFilter(window, key); }});
    FitToWidget(comboLists.Set(window, {list, widget, view, editor.shared_from_this(), record.font, fontSize}));
}

void ComboListDestroy(ViewDoc window) {
    if (const std::optional<ComboList> combo = ListOf(window)) combo->list.Destroy();
    comboLists.Remove(window);
}

void ComboListToggle(ViewDoc window) {
    if (const std::optional<ComboList> combo = ListOf(window)) ComboListShow(*combo, !combo->list.shown());
}

void ComboListRefresh(ViewDoc window) {
    if (const std::optional<ComboList> combo = ListOf(window)) FitToWidget(*combo);
}

void ComboListStep(ViewDoc window, bool up) {
    const std::optional<ComboList> combo = ListOf(window);
    if (!combo) return;
    const int32_t current = combo->list.selected();
    const int32_t next = up ? current - 1 : current + 1;
    ComboListShow(*combo, true);
    if (current != ui::kNoItem && next >= 0 && next < combo->list.count()) {
        combo->list.Select(next);
    } else {
        ViewBeep(0);
    }

    const std::optional<std::string> text = OptionListChoice(combo->list);
    if (!text) return;
    ChoiceSelChangeEvent(window, combo->widget, *text);
    combo->editor->procs->SetText(*text);
    combo->editor->procs->SetSel(kWholeText);
}

int32_t ComboListFindOption(ViewDoc window, std::string_view text) {
    const std::optional<ComboList> combo = ListOf(window);
    return combo ? OptionListFind(combo->list, FieldGetOptions(combo->widget), text) : -1;
}

}  // namespace folivo::forms
