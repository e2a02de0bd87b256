/*
 * Shows the properties of one or more widgets in a dialog and writes the accepted result back. The
 * first widget fills the record and the others are compared with it. After an OK, WriteProperties
 * changes all widgets with calculation off, and one recalculation follows for the whole form. A
 * signed signature can be diverted to its own plug-in before any of this, even in a form that may
 * not be edited.
 */
#include "plugin/fields/handler/edit_properties.h"

#include <algorithm>

#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/permissions.h"
#include "plugin/fields/handler/widget_state.h"
#include "plugin/fields/upcalls.h"
#include "sdk/signature.h"

namespace folivo::forms {
namespace {

/// Answers whether the widget is a signed signature whose plug-in has shown its properties.
bool ShowSignature(ViewDoc window, ModelAnnot widget) {
    // The form tool always gets the ordinary dialog, even for a signed field.
    if (FormToolIsActive(window) || FieldGetKind(widget) != key::Sig || !SignatureTable::IsPresent()) return false;
    const FieldNode node = FieldNodeFromAnnot(widget);
    // Only a dictionary as the value counts as a signature; an unsigned field goes on to the
    // ordinary dialog.
    if (!ObjIsDict(FieldGetValue(node))) return false;
    // Try answers an error or nothing, so the negation gives true on success. After a failure the
    // caller goes on as if the field were unsigned.
    return !Try([&] {
        const ObjHandle dict = FieldNodeGetObj(node);
        // The value may be inherited. A widget without a V of its own hands over its parent, which
        // is then the field.
        SigWidgetProperties(window, ObjDictHasKey(dict, key::V) ? dict : ObjDictGet(dict, key::Parent));
    });
}

Atom LastKindCreated() {
    const Atom kind = PrefGet(pref::LastWidgetType);
    return kind == key::Tx ? key::Text : kind;
}

/// A signature field keeps its own name and kind.
void WriteToFurtherWidget(ModelAnnot widget, WidgetRecord record) {
    if (FieldGetKind(widget) != key::Sig) return WidgetRecordWrite(widget, record);
    // The record is this call's own copy, so the name and kind set here do not reach the next
    // widget.
    record.kind = key::Sig;
    record.fullName = FieldGetFullName(widget);
    FieldTypeSetProps(FieldTypeFind(key::Sig), widget, record);
}

/// What a field's value starts from: its kind and its default.
struct ValueBasis {
    Atom kind;
    ObjHandle initial;

    // The default may come from a parent, so a change made higher up in the field counts as well.
    explicit ValueBasis(ModelAnnot widget)
        : kind(FieldGetKind(widget)), initial(FieldGetInheritable(FieldNodeFromAnnot(widget), Attr::DV)) {}

    bool operator==(const ValueBasis& other) const {
        return kind == other.kind && ObjEqualDeep(initial, other.initial);
    }
};

void WriteProperties(ModelDoc doc, std::span<const ModelAnnot> widgets, WidgetRecord& record,
                     const ScriptsRecord& scripts) {
    // Puts back the setting found on entry, not simply true, and does so after an error too.
    const ScopeExit resumeCalculation{[doc, wasOn = DocGetCalculate(doc)] { DocSetCalculate(doc, wasOn); }};
    DocSetCalculate(doc, false);

    std::vector<ValueBasis> before;
    // Has to happen before the first write, since the old kind and default are gone afterwards.
    // Index i stands for the same widget in both lists.
    for (const ModelAnnot widget : widgets) before.emplace_back(widget);
    FieldTypeSetProps(FieldTypeFind(record.kind), widgets.front(), record);
    for (const ModelAnnot widget : widgets.subspan(1)) WriteToFurtherWidget(widget, record);
    FieldSetScripts(widgets.front(), scripts);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const FieldNode node = FieldNodeFromAnnot(widgets[i]);
        FieldMarkNeedsAppearance(node);
        // The value goes back to the default only when the author changed that, or the kind: an OK that leaves
        // both alone keeps what was filled in.
        if (ValueBasis{widgets[i]} == before[i]) {
            FieldRefreshAppearance(node);
        } else {
            FieldResetToDefault(node);
        }
    }
}

void RemoveNewWidget(ViewDoc window, ModelAnnot widget) {
    // The selection goes first, so that it does not hold on to an annotation that is no longer on
    // the page.
    ViewDocClearSelection(window);
    const AcquiredPage page{ViewDocGetModelDoc(window), AnnotGetPage(widget)};
    PageRemoveAnnot(page, widget);
}

}  // namespace

void WidgetEditProperties(ViewDoc window, std::vector<ModelAnnot> widgets) {
    if (widgets.empty()) return;
    const ModelAnnot first = widgets.front();
    const ModelDoc doc = ViewDocGetModelDoc(window);
    if (ShowSignature(window, first) || !DocFormsEditable(doc)) return;

    // A widget without a kind has no field yet; it starts with the kind accepted last.
    const bool isNew = !FieldGetKind(first);
    const Atom kind = isNew ? LastKindCreated() : FieldGetKind(first);
    const FieldTypeProcs* type = FieldTypeFind(kind);
    if (!type) return;

    WidgetRecord record = FieldTypeGetProps(type, first);
    record.kind = kind;
    for (const ModelAnnot other : std::span{widgets}.subspan(1)) WidgetRecordDiff(record, WidgetRecordRead(other));
    ScriptsRecord scripts = FieldGetScripts(doc, first);

    const bool accepted = FieldPropertiesRun(window, first, isNew, widgets.size() > 1, record, scripts);
    // Widgets can vanish while the dialog is open. This test comes before both outcomes, so a lost
    // widget is neither written nor removed, and one lost widget drops the whole edit.
    if (!std::ranges::all_of(widgets, [&](ModelAnnot widget) { return WidgetIsAlive(window, widget); })) return;
    if (!accepted) {
        if (isNew) RemoveNewWidget(window, first);
        return;
    }
    WriteProperties(doc, widgets, record, scripts);
    // Runs after WriteProperties has returned, and so with the document's own calculation setting
    // in force again.
    FormRecalculate(doc);
    // The record's kind, and not the local one, because the dialog works on the record.
    PrefSet(pref::LastWidgetType, record.kind);
}

}  // namespace folivo::forms
