/*
 * Keeps the list that covers a focused list box, one entry for each document window. Opening
 * creates, fits and shows the list before it is stored; refreshing fits it again, and closing
 * takes the entry out before reading the choice and destroying the list. The callbacks look the
 * entry up by window each time instead of holding a pointer to it.
 */
#include "plugin/fields/editor/list_window.h"

#include "plugin/core/base/keyed_data.h"
#include "plugin/core/model/permissions.h"
#include "plugin/fields/appearance/borders.h"
#include "plugin/fields/editor/face_lines.h"
#include "plugin/fields/editor/field_events.h"
#include "plugin/fields/editor/option_list.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/editor/window_text_edit.h"
#include "plugin/fields/handler/navigation.h"

namespace folivo::forms {
namespace {

// Stands in for a text size of zero or less, before the zoom is applied: at zoom 2 the list's font
// is 24 pixels.
constexpr Fixed kAutomaticSize = 12_fx;

struct ListWin {
    ui::List list;
    /// Its last key was Escape.
    bool cancelled = false;
};
KeyedData<ViewDoc, ListWin> listWindows;

void AnnounceChoice(ViewDoc window, ModelAnnot widget) {
    // There is no entry until ListWinOpen has stored it, nor after ListWinClose has removed it, so
    // a selection notice at those times announces nothing.
    const ListWin* win = listWindows.Get(window);
    if (const auto text = win ? OptionListChoice(win->list) : std::nullopt) ChoiceSelChangeEvent(window, widget, *text);
}

bool ListWinKeyFilter(ModelAnnot widget, PageView view, const FilteredKey& key) {
    // Written for each key, so a later key clears an earlier Escape. It is set before the
    // navigation below, so that a close which follows from it already sees the flag.
    if (ListWin* win = listWindows.Get(ViewPageViewGetDoc(view))) win->cancelled = key.is('\x1b');
    if (!key.is('\t') && !key.is('\r') && !key.is('\x1b')) return true;
    FieldNavigateByKey(view, widget, static_cast<KeyCode>(key.code), ModifiersOf(key));
    return false;
}

void FitToWidget(ui::List list, ModelAnnot widget, PageView view, const WidgetRecord& record) {
    const Fixed zoom = ViewPageViewGetZoom(view);
    const Fixed size = record.textSize > 0_fx ? record.textSize : kAutomaticSize;
    list.SetFont(ScreenFontOnPage(record.font, SupFixedMul(size, zoom)));

    // Rounded before it is doubled, so at some zooms a pixel short of BorderDeviceInset.
    const int32_t inset = BorderDeviceWidth(view, record.border) * BorderFactor(record.border.style);
    const DevRect widgetRect = ViewPageViewGetAnnotRect(view, widget);
    const DevRect room = RectShortInset(widgetRect, inset, inset);
    // The bounds are in window coordinates, while the rows below are worked out from the same
    // rectangle in the view's device space.
    list.SetBounds(RectToWindow(view, room));
    // The rows as the face has them.
    list.PlaceRows(FaceLinesIn({.widget = widgetRect,
                                .zoom = zoom,
                                .width = record.designRect.width(),
                                .height = record.designRect.height(),
                                .inset = BorderInset(record.border),
                                .font = AppearLoadFont(record.font, size),
                                .quadding = record.alignment,
                                .rows = true},
                               room));
}

ui::List ListWinCreate(PageView view, ModelAnnot widget, const WidgetRecord& record) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    const ui::List list =
        OptionListCreate(WindowOf(view), widget, record, false, [=] { AnnounceChoice(window, widget); });
    // The list is not in listWindows yet, so if a later step throws, this is what destroys it.
    const OnFailure destroy{[&] { list.Destroy(); }};
    EditFilterSubclass(list,
                       {.key = [=](ui::Window, FilteredKey& key) { return ListWinKeyFilter(widget, view, key); }});
    // Fitted while still hidden, so it first appears in its place and with its font.
    FitToWidget(list, widget, view, record);
    list.Show();
    list.SetTopIndex(std::get<ChoiceProps>(record.typePart).topIndex);
    return list;
}

}  // namespace

void ListWinOpen(ModelAnnot widget, PageView view, const WidgetRecord& record) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    if (!DocCanFillForm(ViewDocGetModelDoc(window))) return;
    ListWin* win = listWindows.Get(window);
    if (!win) win = &listWindows.Set(window, {ListWinCreate(view, widget, record)});
    // A list that is already open may still carry the flag of an earlier Escape, which would make
    // ListWinClose drop the new choice.
    win->cancelled = false;
    win->list.Focus();
}

std::optional<ListWinChoice> ListWinClose(ViewDoc window, const OptList& options) {
    const ListWin* win = listWindows.Get(window);
    if (!win) return std::nullopt;
    // Copied out, because removing the entry ends the life of what `win` points to.
    const auto [list, cancelled] = *win;
    listWindows.Remove(window);

    // No list gives nullopt, but a cancelled one gives this default: no top index and option -1.
    ListWinChoice choice;
    if (list && !cancelled) {
        choice.topIndex = list.topIndex();
        if (const auto text = OptionListChoice(list)) choice.option = OptionListFind(list, options, *text);
    }
    list.Destroy();
    return choice;
}

void ListWinRefresh(ModelAnnot widget, PageView view, const WidgetRecord& record) {
    if (const ListWin* win = listWindows.Get(ViewPageViewGetDoc(view))) FitToWidget(win->list, widget, view, record);
}

void ListWinClick(ModelAnnot widget, PageView view, DevPoint at) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    const ListWin* win = listWindows.Get(window);
    if (!win || win->list.selected() == ui::kNoItem) return;

    // The pixel between two rows belongs to the upper one.
    const int32_t depth = std::max(at.y - ViewPageViewGetAnnotRect(view, widget).top - 1, 0);
    // With rows of 16 pixels and top index 3, a click 33 pixels below the widget's top has depth
    // 32 and hits row 5; at 32 pixels the depth is 31 and the row is 4. The lower limit of 1
    // prevents a division by zero.
    const int32_t index = win->list.topIndex() + depth / std::max(win->list.itemHeight(), 1);
    if (index == win->list.selected() || index >= win->list.count()) return;
    // Selected before the announcement, which reads the text of the selected row.
    win->list.Select(index);
    AnnounceChoice(window, widget);
}

}  // namespace folivo::forms
