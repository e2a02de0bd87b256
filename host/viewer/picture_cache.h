#pragma once

#include <QCache>

#include "host/document/rasteriser.h"

namespace folivo::host {

/// The pictures that a page view has used lately.
class PictureCache {
public:
    struct PagePart {
        QImage picture;
        /// Where it lies in the whole page's picture.
        QRect place;
    };

    /// Holds at least `wanted` of the page at `scale` pixels to a point, or no picture for a page that is all white.
    /// It is the same page until ForgetPage.
    const PagePart& Page(ModelPage page, double scale, const QRect& wanted);
    void ForgetPage();

    /// The picture that RasteriseForm draws, kept by the stream, its bounds, size and rotation, so that an appearance
    /// drawn lately is not drawn again.
    QImage Form(ObjHandle form, QSize size, int32_t rotation);

private:
    static constexpr qsizetype kMostBytesOfForms = 64 << 20;

    /// A stream's data never changes, but its dictionary may place it anew.
    struct FormKey {
        uint64_t identity;
        QRectF bounds;
        QSize size;
        int32_t rotation;

        bool operator==(const FormKey&) const = default;
        friend size_t qHash(const FormKey& key, size_t seed) { return qHashMulti(seed, key.identity, key.size); }
    };

    std::unique_ptr<PageRasteriser> rasteriser_;
    double scale_ = 0;
    PagePart page_;
    QCache<FormKey, QImage> forms_{kMostBytesOfForms};
};

}  // namespace folivo::host
