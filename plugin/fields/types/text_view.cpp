#include "plugin/fields/types/text_view.h"

#include "plugin/core/base/cursors.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/fields/editor/combo_button.h"
#include "plugin/fields/editor/list_window.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/fields/types/choice_fields.h"
#include "plugin/fields/types/properties.h"

namespace folivo::forms {
namespace {

void DrawNormal(ModelAnnot widget, PageView view) { WidgetDrawAppearance(view, widget, key::N, WidgetGetAs(widget)); }

void RedrawWindow(PageView view) { ViewWindowRedraw(ViewDocGetWindow(ViewPageViewGetDoc(view))); }

void InvalidateWidget(ModelAnnot widget, PageView view, Invalidate what) {
    AnnotInvalidateRect(view, widget, Fixed::FromInt(WidgetBorder(widget).width), what);
}

}  // namespace

bool FieldDrawPlain(ModelAnnot widget, PageView view, bool editing) {
    if (editing) DrawNormal(widget, view);
    return editing;
}

void TextFieldDrawFocus(ModelAnnot widget, PageView view, bool show) {
    if (show) return WidgetDrawFocusFrame(widget, view);
    InvalidateWidget(widget, view, Invalidate::Frame);
    RedrawWindow(view);
}

bool ComboBoxDraw(ModelAnnot widget, PageView view, bool) {
    DrawNormal(widget, view);
    ComboDrawButton(widget, view, /*pressed=*/false);
    return true;
}

bool ComboBoxAdjustCursor(ModelAnnot widget, PageView view, DevPoint at) {
    ViewSetCursor(CursorGet(ComboHitButton(widget, view, at) ? CursorId::Arrow : CursorId::IBeam));
    return true;
}

void ListBoxDrawFocus(ModelAnnot widget, PageView view, bool show) {
    // Without properties there can be no list, but one that exists must still go.
    WidgetRecord record{.kind = key::ListBox, .typePart = ChoiceProps{}};
    if (Try([&] { record = ListBoxGetProps(widget); }) && show) return;
    if (show) return ListWinOpen(widget, view, record);
    RedrawWindow(view);
    auto& props = std::get<ChoiceProps>(record.typePart);
    const std::optional<ListWinChoice> choice = ListWinClose(ViewPageViewGetDoc(view), props.options);
    if (!choice) return;

    // Before the value is stored, since its scripts may remove the widget or close the window.
    InvalidateWidget(widget, view, Invalidate::Whole);
    props.topIndex = choice->topIndex.value_or(props.topIndex);
    if (choice->option < 0) return ListBoxListSlot(widget, record);
    const FieldNode field = FieldNodeFromAnnot(widget);
    FieldSetTopIndex(field, props.topIndex);
    ChoiceSetIndex(field, choice->option);
    WidgetRefreshIfMarked(widget);
}

void ListBoxDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers, int32_t) {
    ListWinClick(widget, view, at);
}

void ListBoxViewZoomed(ModelAnnot widget, PageView view) { ListWinRefresh(widget, view, ListBoxGetProps(widget)); }

}  // namespace folivo::forms
