#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <cstdio>

#include "platform/ui/qt/bridge.h"

namespace folivo::ui {

struct Image::Pixels {
    QImage image;
};

namespace {

struct FaceRow {
    QStringList families;
    QFont::StyleHint fallback;
};

FaceRow RowOf(Face face) {
    switch (face) {
        case Face::Serif: return {{"Nimbus Roman", "Times New Roman"}, QFont::Serif};
        case Face::Mono: return {{"Nimbus Mono PS", "Courier New"}, QFont::Monospace};
        case Face::Symbol: return {{"Standard Symbols PS", "Symbol"}, QFont::Serif};
        case Face::Dingbats: return {{"D050000L", "ZapfDingbats"}, QFont::SansSerif};
        // A page's Japanese fonts advance their Latin letters as Helvetica and Times-Roman do, where the screen's
        // Japanese fonts give them half the width of a kana: those letters come from the Latin face, the rest from the
        // Japanese one.
        case Face::Gothic: return {{"Nimbus Sans", "IPAGothic", "IPAexGothic", "Noto Sans CJK JP"}, QFont::SansSerif};
        case Face::Mincho: return {{"Nimbus Roman", "IPAMincho", "IPAexMincho", "Noto Serif CJK JP"}, QFont::Serif};
        default: return {{"Nimbus Sans", "Arial"}, QFont::SansSerif};
    }
}

DevRect Around(const QPolygon& points) { return FromQt(points.boundingRect()); }

class ImageCanvas : public Canvas {
public:
    ImageCanvas(QImage& image, std::function<void(const DevRect&)> changed)
        : image_(image), changed_(std::move(changed)) {}

    void Fill(const DevRect& rect, Color color) override {
        Paint(rect, [&](QPainter& painter) { painter.fillRect(ToQt(rect), ToQt(color)); });
    }

    void Frame(const DevRect& rect, Color color, LineStyle style) override {
        Paint(rect, [&](QPainter& painter) { Outline(painter, rect, color, style); });
    }

    void Line(DevPoint from, DevPoint to, Color color, LineStyle style) override {
        Paint(Around({ToQt(from), ToQt(to)}), [&](QPainter& painter) { Stroke(painter, from, to, color, style); });
    }

    void FocusFrame(const DevRect& rect) override {
        Paint(rect, [&](QPainter& painter) {
            painter.setCompositionMode(QPainter::CompositionMode_Difference);
            Outline(painter, rect, kWhite, LineStyle::Dotted);
        });
    }

    void Invert(const DevRect& rect) override {
        Paint(rect, [&](QPainter& painter) {
            painter.setCompositionMode(QPainter::CompositionMode_Difference);
            painter.fillRect(ToQt(rect), Qt::white);
        });
    }

    void Text(DevPoint topLeft, std::string_view text, const TextStyle& style) override {
        const FontMetrics metrics = Measure(style.font);
        const QRect box{ToQt(topLeft), QSize{TextWidth(style.font, text), metrics.height()}};
        // Slanted letters reach beyond their box.
        const QRect reach = box.adjusted(-box.height(), 0, box.height(), 0);
        Paint(style.clip.value_or(FromQt(reach)), [&](QPainter& painter) {
            if (style.clip) painter.setClipRect(ToQt(*style.clip));
            if (style.background) painter.fillRect(box, ToQt(*style.background));
            painter.setFont(ToQt(style.font));
            painter.setPen(ToQt(style.color));
            painter.drawText(topLeft.x, topLeft.y + metrics.ascent, ToQt(text));
        });
    }

    void Draw(const Image& image, const DevRect& target) override {
        Paint(target, [&](QPainter& painter) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(ToQt(target), ToQt(image));
        });
    }

private:
    template <class Body>
    void Paint(const DevRect& area, Body body) {
        if (image_.isNull() || area.width() <= 0 || area.height() <= 0) return;
        {
            QPainter painter{&image_};
            body(painter);
        }
        if (changed_) changed_(area);
    }

    /// Pixel by pixel rather than with a pen, whose ends and dots would depend on the screen's density: from `from`
    /// up to but not including `to`, every other one when dotted. Steps that miss the image are not taken.
    static void Stroke(QPainter& painter, DevPoint from, DevPoint to, Color color, LineStyle style) {
        const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
        const int64_t length = std::max(std::abs(dx), std::abs(dy));
        const int64_t stride = style == LineStyle::Dotted ? 2 : 1;
        const QColor paint = ToQt(color);
        const QRect image{0, 0, painter.device()->width(), painter.device()->height()};
        if (length > 0 && (dx == 0 || dy == 0)) return StrokeLevel(painter, from, dx, dy, length, stride, paint);
        for (int64_t step = 0; step < length; step += stride) {
            const double along = static_cast<double>(step) / static_cast<double>(length);
            const QPoint pixel{from.x + qRound(dx * along), from.y + qRound(dy * along)};
            if (image.contains(pixel)) painter.fillRect(pixel.x(), pixel.y(), 1, 1, paint);
        }
    }

    /// A level or upright line: its steps are its pixels, and a solid one is a single run of them.
    static void StrokeLevel(QPainter& painter, DevPoint from, int64_t dx, int64_t dy, int64_t length, int64_t stride,
                            const QColor& paint) {
        const bool level = dy == 0;
        const int64_t start = level ? from.x : from.y, across = level ? from.y : from.x;
        const int64_t size = level ? painter.device()->width() : painter.device()->height();
        const int64_t acrossSize = level ? painter.device()->height() : painter.device()->width();
        if (across < 0 || across >= acrossSize) return;
        // The steps whose pixels lie on the image.
        const bool forward = (level ? dx : dy) > 0;
        int64_t first = std::max<int64_t>(0, forward ? -start : start - (size - 1));
        const int64_t last = std::min(length - 1, forward ? size - 1 - start : start);
        first += (stride - first % stride) % stride;
        if (first > last) return;

        const auto place = [&](int64_t step) { return static_cast<int>(forward ? start + step : start - step); };
        const auto fill = [&](int64_t low, int64_t count) {
            level
                ? painter.fillRect(static_cast<int>(low), static_cast<int>(across), static_cast<int>(count), 1, paint)
                : painter.fillRect(static_cast<int>(across), static_cast<int>(low), 1, static_cast<int>(count), paint);
        };
        if (stride == 1) return fill(std::min(place(first), place(last)), last - first + 1);
        for (int64_t step = first; step <= last; step += stride) fill(place(step), 1);
    }

    static void Outline(QPainter& painter, const DevRect& rect, Color color, LineStyle style) {
        const int32_t right = rect.right - 1, bottom = rect.bottom - 1;
        const DevPoint corners[] = {{rect.left, rect.top}, {right, rect.top}, {right, bottom}, {rect.left, bottom}};
        for (size_t side = 0; side < 4; ++side) Stroke(painter, corners[side], corners[(side + 1) % 4], color, style);
    }

    QImage& image_;
    std::function<void(const DevRect&)> changed_;
};

}  // namespace

Color ColorOf(ThemeColor role) {
    constexpr QPalette::ColorRole kRoles[] = {
        QPalette::Base,  QPalette::Text,     QPalette::Highlight, QPalette::HighlightedText, QPalette::Button,
        QPalette::Light, QPalette::Midlight, QPalette::Dark,      QPalette::Shadow};
    EnsureApplication();
    return FromQt(QApplication::palette().color(QPalette::Active, kRoles[static_cast<size_t>(role)]));
}

QFont ToQt(const Font& font) {
    EnsureApplication();
    QFont qtFont = QApplication::font();
    if (font.face != Face::Dialog) {
        const FaceRow row = RowOf(font.face);
        qtFont.setFamilies(row.families);
        qtFont.setStyleHint(row.fallback);
        qtFont.setHintingPreference(QFont::PreferNoHinting);
        qtFont.setKerning(false);
    }
    qtFont.setBold(font.bold);
    qtFont.setItalic(font.italic);
    // The font engine gives up on larger sizes, and a file may ask for any.
    constexpr double kLargest = 4096;
    const double pixels = std::min(font.pixels, kLargest);
    if (pixels <= 0) return qtFont;
    // The engine takes whole pixels only; the advances make up the fraction, so that lines end where they would.
    const int whole = std::max(static_cast<int>(std::lround(pixels)), 1);
    qtFont.setPixelSize(whole);
    if (font.face != Face::Dialog && pixels != whole) {
        constexpr double kUnchanged = 100;
        qtFont.setLetterSpacing(QFont::PercentageSpacing, kUnchanged * pixels / whole);
    }
    return qtFont;
}

FontMetrics Measure(const Font& font) {
    const QFontMetrics metrics{ToQt(font)};
    return {metrics.ascent(), metrics.descent(), std::max(metrics.leading(), 0)};
}

int32_t TextWidth(const Font& font, std::string_view text) {
    // Up to the last pixel that the letters touch, which their advances may fall short of.
    const QFontMetricsF metrics{ToQt(font)};
    const QString letters = ToQt(text);
    return static_cast<int32_t>(
        std::ceil(std::max(metrics.horizontalAdvance(letters), metrics.boundingRect(letters).right())));
}

Image FromQt(QImage image) {
    if (image.isNull()) return {};
    return {std::make_shared<Image::Pixels>(std::move(image))};
}

QImage ToQt(const Image& image) { return image ? image.pixels->image : QImage{}; }

Image Image::FromData(std::string_view bytes) {
    return FromQt(QImage::fromData(QByteArrayView{bytes.data(), std::ssize(bytes)}));
}

int32_t Image::width() const { return ToQt(*this).width(); }
int32_t Image::height() const { return ToQt(*this).height(); }
Image Image::Cropped(const DevRect& part) const { return FromQt(ToQt(*this).copy(ToQt(part))); }

Cursor Cursor::FromData(std::string_view xpm) {
    Cursor cursor{.image = Image::FromData(xpm)};
    if (const size_t values = xpm.find('"'); values != xpm.npos) {
        const std::string rest{xpm.substr(values + 1)};
        std::sscanf(rest.c_str(), "%*d %*d %*d %*d %d %d", &cursor.hotSpot.x, &cursor.hotSpot.y);
    }
    return cursor;
}

QCursor ToQt(const Cursor& cursor) {
    constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor,   Qt::IBeamCursor,     Qt::WaitCursor,
                                           Qt::CrossCursor,   Qt::OpenHandCursor,  Qt::PointingHandCursor,
                                           Qt::SizeAllCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor};
    if (!cursor.image) return kShapes[static_cast<size_t>(cursor.shape)];
    return QCursor{QPixmap::fromImage(ToQt(cursor.image)), cursor.hotSpot.x, cursor.hotSpot.y};
}

std::unique_ptr<Canvas> CanvasOver(QImage& image, std::function<void(const DevRect&)> changed) {
    return std::make_unique<ImageCanvas>(image, std::move(changed));
}

}  // namespace folivo::ui
