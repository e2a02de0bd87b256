// The Doc methods that spawn, show and print pages.
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/pages.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/doc_methods.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {

using js::Call;

js::Value DocGetNthTemplate(DocRef record, const Call& call) {
    call.RequireCount(1);
    const int32_t index = call[0].integer();
    return TemplateGetName(record->doc, index);
}

void DocSpawnPageFromTemplate(DocRef record, const Call& call) {
    call.RequireCount(1, 4);
    const std::string name = ViewerTextOf(call[0]);
    const int32_t asked = call.integerOr(1, -1);
    const ModelDoc doc = record->doc;
    const int32_t pageCount = ModelDocGetPageCount(doc);
    const bool exists = asked >= 0 && asked < pageCount;
    // With five pages, asking for 2 overlays page 2, or, when the fourth argument is false,
    // inserts after page 1 so that the new page becomes 2. Asking for -1 or 7 gives page 5: a new
    // one after the last, which is 4.
    const int32_t page = exists ? asked : pageCount;
    const bool overlay = exists && call.booleanOr(3, true);
    // Must be read before the spawn. If the page holds three annotations now, those from index 3
    // on are the spawned ones. On a new page all are new, hence 0.
    const int32_t firstNewAnnot = overlay ? ModelPageGetAnnotCount(AcquiredPage{doc, page}) : 0;

    const CursorScope busy{CursorGet(CursorId::Wait)};
    const auto spawn = [&] {
        return TemplateSpawn(doc, doc, name, overlay ? page : page - 1, overlay ? kSpawnOverlay : kSpawnNewPage);
    };
    // A spawn that answers false and one that raises are treated alike, and the call goes no
    // further to the renaming.
    if (!TryOr(false, spawn)) js::Stop();
    if (call.booleanOr(2, true)) TemplateRenameFields(doc, name, page, firstNewAnnot);
}

void DocGotoNamedDest(DocRef record, const Call& call) {
    call.RequireCount(1);
    const TextStr name = PdfTextOf(call[0]);
    // The window is required before the name is looked at, so a document that is not shown fails
    // even with an empty name.
    const PageView view = ViewDocGetPageView(DocRequireWindow(record));
    // A destination without a name would be one by page.
    if (!name.empty()) ViewPageViewGoToDest(view, {.name = name.bytes()});
}

void DocScroll(const Call& call) {
    call.RequireCount(2);
    const FixedPoint shown{Fixed::FromInt(call[0].integer()), Fixed::FromInt(call[1].integer())};
    // The record is taken from the object only once it is known to be open. A closed document or
    // one without a view ends quietly below, but bad arguments have already failed.
    const ViewDoc window = DocIsOpen(call.self()) ? call.datum<DocRef>()->view : nullptr;
    if (!window) return;

    const PageView view = ViewDocGetPageView(window);
    // The default matrix leads from user space to the page as displayed. The script's point is in
    // the latter, while an XYZ destination has its left and top in user space, so the inverse is
    // needed.
    const Matrix toUserSpace = SupMatrixInvert(ModelPageGetDefaultMatrix(ViewPageViewGetPage(view)));
    const FixedPoint point = SupMatrixTransformPoint(toUserSpace, shown);
    ViewPageViewGoToDest(
        view,
        {.page = ViewPageViewGetPageNum(view), .fit = CoreAtomFromString("XYZ"), .left = point.x, .top = point.y});
}

void DocPrint(DocRef record, const Call& call) {
    call.RequireCount(1, 4);
    // A first page without a last one is refused: the call takes one, three or four arguments.
    js::Require(call.count() != 2, js::Error::InvalidArguments);
    const PrintParams params{.interactive = call[0].boolean(),
                             .cancellable = !call[3].boolean(),
                             .firstPage = call.integerOr(1, 0),
                             .lastPage = call.integerOr(2, 0)};
    ViewDocPrint(DocRequireWindow(record), params);
}

}  // namespace folivo::forms
