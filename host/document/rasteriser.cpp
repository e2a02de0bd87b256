#include "host/document/rasteriser.h"

#include <poppler-qt6.h>

#include <QCache>
#include <QGuiApplication>

#include "host/document/document.h"
#include "host/objects/copier.h"
#include "host/objects/pdf_file.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

constexpr double kPointsPerInch = 72;
int64_t gRasterised = 0;
/// A larger picture of a form is made this large and stretched.
constexpr QSize kLargestForm{4096, 4096};

using Entries = std::vector<std::pair<Atom, ObjHandle>>;

/// The file that the PDF library is shown.
class OnePageFile {
public:
    ObjDoc doc() const { return store_.handle(); }
    ObjHandle Copy(ObjHandle object) { return copier_.Copy(object); }

    /// The file with its one page, which has these entries.
    QByteArray Write(Entries pageEntries) {
        const ObjHandle pages = ObjDictGet(store_.Root(), "Pages"_name);
        pageEntries.insert(pageEntries.end(), {{"Type"_name, NewName(doc(), "Page"_name)}, {"Parent"_name, pages}});
        ObjDictPut(pages, "Kids"_name, NewArray(doc(), {NewDict(doc(), Storage::Indirect, pageEntries)}));
        ObjDictPut(pages, "Count"_name, ObjNewInteger(doc(), Storage::Direct, 1));
        return QByteArray::fromStdString(store_.file().Write());
    }

    /// Counted: each is a page or a form about to be drawn.
    static std::unique_ptr<Poppler::Document> Load(const QByteArray& bytes) {
        // The library makes its global state as the first of its documents opens and drops it as the last one closes,
        // which for a page that leaves nothing open would be at each picture of a form, and costs more than the
        // picture. A document that lasts as long as the process keeps that state.
        static const Poppler::Document* const kKeeper = Read(OnePageFile{}.Write({})).release();
        (void)kKeeper;
        ++gRasterised;
        return Read(bytes);
    }

private:
    static std::unique_ptr<Poppler::Document> Read(const QByteArray& bytes) {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, {});
        auto file = Poppler::Document::loadFromData(bytes);
        if (!file) Raise(kErrDamagedFile);
        file->setRenderHint(Poppler::Document::Antialiasing);
        file->setRenderHint(Poppler::Document::TextAntialiasing);
        return file;
    }

    Store store_;
    // Links lead to other pages, and through their actions to fields.
    Copier copier_{store_.handle(), [](ObjHandle object) {
                       return NameOf(Lookup(object, "Type"_name)) == "Page"_name || IsWidgetDict(object);
                   }};
};

QImage RenderPart(const Poppler::Document& file, double scale, const QRect& part) {
    const std::unique_ptr<Poppler::Page> page = file.page(0);
    if (!page) Raise(kErrDamagedFile);
    const double dpi = scale * kPointsPerInch;
    return page->renderToImage(dpi, dpi, part.x(), part.y(), part.width(), part.height());
}

QTransform MatrixOf(ObjHandle array) {
    const std::vector<ObjHandle> elements = ElementsOf(array);
    if (elements.size() != 6) return {};
    const auto at = [&](size_t index) { return NumberOf(elements[index]).value_or(0_fx); };
    return ToQt(Matrix{at(0), at(1), at(2), at(3), at(4), at(5)});
}

/// What turns `from` and lays it over `to`, in a space where y grows upwards.
QTransform Fitting(const QRectF& from, int32_t rotation, const QSizeF& to) {
    const QTransform turn = QTransform{}.rotate(-rotation);
    const QRectF turned = turn.mapRect(from);
    return turn * QTransform::fromTranslate(-turned.x(), -turned.y()) *
           QTransform::fromScale(to.width() / turned.width(), to.height() / turned.height());
}

std::string PaintingOperators(const QTransform& m) {
    std::string content;
    for (const double number : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) {
        content += QByteArray::number(number, 'f', 6).toStdString() + ' ';
    }
    return content + "cm /Form Do";
}

}  // namespace

int64_t RasterisedCount() { return gRasterised; }

QTransform ToQt(const Matrix& m) {
    return {m.a.ToDouble(), m.b.ToDouble(), m.c.ToDouble(), m.d.ToDouble(), m.h.ToDouble(), m.v.ToDouble()};
}

QRectF ToQt(const FixedRect& rect) {
    return {QPointF{rect.left.ToDouble(), rect.bottom.ToDouble()}, QPointF{rect.right.ToDouble(), rect.top.ToDouble()}};
}

QSizeF PageSize(ModelPage page) {
    const QSizeF size = ToQt(ModelPageGetCropBox(page)).size();
    return ModelPageGetRotate(page) % 180 == 0 ? size : size.transposed();
}

PageRasteriser::PageRasteriser(ModelPage page) {
    const ObjHandle dict = ModelPageGetObj(page);
    std::vector<ObjHandle> annots = ElementsOf(Lookup(dict, "Annots"_name));
    // The library would paint widgets whatever it is told, and they are their handler's to draw. It passes over
    // whatever has no kind, and a page left with nothing to draw is not made into a file.
    std::erase_if(annots, [](ObjHandle annot) {
        return !IsA(Lookup(annot, "Subtype"_name), ObjType::Name) || IsWidgetDict(annot);
    });
    if (annots.empty() && !ObjDictHasKey(dict, "Contents"_name)) return;

    OnePageFile file;
    for (ObjHandle& annot : annots) annot = file.Copy(annot);
    file_ = OnePageFile::Load(file.Write({
        {"MediaBox"_name, NewRect(file.doc(), ModelPageGetCropBox(page))},
        {"Rotate"_name, ObjNewInteger(file.doc(), Storage::Direct, ModelPageGetRotate(page))},
        {"Resources"_name, file.Copy(PageInherited(dict, "Resources"_name))},
        {"Contents"_name, file.Copy(ObjDictGet(dict, "Contents"_name))},
        {"Group"_name, file.Copy(ObjDictGet(dict, "Group"_name))},
        {"Annots"_name, NewArray(file.doc(), annots)},
    }));
}

PageRasteriser::~PageRasteriser() = default;

QImage PageRasteriser::Render(double scale, const QRect& part) const {
    if (file_) return RenderPart(*file_, scale, part);
    QImage paper{part.size(), QImage::Format_RGB32};
    paper.fill(Qt::white);
    return paper;
}

QRectF FormBounds(ObjHandle form) {
    const ObjHandle dict = ObjStreamGetDict(form);
    const FixedRect box = RectOf(ObjDictGet(dict, "BBox"_name)).value_or(FixedRect{});
    return MatrixOf(ObjDictGet(dict, "Matrix"_name)).mapRect(ToQt(box));
}

QImage RasteriseForm(ObjHandle form, QSize size, int32_t rotation) {
    const QRectF bounds = FormBounds(form);
    if (bounds.isEmpty() || size.isEmpty()) return {};
    size = size.boundedTo(kLargestForm);

    OnePageFile file;
    const ObjDoc doc = file.doc();
    const ObjHandle copy = file.Copy(form);
    ObjDictPut(ObjStreamGetDict(copy), "Subtype"_name, NewName(doc, "Form"_name));
    const ObjHandle forms = NewDict(doc, Storage::Direct, {{"Form"_name, copy}});
    const std::string content = PaintingOperators(Fitting(bounds, rotation, size));
    const QByteArray bytes = file.Write({
        {"MediaBox"_name, NewRect(doc, {.top = Fixed::FromInt(size.height()), .right = Fixed::FromInt(size.width())})},
        {"Resources"_name, NewDict(doc, Storage::Direct, {{"XObject"_name, forms}})},
        {"Contents"_name, NewStream(doc, content, ObjNewDict(doc, Storage::Direct))},
    });
    // The file says all that the picture shows, so a form that has been drawn so before, in this document or in
    // another, is not drawn again: the widgets of a form often look alike, and an appearance that is made again
    // after an edit often looks as it did.
    static QCache<QByteArray, QImage> pictures{kFormPictureBytes};
    if (const QImage* known = pictures.object(bytes)) return *known;
    const auto loaded = OnePageFile::Load(bytes);
    loaded->setRenderHint(Poppler::Document::IgnorePaperColor);
    const QImage picture = RenderPart(*loaded, 1, QRect{{}, size});
    const qsizetype cost = picture.sizeInBytes() + bytes.size();
    // Once they fill all but the last sixteenth, a new picture pushes out at least the oldest one even where it would
    // fit beside it, so that their number stops growing: from then on, each picture kept frees the blocks it takes.
    if (kFormPictureBytes - pictures.totalCost() < kFormPictureBytes / 16 && pictures.totalCost() > 0) {
        pictures.setMaxCost(pictures.totalCost() - 1);
        pictures.setMaxCost(kFormPictureBytes);
    }
    pictures.insert(bytes, new QImage{picture}, cost);
    return picture;
}

ObjHandle NormalAppearance(ModelAnnot annot) {
    ObjHandle normal = Lookup(Lookup(annot.object, "AP"_name), "N"_name);
    if (IsA(normal, ObjType::Dict)) normal = Lookup(normal, NameOf(Lookup(annot.object, "AS"_name)));
    return IsA(normal, ObjType::Stream) ? normal : ObjHandle{};
}

void ModelDrawObjToWindow(ObjHandle form, ui::Canvas& canvas, const Matrix& matrix) {
    const QRectF place = ToQt(matrix).mapRect(FormBounds(form));
    ui::EnsureApplication();
    const QRect target = place.toRect();
    if (target.isEmpty()) return;
    const QSize pixels = (target.size() * qApp->devicePixelRatio()).boundedTo(kLargestForm);
    canvas.Draw(ui::FromQt(RasteriseForm(form, pixels, 0)), ui::FromQt(target));
}

}  // namespace folivo::host
