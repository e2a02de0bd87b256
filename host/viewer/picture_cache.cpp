/*
 * Keeps one rendered part of the current page, and form pictures up to a limit in bytes, so that
 * repainting seldom has to rasterise.
 */
#include "host/viewer/picture_cache.h"

namespace folivo::host {

const PictureCache::PagePart& PictureCache::Page(ModelPage page, double scale, const QRect& wanted) {
    // This many pixels around what is wanted make scrolling cheap, and bound the memory at any zoom.
    constexpr int kReach = 1500;
    // The page itself is not compared, so ForgetPage must come before a change of page.
    if (scale == scale_ && page_.place.contains(wanted)) return page_;
    if (!rasteriser_) rasteriser_ = std::make_unique<PageRasteriser>(page);
    // United with `wanted`, which may reach past the page, so that the kept part always contains
    // it.
    const QRect whole = QRect{{}, (PageSize(page) * scale).toSize()} | wanted;
    if (rasteriser_->blank()) {
        page_ = {QImage{}, whole};
    } else {
        const QRect place = wanted.marginsAdded(QMargins{} + kReach) & whole;
        page_ = {rasteriser_->Render(scale, place), place};
    }
    scale_ = scale;
    return page_;
}

void PictureCache::ForgetPage() {
    rasteriser_.reset();
    page_ = {};
}

QImage PictureCache::Form(ObjHandle form, QSize size, int32_t rotation) {
    const FormKey key{ObjIdentity(form), FormBounds(form), size, rotation};
    if (const QImage* known = forms_.object(key)) return *known;
    QImage picture = RasteriseForm(form, size, rotation);
    // The cache deletes a picture that exceeds its whole limit at once, hence the copy.
    forms_.insert(key, new QImage{picture}, picture.sizeInBytes());
    return picture;
}

}  // namespace folivo::host
