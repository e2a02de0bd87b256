#include "plugin/fields/editor/field_edit.h"

#include <algorithm>

#include "plugin/core/base/geometry.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/permissions.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/fields/appearance/borders.h"
#include "plugin/fields/appearance/line_breaking.h"
#include "plugin/fields/appearance/text_layout.h"
#include "plugin/fields/editor/face_lines.h"
#include "plugin/fields/editor/field_editing.h"
#include "plugin/fields/editor/field_events.h"
#include "plugin/fields/editor/text_selection.h"
#include "plugin/fields/editor/window_text_edit.h"
#include "plugin/fields/handler/navigation.h"
#include "plugin/fields/handler/widget_state.h"

namespace folivo::forms {

void FieldEditingInit() {
    TextEditSetProcs(WinTECreate);
    TextEditSelServerRegister();
}

Fixed EditFontSize(const WidgetRecord& record, bool multiLine, std::string_view text) {
    // As the face of many lines fits its text to the box.
    constexpr Fixed kLargestMultiLine = 12_fx;
    if (record.textSize > 0_fx) return record.textSize;
    const bool turned = AngleSwapsSides(record.rotation);
    const Fixed width = turned ? record.designRect.height() : record.designRect.width();
    const Fixed height = turned ? record.designRect.width() : record.designRect.height();
    const FontState font = AppearLoadFont(record.font, 1_fx);
    const Fixed inset = BorderInset(record.border);
    if (!multiLine) return AppearAutoFontSize(font, height - inset);
    const std::string shown = AppearEncodeText(font, TextStrFromUtf8(text).bytes());
    const Fixed fitted = AppearFitFontSize(font, {width - inset * 4, height - inset * 4, true},
                                           {.largest = kLargestMultiLine}, StrReplace(shown, "\r\n", "\r"));
    return fitted > 0_fx ? fitted : kLargestMultiLine;
}

void FieldEdit::Begin() {
    if (!DocCanFillForm(ViewDocGetModelDoc(window_))) return;
    ViewDocClearSelection(window_);
    // That ran the scripts of the edit before, which may have changed or removed this field.
    if (!ViewDocIsValid(window_) || !FieldNodeFromAnnot(widget_)) return;

    const auto self = shared_from_this();
    const WidgetRecord record = Record();
    TextEditCreateParams params = Params(record);
    params.hooks.key = [self](TextEdit&, KeyCode key, Modifiers modifiers) {
        CommitKeySet(key);
        return self->Key(key, modifiers);
    };
    params.hooks.filter = [self](TextEdit& editor, TextEditChange& change) { return self->Filter(editor, change); };
    // A face of automatic size fits its text, so the editor does too.
    params.hooks.changed = [self](TextEdit&) {
        if (self->tracker_) self->tracker_->Place();
    };
    const DevRect rect = RectToWindow(view_, ViewPageViewGetAnnotRect(view_, widget_));
    const std::shared_ptr<TextEdit> editor = TextEditNew(std::move(params), WindowOf(view_), rect);
    {
        const OnFailure close{[&] { Close(*editor); }};
        TextEditAddClient(*editor, std::make_shared<TextEditClientHooks>(TextEditClientHooks{
                                       .focus = [this](TextEdit&, bool focused) { Focus(focused); }}));
        // The editor is still hidden, and its look depends on its text: it is placed once, with the text in it.
        Opened(*editor, record);
        {
            opening_ = &record;
            const ScopeExit placed{[this] { opening_ = nullptr; }};
            tracker_.emplace(*editor, widget_, view_,
                             TextEditTrackerHooks{.place = std::bind_front(&FieldEdit::ApplyLook, this),
                                                  .pageVisible = [window = window_](bool visible) {
                                                      if (!visible) ViewDocClearSelection(window);
                                                  }});
        }
        TextEditShow(*editor, true);
    }
    const auto deselect = [self](ViewDoc, TextEdit& ended) { self->End(ended); };
    TextSelMakeCurrent(window_, {.editor = editor, .hooks = {.deselect = deselect}, .client = self});
}

std::shared_ptr<FieldEdit> FieldEdit::In(ViewDoc window) {
    const TextEditSelection* selection = TextSelCurrent(window);
    const auto* edit = selection ? std::any_cast<std::shared_ptr<FieldEdit>>(&selection->client) : nullptr;
    return edit ? *edit : nullptr;
}

std::optional<ModelAnnot> FieldEdit::WidgetIn(ViewDoc window) {
    const auto edit = In(window);
    return edit ? std::optional{edit->widget_} : std::nullopt;
}

std::shared_ptr<FieldEdit> FieldEdit::Of(ModelAnnot widget, PageView view) {
    const auto edit = In(ViewPageViewGetDoc(view));
    return edit && ModelAnnotEqual(edit->widget_, widget) ? edit : nullptr;
}

void FieldEdit::Click(DevPoint at) const {
    const DevRect aperture = ViewPageViewGetAperture(view_);
    const TextEditSelection* selection = TextSelCurrent(window_);
    if (selection) selection->editor->procs->Click({at.x - aperture.left, at.y - aperture.top});
}

namespace {

/// Each line break as a blank.
std::string OnOneLine(std::string_view text) {
    std::string line = StrReplace(text, "\r\n", " ");
    std::ranges::replace(line, '\r', ' ');
    std::ranges::replace(line, '\n', ' ');
    return line;
}

}  // namespace

bool FieldEdit::Filter(TextEdit& editor, TextEditChange& change) {
    // An editor of one line takes what is pasted as one line, so that it shows what the value and the face hold.
    const bool oneLine = !editor.params.multiLine;
    if (oneLine) change.text = OnOneLine(change.text);
    if (!EditKeystrokeEvent(window_, widget_, editor, change)) return false;
    if (oneLine) change.text = OnOneLine(change.text);
    return true;
}

void FieldEdit::Focus(bool focused) { EditFocusEvent(window_, widget_, focused); }

bool FieldEdit::Navigate(KeyCode key, Modifiers modifiers) {
    constexpr KeyCode kEndingKeys[] = {kKeyTab, kKeyLineFeed, kKeyReturn, kKeyKeypadEnter, kKeyEscape};
    if (std::ranges::count(kEndingKeys, key) == 0) return false;
    cancelled_ = key == kKeyEscape;
    if (!cancelled_) {
        // When the commit refuses the text, the field keeps the focus, so that what is typed next goes where the
        // person still is and not into the field after it.
        if (ModelAnnotIsValid(widget_)) AnnotGetPageRepair(view_, widget_);
        ViewDocClearSelection(window_);
        if (refused_ && WidgetIsAlive(window_, widget_)) {
            FieldTypeDispatchBeginEdit(window_, widget_);
            return true;
        }
    }
    FieldNavigateByKey(view_, widget_, key, modifiers);
    return true;
}

DevRect FieldEdit::ApplyLook(TextEdit& editor, const DevRect& widgetRect) {
    return opening_ ? ApplyLookOf(*opening_, editor, widgetRect) : ApplyLookOf(Record(), editor, widgetRect);
}

DevRect FieldEdit::ApplyLookOf(const WidgetRecord& record, TextEdit& editor, const DevRect& widgetRect) {
    const bool multiLine = editor.params.multiLine;
    const Fixed points = EditFontSize(record, multiLine, editor.procs->GetText());
    const bool turned = AngleSwapsSides(record.rotation);
    const FaceText face{.widget = widgetRect,
                        .zoom = ViewPageViewGetZoom(view_),
                        .width = turned ? record.designRect.height() : record.designRect.width(),
                        .height = turned ? record.designRect.width() : record.designRect.height(),
                        .inset = BorderInset(record.border),
                        .font = AppearLoadFont(record.font, points),
                        .quadding = record.alignment,
                        .rows = multiLine,
                        .turned = turned};
    editor.procs->SetFont(GenericFontOf(record.font, std::max(SupFixedMul(points, face.zoom).ToDouble(), 1.0)));
    editor.procs->SetColors(record.textColor, record.backgroundColor);

    // The control covers what lies inside the border, and puts its lines where the face has them.
    const int32_t inset = BorderDeviceInset(view_, record.border);
    const DevRect room = Place(RectShortInset(widgetRect, inset, inset));
    editor.procs->PlaceLines(FaceLinesIn(face, room));
    return room;
}

void FieldEdit::End(TextEdit& editor) {
    if (!cancelled_) BestEffort([&] { refused_ = !Store(editor); });
    Close(editor);
    if (ViewDocIsValid(window_)) ViewWindowRedraw(ViewDocGetWindow(window_));
}

void FieldEdit::Close(TextEdit& editor) {
    Closing();
    tracker_.reset();
    TextEditFree(editor);
}

}  // namespace folivo::forms
