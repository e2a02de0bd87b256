// The form of a document whose pages and annotations come and go.
#include "plugin/core/base/failures.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/notifications.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/view_helpers.h"
#include "sdk/signature.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

/// The target's calculation order, from just before pages of another document are inserted until just after.
std::optional<NameList> gOrderBeforeInsertion;

// A widget whose node is already consistent belongs to a field and is left as it is. For others
// the Print flag is added to those already set, and the rotation follows the page's.
void NotifyAnnotAdded(ModelAnnot annot, ModelPage page, void*) {
    if (ModelAnnotGetSubtype(annot) != key::Widget || FieldNodeIsConsistent(FieldNodeFromAnnot(annot))) return;
    if (ObjIsNull(FormDictGetOrEnsure(ModelPageGetDoc(page)))) PageRemoveAnnot(page, annot);
    ModelAnnotSetFlags(annot, ModelAnnotGetFlags(annot) | AnnotFlag::Print);
    WidgetSetRotation(annot, ModelPageGetRotate(page));
}

// Draws only when the widget is the selected annotation of a window on its document; the final
// `false` asks for erasing.
void EraseFocus(ModelAnnot widget) {
    const ViewDoc window = ViewFindForDoc(ObjGetDoc(ModelAnnotGetObj(widget)));
    if (window && ModelAnnotEqual(ViewDocSelectedAnnot(window), widget)) {
        FieldTypeDrawFocus(FieldTypeOfWidget(widget), widget, ViewDocGetPageView(window), false);
    }
}

// Runs while the annotation is still on the page, so `index` can be resolved. A node in the Moving
// state keeps its focus and its place in the calculation order, but its widget is removed from the
// field like the others.
void NotifyAnnotWillDelete(ModelPage page, int32_t index, void*) {
    const ModelAnnot annot = ModelPageGetAnnot(page, index);
    const FieldNode node = FieldNodeFromAnnot(annot);
    if (FieldNodeIsConsistent(node) && !FieldNodeHasState(node, NodeState::Moving)) {
        EraseFocus(annot);
        // Comes before FieldRemoveWidget, because without force the name goes only if this node is
        // its field's last widget.
        CalcOrderRemove(ModelPageGetDoc(page), node, false);
    }
    FieldRemoveWidget(annot);
}

void NotifyPagesWillInsert(ModelDoc target, int32_t, ModelDoc source, void*) {
    // Cleared first, so that an order left by an earlier insertion cannot be merged into this one.
    // The order is copied, as the reference from CalcOrderGet does not outlive the next script.
    gOrderBeforeInsertion.reset();
    if (source) gOrderBeforeInsertion = CalcOrderGet(target);
}

/// Brings an inserted widget into the target's form, or takes it off its page.
void AdoptWidget(ModelPage page, ModelAnnot widget, bool rebuild) {
    const ModelDoc target = ModelPageGetDoc(page);
    const ObjHandle form = FormDictGetOrEnsure(target);
    if (ObjIsNull(form)) return PageRemoveAnnot(page, widget);
    // While this key is there, making a node also lists its field, or merges it with a listed one of that name.
    if (!ObjDictHasKey(form, key::NeedAppearances)) ObjDictPutBoolean(form, key::NeedAppearances, true);
    if (rebuild) WidgetRegenAppearance(widget);

    const FieldNode node = FieldNodeFromAnnot(widget);
    // A widget that could not be given a consistent node leaves the page, so it gets neither a
    // calculation entry nor a signature notice.
    if (!FieldNodeIsConsistent(node)) return PageRemoveAnnot(page, widget);
    CalcOrderAdd(target, node);
    if (FieldNodeGetType(node) == key::Sig && SignatureTable::IsPresent()) SigDocFieldChanged(target);
}

void AdoptPage(ModelPage page, bool rebuild) {
    // The widgets are collected before any is adopted, and walked backwards, because AdoptWidget
    // may take annotations off this page.
    const std::vector<ModelAnnot> widgets = PageAnnotsOfSubtype(page, key::Widget);
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget)
        PassOverFileFault([&] { AdoptWidget(page, *widget, rebuild); });
    // Ends the state that AdoptWidget set up; the first widget of the next page puts the key back.
    // FormDictGet is used here, as a page without widgets gives no reason to make a form.
    const ObjHandle form = FormDictGet(ModelPageGetDoc(page));
    if (FormDictIsValid(form)) ObjDictRemove(form, key::NeedAppearances);
}

void NotifyPagesInserted(ModelDoc target, int32_t after, ModelDoc source, int32_t first, int32_t last, ErrorCode error,
                         void*) {
    // Emptied before the early return, so a failed insertion leaves no order behind.
    std::optional<NameList> orderBefore = std::exchange(gOrderBeforeInsertion, std::nullopt);
    if (error != 0 || !DocHasFormDict(source)) return;
    const bool rebuild = ObjDictGetBoolean(FormDictGet(source), key::NeedAppearances) == true;

    const Progress progress{last - first};
    // `first` and `last` are source pages, both included, while the copies follow `after` in the
    // target. With after 4, first 2 and last 3, pages 5 and 6 are adopted.
    for (int32_t i = 0; i <= last - first; ++i) {
        progress.SetValue(i);
        AdoptPage(AcquiredPage{target, after + 1 + i}, rebuild);
    }

    // Needs all pages adopted, since it orders the fields that joined since the saved order.
    if (orderBefore) CalcOrderMergeInserted(source, target, *std::move(orderBefore));
    DocScriptsCopy(source, target);
    // Closing writes the merged order, and opening runs the document-level scripts again, now with
    // the copied ones. The window is fetched first because closing drops the record that names it.
    if (const ViewDoc window = DocJSGetView(target)) {
        DocJSClose(window, true);
        DocJSOpen(window);
    }
}

void NotifyPagesWillDelete(ModelDoc doc, int32_t first, int32_t last, void*) {
    for (int32_t index = first; index <= last; ++index) {
        const std::vector<ModelAnnot> widgets = PageAnnotsOfSubtype(AcquiredPage{doc, index}, key::Widget);
        for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
            const FieldNode node = FieldNodeFindByDict(ModelAnnotGetObj(*widget));
            if (!node) continue;
            // Asked before the node leaves the index. If both widgets of a field are on deleted
            // pages, the first leaves the name in the order and the second, by then the last,
            // takes it out.
            CalcOrderRemove(doc, node, false);
            FieldIndexRemoveNode(node);
        }
    }
}

void NotifyAnnotFlagsChanged(ModelAnnot annot, Atom changed, ErrorCode error, void*) {
    if (error == 0 && changed == key::F) FieldSetFlagsDeep(FieldNodeFromAnnot(annot));
}

}  // namespace

void PageNotifyRegister() {
    Listen(notification::AnnotAdded, Callback(NotifyAnnotAdded));
    Listen(notification::AnnotWillRemove, Callback(NotifyAnnotWillDelete));
    Listen(notification::PagesWillInsert, Callback(NotifyPagesWillInsert));
    Listen(notification::PagesDidInsert, Callback(NotifyPagesInserted));
    Listen(notification::PagesWillDelete, Callback(NotifyPagesWillDelete));
    Listen(notification::AnnotDidChange, Callback(NotifyAnnotFlagsChanged));
}

}  // namespace folivo::forms
