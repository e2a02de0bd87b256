// The registry of field types, by kind.
#pragma once

#include <vector>

#include "plugin/core/model/widget_record.h"
#include "sdk/viewer.h"

namespace folivo::forms {

/// One field type. A procedure that is left out has the default that the functions below give it, or does nothing.
struct FieldTypeProcs {
    /// Whether a press gives feedback and acts at the release, as on a button.
    bool buttonLike = false;
    bool noEditOnClick = false;

    Atom (*GetType)() = nullptr;
    /// Host-encoded.
    std::string (*GetName)() = nullptr;
    /// Answers whether it drew the widget.
    bool (*Draw)(ModelAnnot widget, PageView view, bool editing) = nullptr;
    void (*DoKey)(ModelAnnot widget, KeyCode key, Modifiers modifiers) = nullptr;
    WidgetRecord (*GetProps)(ModelAnnot widget) = nullptr;
    void (*CompareProps)(WidgetRecord& record, const WidgetRecord& other) = nullptr;
    void (*SetProps)(ModelAnnot widget, WidgetRecord& record) = nullptr;
    /// The list box's second step of writing its properties.
    void (*ListSlot)(ModelAnnot widget, WidgetRecord& record) = nullptr;
    /// `state` is the value when that is a name, and `text` the formatted value.
    void (*BuildAppearance)(ModelAnnot widget, Atom state, const TextStr& text, bool rebuild) = nullptr;
    void (*DrawFocus)(ModelAnnot widget, PageView view, bool show) = nullptr;
    void (*DoClick)(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) = nullptr;
    void (*DoRightClick)(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) = nullptr;
    /// For a selected widget, when its page view has zoomed or scrolled.
    void (*ViewZoomed)(ModelAnnot widget, PageView view) = nullptr;
    void (*ViewScrolled)(ModelAnnot widget, PageView view) = nullptr;
    /// Answers whether it set the cursor.
    bool (*AdjustCursor)(ModelAnnot widget, PageView view, DevPoint at) = nullptr;
    void (*BeginEdit)(ModelAnnot widget, PageView view) = nullptr;
    bool (*IsEditing)(ModelAnnot widget, PageView view) = nullptr;
};

/// Keeps the pointer, in place of any record of the same kind. Ignores a record without GetName.
void FieldTypeRegister(const FieldTypeProcs* type);
/// Null for a kind without a type.
const FieldTypeProcs* FieldTypeFind(Atom kind);
/// The type of the widget's kind.
const FieldTypeProcs* FieldTypeOfWidget(ModelAnnot widget);
/// The last registered first.
std::vector<const FieldTypeProcs*> FieldTypeEnum();

// Each takes a null type as one without that procedure.
/// By default WidgetRecordRead and WidgetRecordWrite.
WidgetRecord FieldTypeGetProps(const FieldTypeProcs* type, ModelAnnot widget);
void FieldTypeSetProps(const FieldTypeProcs* type, ModelAnnot widget, WidgetRecord& record);
/// By default editing is being the document's selected annotation.
void FieldTypeBeginEdit(const FieldTypeProcs* type, ModelAnnot widget, PageView view);
bool FieldTypeIsEditing(const FieldTypeProcs* type, ModelAnnot widget, PageView view);
void FieldTypeDrawFocus(const FieldTypeProcs* type, ModelAnnot widget, PageView view, bool show);

}  // namespace folivo::forms
