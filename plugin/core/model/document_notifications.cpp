// The form of a document that opens, is saved and closes.
#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/node.h"
#include "plugin/core/model/notifications.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

void DocStartForm(ViewDoc window) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    FieldIndexAddDoc(doc);
    DocJSOpen(window);
    if (!ViewDocIsValid(window)) return;

    const ObjHandle form = FormDictOrNull(FormDictGet(doc));
    if (FieldIndex::Of(doc).usable && ObjDictGetBoolean(form, key::NeedAppearances) == true) {
        EnumAnnotsOfSubtype(doc, key::Widget, [](ModelAnnot widget, ModelPage) {
            WidgetRegenAppearance(widget);
            return true;
        });
        ObjDictRemove(form, key::NeedAppearances);
    }
    BrowserDataRestore(window);
}

void DocDidOpen(ViewDoc window, ErrorCode status, void*) {
    if (status != 0 || !ViewDocIsValid(window)) return;
    // A form whose index or scripts could not start would not work, so the opening fails whole.
    if (Try([&] { DocStartForm(window); }) && ViewDocIsValid(window)) ViewCloseDoc(window, true);
}

void DocWillSave(ModelDoc doc, const SaveParams* params, void*) {
    // The edit ends first, because its commit may store a password. No failure keeps passwords from being cleared.
    // Fields chosen with the form tool hold nothing to commit, and stay chosen.
    BestEffort([&] {
        for (const ViewDoc window : ViewListDocs()) {
            if (ViewDocGetModelDoc(window) == doc && ViewDocGetSelectionType(window) != key::Fields)
                ViewDocClearSelection(window);
        }
    });
    // The clean-up runs scripts, which use the order; so the order is dropped only afterwards.
    BestEffort([&] { CalcOrderFlushForDoc(doc, SaveParams{}); });
    BestEffort([&] { FormDictPrepareSave(FormDictGet(doc)); });
    const bool newFile = params->flags.has(SaveFlag::NewFile);
    if (newFile) BestEffort([&] { CalcOrderFlushForDoc(doc, *params); });

    if (FieldIndex* index = FieldIndex::Find(doc)) {
        if (newFile) index->Clear();
        index->usable = false;
    }
}

void FieldIndexMarkUsable(ModelDoc doc, ErrorCode, void*) {
    if (FieldIndex* index = FieldIndex::Find(doc)) index->usable = !index->closing;
}

void DocWillClose(ViewDoc window, void*) {
    if (std::ranges::count(ViewListDocs(), window) == 0) return;
    const ModelDoc doc = ViewDocGetModelDoc(window);
    BestEffort([&] { BrowserDataSave(window); });
    BestEffort([&] { DocJSClose(window, false); });

    FieldIndex& index = FieldIndex::Of(doc);
    index.Clear();
    index.usable = false;
    index.closing = true;
}

void DocDidClose(ViewDoc, void*) { FieldIndexPurge(); }

/// Rebuilds a widget that takes one of the changed attributes from the form.
void FieldAttrsRefresh(FieldNode node, Attrs changed) {
    if (!FieldNodeIsWidget(node)) return;
    const ObjHandle form = FieldNodeGetFormDict(node);
    for (const Attr attr : kAllAttrs) {
        if (changed.has(attr) && ObjEqual(FieldGetInheritable(node, attr), FormDictGetAttr(form, attr))) {
            FieldMarkNeedsAppearance(node);
        }
    }
    if (FieldNeedsAppearance(node)) FieldRebuildOrReset(node);
}

void FieldAttrsChanged(FieldEventData* event, void*) {
    for (const FieldNode node : FieldList(event->doc, {.leavesOnly = true}))
        FieldAttrsRefresh(node, event->changedAttrs);
}

}  // namespace

bool DocNotifyRegister() {
    Listen(notification::ViewDocDidOpen, Callback(DocDidOpen));
    Listen(notification::DocWillSave, Callback(DocWillSave));
    Listen(notification::DocDidSave, Callback(FieldIndexMarkUsable));
    Listen(notification::ViewDocWillClose, Callback(DocWillClose));
    Listen(notification::ViewDocDidClose, Callback(DocDidClose));
    BroadcastAddListener(Broadcast::AttrsChanged, Callback(FieldAttrsChanged), nullptr, nullptr);
    return true;
}

void WidgetRegenAppearance(ModelAnnot widget) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    if (FieldNodeIsWidget(node)) FieldRebuildOrReset(node);
}

}  // namespace folivo::forms
