// Finding windows and pages, and beginning to edit.
#include "plugin/core/model/view_helpers.h"

#include <list>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/permissions.h"

namespace folivo::forms {
namespace {

uint16_t gCommitKey = 0;

// The address of a record is the client data of its idle procedure, so the record must stay in the
// queue until that procedure is unregistered.
struct DeferredSelection {
    ModelAnnot widget;
    ViewDoc window;
};
// A list, because its elements keep their addresses while others are added or removed, and the
// viewer holds those addresses.
std::list<DeferredSelection> gDeferred;

/// Whether the annotation is on the page. If so, its P says so afterwards.
bool FindAndRepair(ModelPage page, ModelAnnot annot) {
    if (ModelPageGetAnnotIndex(page, annot) < 0) return false;
    // The guard has to exist before the write below, so that repairing P does not count as a
    // change to the document.
    const KeepModifiedFlag unmodified{ModelPageGetDoc(page)};
    ObjDictPut(ModelAnnotGetObj(annot), key::P, ModelPageGetObj(page));
    return true;
}

// Declared ahead because Dequeue names it to unregister it, while its own body calls Dequeue.
void AnnotDeferIdle(void* record);

// Unregisters first, then destroys the record, so that the viewer never holds the address of a
// dead one. The match is by address, so two requests for the same widget and window stay separate.
// The caller's pointer dangles afterwards.
void Dequeue(DeferredSelection* record) {
    ViewRemoveIdleProc(AnnotDeferIdle, record);
    gDeferred.remove_if([&](const DeferredSelection& each) { return &each == record; });
}

void AnnotDeferIdle(void* record) {
    // Out of the queue first: what follows may raise, or show an alert under which the viewer idles again.
    const auto [widget, window] = *static_cast<DeferredSelection*>(record);
    Dequeue(static_cast<DeferredSelection*>(record));

    // Holds copies, since the record is gone by now. It is asked again after each step that may
    // close the window or delete the widget.
    const auto stillThere = [widget = widget, window = window] {
        return ViewDocIsValid(window) && ModelAnnotIsValid(widget);
    };
    // A widget that is on no page cannot be shown, so the present selection is left as it is.
    if (!stillThere() || AnnotGetPage(widget) < 0) return;
    ViewDocClearSelection(window);
    if (!stillThere()) return;
    const PageView view = ViewDocGetPageView(window);
    ViewPageViewGoToPage(view, AnnotGetPage(widget));
    if (!stillThere()) return;
    ViewPageViewSetFocusPage(view, AnnotGetPage(widget));
    ViewScrollRectIntoView(view, widget);
    FieldTypeDispatchBeginEdit(window, widget);
}

void AnnotDeferCancel(ViewDoc window, void*) {
    for (auto next = gDeferred.begin(); next != gDeferred.end();) {
        // The iterator moves on before Dequeue erases the element, which would otherwise
        // invalidate it.
        DeferredSelection& record = *next++;
        if (record.window == window) Dequeue(&record);
    }
}

}  // namespace

bool MenuTemplateEnabled(void*) {
    const ViewDoc window = ViewGetActiveDoc();
    return window && !ViewDocIsExternal(window) && DocFormsEditable(ViewDocGetModelDoc(window));
}

ViewDoc ViewFindForDoc(ObjDoc doc) {
    for (const ViewDoc window : ViewListDocs()) {
        if (ModelDocGetObjDoc(ViewDocGetModelDoc(window)) == doc) return window;
    }
    return nullptr;
}

ModelAnnot ViewDocSelectedAnnot(ViewDoc window) {
    // The selection data is a ModelAnnot only under the type Annotation, so the pointer is
    // followed only after that test.
    const auto* selected = static_cast<const ModelAnnot*>(ViewDocGetSelection(window));
    return selected && ViewDocGetSelectionType(window) == key::Annotation ? *selected : ModelAnnot{};
}

bool SelectionIsForm(ViewDoc window) {
    const Atom type = ViewDocGetSelectionType(window);
    return type == key::Fields || type == key::TextEditSelection ||
           ModelAnnotGetSubtype(ViewDocSelectedAnnot(window)) == key::Widget;
}

void DocEndEdit(ViewDoc window) {
    if (ViewDocIsValid(window) && SelectionIsForm(window)) ViewDocClearSelection(window);
}

ModelPage AnnotGetPageRepair(PageView view, ModelAnnot annot) {
    // The loop moves the focus from page to page; this sets it back to the view's page number on
    // the way out.
    const ScopeExit refocus{[&] { ViewPageViewSetFocusPage(view, ViewPageViewGetPageNum(view)); }};
    const ObjHandle claimed = ObjDictGet(ModelAnnotGetObj(annot), key::P);
    ModelPage page;
    for (int32_t index = ViewPageViewGetFirstVisiblePage(view); index <= ViewPageViewGetLastVisiblePage(view);
         ++index) {
        ViewPageViewSetFocusPage(view, index);
        page = ViewPageViewGetPage(view);
        // The cheap comparison with P comes first, and the page's annotations are searched only
        // when it fails. Without a match, `page` is left at the last visible page.
        if (ObjEqual(claimed, ModelPageGetObj(page)) || FindAndRepair(page, annot)) break;
    }
    return page;
}

int32_t AnnotGetPage(ModelAnnot annot) {
    return TryOr(-1, [&] {
        const ObjHandle dict = ModelAnnotGetObj(annot);
        // A dictionary in P is taken at its word. Only without one are all the pages searched,
        // which is slow in a long document but repairs P for the next call.
        if (const ObjHandle claimed = ObjDictGet(dict, key::P); ObjIsDict(claimed)) return ModelPageNumFromObj(claimed);
        const ModelDoc doc = ObjGetModelDoc(dict);
        for (int32_t index = 0; index < ModelDocGetPageCount(doc); ++index) {
            if (FindAndRepair(AcquiredPage{doc, index}, annot)) return index;
        }
        return -1;
    });
}

bool FieldTypeDispatchIsEditing(ViewDoc window, ModelAnnot widget) {
    return FieldTypeIsEditing(FieldTypeOfWidget(widget), widget, ViewDocGetPageView(window));
}

void FieldTypeDispatchBeginEdit(ViewDoc window, ModelAnnot widget) {
    const Atom kind = FieldGetKind(widget);
    if (kind == key::Button && ModelAnnotGetSubtype(ViewDocSelectedAnnot(window)) == key::Movie) return;
    FieldTypeBeginEdit(FieldTypeFind(kind), widget, ViewDocGetPageView(window));
}

void AnnotDeferSelect(ViewDoc window, ModelAnnot widget) {
    static bool listening = false;
    // The flag is set only after Listen returns, so a registration that raises is tried again at
    // the next call.
    if (!listening) Listen(notification::ViewDocDidClose, Callback(AnnotDeferCancel));
    listening = true;
    DeferredSelection& record = gDeferred.emplace_back(DeferredSelection{widget, window});
    // If the idle procedure cannot be added, nothing would ever take the record out of the queue,
    // so it is dropped here.
    const OnFailure forget{[&] { Dequeue(&record); }};
    ViewAddIdleProc(AnnotDeferIdle, &record, 0);
}

void CommitKeySet(uint16_t key) { gCommitKey = key; }

uint16_t CommitKeyGet() { return gCommitKey; }

}  // namespace folivo::forms
