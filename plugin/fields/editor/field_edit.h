// What the edits of text fields and of combo boxes have in common.
#pragma once

#include "plugin/core/model/widget_record.h"
#include "plugin/fields/editor/text_edit.h"
#include "plugin/fields/editor/tracker.h"

namespace folivo::forms {

/// The size in points at which a widget's face shows its text; for many lines of automatic size, this text in
/// UTF-8, as the editor holds it.
Fixed EditFontSize(const WidgetRecord& record, bool multiLine, std::string_view text = {});

/// One edit of one widget. Its editor's hooks keep it alive, so it lasts until the last call into it has returned.
class FieldEdit : public std::enable_shared_from_this<FieldEdit> {
public:
    FieldEdit(ModelAnnot widget, PageView view) : widget_(widget), view_(view), window_(ViewPageViewGetDoc(view)) {}
    virtual ~FieldEdit() = default;

    /// Ends the document's selection, opens an editor over the widget with all its text selected, and makes that the
    /// selection. Does nothing when the form may not be filled in, or when ending the selection removed the widget.
    void Begin();

    /// The widget whose edit is the window's selection, if that is an edit.
    static std::optional<ModelAnnot> WidgetIn(ViewDoc window);
    /// The edit that is the selection of the view's document, if it is one of that widget.
    static std::shared_ptr<FieldEdit> Of(ModelAnnot widget, PageView view);
    /// Passes on a click, in device space.
    void Click(DevPoint at) const;

protected:
    virtual WidgetRecord Record() const = 0;
    /// Without the hooks.
    virtual TextEditCreateParams Params(const WidgetRecord& record) = 0;
    /// Gives the new editor its text.
    virtual void Opened(TextEdit& editor, const WidgetRecord& record) = 0;
    /// The room for the text, out of what lies inside the border.
    virtual DevRect Place(const DevRect& inside) { return inside; }
    /// Answers whether it consumed the key.
    virtual bool Key(KeyCode key, Modifiers modifiers) = 0;
    virtual bool Filter(TextEdit& editor, TextEditChange& change);
    virtual void Focus(bool focused);
    /// Answers false when the value was refused.
    virtual bool Store(const TextEdit& editor) = 0;
    /// Also called when the opening fails.
    virtual void Closing() {}

    /// For Tab, Return, keypad Enter and Escape, ends the edit and answers true. Tab moves on, and Escape discards.
    bool Navigate(KeyCode key, Modifiers modifiers);

    const ModelAnnot widget_;
    const PageView view_;
    const ViewDoc window_;

private:
    static std::shared_ptr<FieldEdit> In(ViewDoc window);
    DevRect ApplyLook(TextEdit& editor, const DevRect& widgetRect);
    DevRect ApplyLookOf(const WidgetRecord& record, TextEdit& editor, const DevRect& widgetRect);
    void End(TextEdit& editor);
    void Close(TextEdit& editor);

    std::optional<TextEditTracker> tracker_;
    /// While the editor is first placed: the record that it opened with, which nothing has changed since.
    const WidgetRecord* opening_ = nullptr;
    bool cancelled_ = false;
    /// The commit refused the text.
    bool refused_ = false;
};

}  // namespace folivo::forms
