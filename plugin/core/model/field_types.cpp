#include "plugin/core/model/field_types.h"

#include <algorithm>
#include <new>

#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/view_helpers.h"

namespace folivo::forms {
namespace {

/// The last registered first.
std::vector<const FieldTypeProcs*> gTypes;

Atom KindOf(const FieldTypeProcs* type) { return type->GetType ? type->GetType() : kNoAtom; }

}  // namespace

void FieldTypeRegister(const FieldTypeProcs* type) {
    if (!type || !type->GetName) return;
    std::erase(gTypes, FieldTypeFind(KindOf(type)));
    gTypes.insert(gTypes.begin(), type);
}

const FieldTypeProcs* FieldTypeFind(Atom kind) {
    const auto type = std::ranges::find(gTypes, kind, KindOf);
    return type != gTypes.end() ? *type : nullptr;
}

const FieldTypeProcs* FieldTypeOfWidget(ModelAnnot widget) { return FieldTypeFind(FieldGetKind(widget)); }

std::vector<const FieldTypeProcs*> FieldTypeEnum() { return gTypes; }

WidgetRecord FieldTypeGetProps(const FieldTypeProcs* type, ModelAnnot widget) {
    return type && type->GetProps ? type->GetProps(widget) : WidgetRecordRead(widget);
}

void FieldTypeSetProps(const FieldTypeProcs* type, ModelAnnot widget, WidgetRecord& record) {
    type && type->SetProps ? type->SetProps(widget, record) : WidgetRecordWrite(widget, record);
}

void FieldTypeBeginEdit(const FieldTypeProcs* type, ModelAnnot widget, PageView view) {
    if (type && type->BeginEdit) return type->BeginEdit(widget, view);
    if (!view) return;
    const ViewDoc window = ViewPageViewGetDoc(view);
    void* block = SupMemAlloc(sizeof widget);
    if (!block) Raise(kErrNoMemory);
    const OnFailure freeing{[&] { SupMemFree(block); }};  // not taken by the window
    ViewDocSetSelection(window, key::Annotation, new (block) ModelAnnot{widget});
}

bool FieldTypeIsEditing(const FieldTypeProcs* type, ModelAnnot widget, PageView view) {
    if (type && type->IsEditing) return type->IsEditing(widget, view);
    return view && ModelAnnotIsValid(widget) && ModelAnnotEqual(ViewDocSelectedAnnot(ViewPageViewGetDoc(view)), widget);
}

void FieldTypeDrawFocus(const FieldTypeProcs* type, ModelAnnot widget, PageView view, bool show) {
    if (type && type->DrawFocus) type->DrawFocus(widget, view, show);
}

}  // namespace folivo::forms
