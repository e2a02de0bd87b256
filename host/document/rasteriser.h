// Pictures of pages and of Form XObjects. Each is made from a one-page PDF that holds nothing else.
#pragma once

#include <QImage>
#include <QTransform>
#include <memory>

#include "sdk/document.h"

namespace Poppler {
class Document;
}

namespace folivo::host {

QTransform ToQt(const Matrix& matrix);
/// With the bottom edge as its y.
QRectF ToQt(const FixedRect& rect);
/// In points, as the page is shown.
QSizeF PageSize(ModelPage page);

/// A page as it was when this was made, without its widgets.
class PageRasteriser {
public:
    explicit PageRasteriser(ModelPage page);
    ~PageRasteriser();

    /// A part of the page at `scale` pixels to a point, on white.
    QImage Render(double scale, const QRect& part) const;
    /// Nothing on the page: every picture of it is white.
    bool blank() const { return !file_; }

private:
    /// Null for a page with nothing on it.
    std::unique_ptr<Poppler::Document> file_;
};

/// Where a Form XObject paints: its BBox under its Matrix.
QRectF FormBounds(ObjHandle form);
/// A Form XObject that fills `size`, turned clockwise by `rotation` degrees, on a transparent ground.
QImage RasteriseForm(ObjHandle form, QSize size, int32_t rotation);
/// What the pictures of forms that RasteriseForm keeps, for any document to show again, take at most.
inline constexpr qsizetype kFormPictureBytes = 16 << 20;

/// How many pages and forms have been handed to the rasteriser since the start, for those who must know that nothing
/// was drawn.
int64_t RasterisedCount();

/// An annotation's normal appearance in its present state; the null object without one.
ObjHandle NormalAppearance(ModelAnnot annot);

}  // namespace folivo::host
