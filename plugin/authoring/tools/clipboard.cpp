/*
 * Copies selected widgets into a one-page document held in a global, and pastes them from there
 * into the page that a window shows. Copying empties the global first, builds the new document
 * aside and moves it in as the last step, so a failure leaves the clipboard empty and not half
 * filled. Pasting only reads the contents, so the same ones can be pasted again.
 */
#include "plugin/authoring/tools/clipboard.h"

#include "platform/ui/desktop.h"
#include "plugin/authoring/tools/page_edges.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/pages.h"
#include "plugin/script/layer.h"
#include "sdk/owned.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr FixedRect kClipboardPage = RectSet(0_fx, 0_fx, 612_fx, 792_fx);

// The widgets in `contents` live in `doc`, so the two are replaced and emptied together.
struct FieldClipboard {
    OwnedModelDoc doc;
    FieldSelection contents;
};
FieldClipboard gClipboard;

FixedPoint CentreOf(const FixedRect& rect) { return {rect.left + rect.width() / 2, rect.bottom + rect.height() / 2}; }

void Copy(ViewDoc window, const FieldSelection& selection, std::vector<ModelAnnot>& copied) {
    const ModelPage source = AnnotGetPageRepair(ViewDocGetPageView(window), selection.anchor());
    OwnedModelDoc doc{ModelDocCreate()};
    ModelPageRelease(ModelDocCreatePage(doc, -1, kClipboardPage));
    const AcquiredPage page{doc, 0};
    // With the rotation of the source page the widgets need no turn on the way in, and Paste can
    // still read from this page how they faced.
    ModelPageSetRotate(page, ModelPageGetRotate(source));

    const WindowlessView view{doc};
    FieldSelection contents = FieldSelectionCopy(selection, {window, source}, {view, page}, ModelAnnotGetRect, &copied);
    ModelDocClearFlags(doc, DocFlag::Modified);
    gClipboard = {std::move(doc), std::move(contents)};
}

void Paste(ViewDoc window) {
    const PageView view = ViewDocGetPageView(window);
    const ModelPage target = ViewPageViewGetPage(view);
    const AcquiredPage source{gClipboard.doc, 0};

    // The group is turned so that it looks on the screen as it did where it was copied.
    const Matrix turn = MatrixRotate({}, ModelPageGetRotate(source) - ModelPageGetRotate(target));
    // The turn may carry the group far from where it was. Only the centre of the turned bounds
    // counts, since moving it to `to` makes up for wherever the turn has put it.
    const FixedPoint from = CentreOf(SupMatrixTransformRect(turn, gClipboard.contents.Bounds()));
    const FixedPoint to = CentreOf(ViewPageViewDeviceToRect(view, ViewPageViewGetAperture(view)));
    const auto place = [&](ModelAnnot widget) {
        return RectMoved(SupMatrixTransformRect(turn, ModelAnnotGetRect(widget)), to.x - from.x, to.y - from.y);
    };

    const WindowlessView clipboard{gClipboard.doc};
    FieldSelection pasted = FieldSelectionCopy(gClipboard.contents, {clipboard, source}, {window, target}, place);
    if (pasted.empty()) return ui::Beep(ui::BeepKind::Error);
    FieldSelectionSet(window, std::move(pasted));
}

}  // namespace

std::vector<ModelAnnot> FieldClipboardCopy(ViewDoc window, const FieldSelection& selection) {
    const ScriptPause noScripts;
    FieldClipboardClose();
    std::vector<ModelAnnot> copied;
    // A value from Try means an error. The widgets copied until then are struck off the answer,
    // because the document that they reached was not kept.
    if (Try([&] { Copy(window, selection, copied); })) copied.clear();
    if (copied.empty()) ui::Beep(ui::BeepKind::Error);
    return copied;
}

bool FieldSelCanPaste(ViewDoc window) { return !gClipboard.contents.empty() && FormToolIsActive(window); }

void FieldSelPaste(ViewDoc window) {
    if (!FieldSelCanPaste(window)) return;
    const ScriptPause noScripts;
    BestEffort([&] { Paste(window); });
}

void FieldClipboardClose() { gClipboard = {}; }

}  // namespace folivo::forms
