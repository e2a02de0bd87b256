// A page's geometry. A page handle is the identity of the page's dictionary.
#include <algorithm>

#include "host/document/document.h"
#include "host/support/notifier.h"

namespace folivo::host {
namespace {

// Stands in for a MediaBox that is absent or has no area.
constexpr FixedRect kLetterPaper{.left = 0_fx, .top = 792_fx, .right = 612_fx, .bottom = 0_fx};

ObjHandle DictOf(ModelPage page) {
    // The upper half of the word is the owner and the lower half the object's id:
    // 0x0000000300000011 is object 17 of owner 3.
    return {static_cast<uint32_t>(page.word() >> 32), static_cast<uint32_t>(page.word())};
}

bool HasArea(const FixedRect& rect) { return rect.width() > 0_fx && rect.height() > 0_fx; }

void ChangeEntry(ModelPage page, Atom key, ObjHandle value) {
    // ModelPageGetObj raises for a handle that is not a page of an open document, so nothing is
    // written or announced then. Listeners are told once the new value is in place.
    ObjDictPut(ModelPageGetObj(page), key, value);
    ModelPageNotifyContentsChanged(page);
}

}  // namespace

Document& Document::OfPage(ModelPage page) {
    Document* document = OfObjects(ObjDoc{DictOf(page).owner});
    if (!document || document->PageIndex(DictOf(page)) < 0) Raise(kErrBadArgument);
    return *document;
}

int32_t ModelDocGetPageCount(ModelDoc doc) { return Document::From(doc).pageCount(); }

ModelPage ModelDocAcquirePage(ModelDoc doc, int32_t index) {
    Document& document = Document::From(doc);
    const ModelPage page = document.Page(index);
    ++document.acquiredPages;
    return page;
}

void ModelPageRelease(ModelPage page) {
    // This goes by the owner alone and not through OfPage, so a page deleted since it was acquired
    // can still be released.
    if (Document* document = Document::OfObjects(ObjDoc{DictOf(page).owner})) --document->acquiredPages;
}

int32_t ModelPageNumFromObj(ObjHandle page) {
    const Document* document = Document::OfObjects(ObjDoc{page.owner});
    return document ? document->PageIndex(page) : -1;
}

ModelDoc ModelPageGetDoc(ModelPage page) { return Document::OfPage(page).handle(); }

int32_t ModelPageGetNumber(ModelPage page) { return Document::OfPage(page).PageIndex(DictOf(page)); }

ObjHandle ModelPageGetObj(ModelPage page) {
    // Called only for its check, which raises if the page is no longer in its document.
    Document::OfPage(page);
    return DictOf(page);
}

int32_t ModelPageGetRotate(ModelPage page) {
    const int32_t degrees = NumberOf(PageInherited(ModelPageGetObj(page), "Rotate"_name)).value_or(0_fx).Round();
    // The result is 0, 90, 180 or 270, also for negative or odd values: -90 gives -1, then 3, then
    // 270; 450 gives 5, then 1, then 90; 100 is cut down to 90.
    return (degrees / 90 % 4 + 4) % 4 * 90;
}

FixedRect ModelPageGetMediaBox(ModelPage page) {
    const auto box = RectOf(PageInherited(ModelPageGetObj(page), "MediaBox"_name));
    return box && HasArea(*box) ? *box : kLetterPaper;
}

FixedRect ModelPageGetCropBox(ModelPage page) {
    const FixedRect media = ModelPageGetMediaBox(page);
    const FixedRect crop = RectOf(PageInherited(DictOf(page), "CropBox"_name)).value_or(media);
    // The part that both boxes share. As y grows upwards, the top is the smaller of the two tops
    // and the bottom the larger of the bottoms. Boxes that do not meet give no area, and the media
    // box is answered.
    const FixedRect common{std::max(crop.left, media.left), std::min(crop.top, media.top),
                           std::min(crop.right, media.right), std::max(crop.bottom, media.bottom)};
    return HasArea(common) ? common : media;
}

FixedRect ModelPageGetBounds(ModelPage page) {
    FixedRect bounds = ModelPageGetMediaBox(page);
    for (const ObjHandle annot : ElementsOf(Lookup(DictOf(page), "Annots"_name))) {
        // An annotation without a Rect counts as the bounds so far and changes nothing.
        const FixedRect rect = RectOf(Lookup(annot, "Rect"_name)).value_or(bounds);
        bounds = {std::min(rect.left, bounds.left), std::max(rect.top, bounds.top), std::max(rect.right, bounds.right),
                  std::min(rect.bottom, bounds.bottom)};
    }
    return bounds;
}

void ModelPageSetRotate(ModelPage page, int32_t degrees) {
    // The degrees are stored as given; ModelPageGetRotate brings them into range when they are
    // read.
    ChangeEntry(page, "Rotate"_name, ObjNewInteger(ObjGetDoc(DictOf(page)), Storage::Direct, degrees));
}

void ModelPageSetMediaBox(ModelPage page, const FixedRect& box) {
    ChangeEntry(page, "MediaBox"_name, NewRect(ObjGetDoc(DictOf(page)), box));
}

void ModelPageSetCropBox(ModelPage page, const FixedRect& box) {
    ChangeEntry(page, "CropBox"_name, NewRect(ObjGetDoc(DictOf(page)), box));
}

namespace {

// Turns the crop box and moves its lower left corner to the origin. At 90, a box of 612 by 792
// from the origin sends its corner (612, 0) to (0, 0) and (0, 792) to (792, 612).
Matrix DefaultMatrix(ModelPage page, const FixedRect& crop) {
    const auto [left, top, right, bottom] = crop;
    switch (ModelPageGetRotate(page)) {
        case 90: return {0_fx, -1_fx, 1_fx, 0_fx, -bottom, right};
        case 180: return {-1_fx, 0_fx, 0_fx, -1_fx, right, top};
        case 270: return {0_fx, 1_fx, -1_fx, 0_fx, top, -left};
        default: return {.h = -left, .v = -bottom};
    }
}

}  // namespace

Matrix ModelPageGetDefaultMatrix(ModelPage page) { return DefaultMatrix(page, ModelPageGetCropBox(page)); }

Matrix ModelPageGetDrawMatrix(ModelPage page) {
    const FixedRect crop = ModelPageGetCropBox(page);
    const Matrix upright = DefaultMatrix(page, crop);
    // The height is that of the turned box, 612 for a 612 by 792 page at 90, so that after the
    // flip the top edge lies at 0 and y grows downwards.
    const Fixed height = SupMatrixTransformRect(upright, crop).height();
    return SupMatrixConcat({.d = -1_fx, .v = height}, upright);
}

void ModelPageNotifyContentsChanged(ModelPage page) { Notify(notification::PageContentsDidChange, page); }

}  // namespace folivo::host
