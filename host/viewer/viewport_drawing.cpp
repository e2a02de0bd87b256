// A viewport's picture: repainting it, and the operations that draw on it.
#include <QPainter>
#include <algorithm>

#include "host/viewer/annot_handlers.h"
#include "host/viewer/page_widget.h"
#include "host/viewer/viewer.h"
#include "host/viewer/viewport.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

constexpr QColor kDesk{0x6B, 0x70, 0x78};
constexpr QColor kShadow{0, 0, 0, 0x40};
constexpr QPoint kShadowOffset{2, 2};
/// How far a handler may draw outside its annotation.
constexpr int kOverhang = 3;
/// Beyond this, keeping track of what is invalid costs more than repainting what lies between.
constexpr int kMostPatches = 64;

struct Drawer {
    DrawProc procedure;
    void* client;
    bool operator==(const Drawer&) const = default;
};

std::vector<Drawer> gDrawers;
bool gRepainting = false;

QColor ToColor(const ColorValue& color) {
    const auto at = [&](int index) { return std::clamp(static_cast<float>(color.c[index].ToDouble()), 0.0F, 1.0F); };
    switch (color.space) {
        case ColorSpace::Gray: return QColor::fromRgbF(at(0), at(0), at(0));
        case ColorSpace::Rgb: return QColor::fromRgbF(at(0), at(1), at(2));
        case ColorSpace::Cmyk: return QColor::fromCmykF(at(0), at(1), at(2), at(3));
        default: return Qt::transparent;
    }
}

/// A handler that fails must not keep the rest from being drawn, nor raise an alert at each repaint.
void DrawOverPage(PageView view, const QRect& area) {
    BestEffort([&] {
        for (const ModelAnnot annot : AnnotsIn(view, ui::FromQt(area.marginsAdded(QMargins{} + kOverhang)))) {
            BestEffort([&] { DrawAnnot(view, annot); });
        }
    });
    for (const Drawer& drawer : std::vector{gDrawers}) {
        BestEffort([&] { drawer.procedure(view, ui::FromQt(area), drawer.client); });
    }
}

QPen FramePen(const QColor& color, double width, std::span<const Fixed> dashes) {
    QPen pen{color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
    if (dashes.empty()) return pen;
    // An odd number of lengths repeats with dashes and gaps exchanged.
    QList<qreal> pattern;
    for (size_t i = 0; i < 2 * dashes.size(); ++i) {
        pattern.push_back(std::max(1.0, dashes[i % dashes.size()].ToDouble()) / width);
    }
    pen.setDashPattern(pattern);
    return pen;
}

/// Takes a picture's place during a repaint of a part of it, which clips the handlers to what was invalid. Repaints do
/// not nest, so one serves every page view.
QImage& Scratch(const QImage& picture) {
    static QImage scratch;
    if (scratch.size() != picture.size()) scratch = QImage{picture.size(), picture.format()};
    scratch.setDevicePixelRatio(picture.devicePixelRatio());
    return scratch;
}

}  // namespace

bool IsRepainting() { return gRepainting; }

void Viewport::SetBackground(std::optional<ColorValue> color) {
    background_ = color ? ToColor(*color) : kDesk;
    Invalidate(widget_.rect());
}

void Viewport::Invalidate(const QRect& area) {
    invalid_ += area & widget_.rect();
    if (invalid_.rectCount() > kMostPatches) invalid_ = invalid_.boundingRect();
    if (!invalid_.isEmpty() && !repaint_.isActive()) repaint_.start(0);
}

void Viewport::InvalidatePage() {
    cache_.ForgetPage();
    Invalidate(widget_.rect());
}

void Viewport::Resume() {
    if (suspensions_ > 0 && --suspensions_ == 0) Invalidate({});
}

void Viewport::DrawNow() {
    if (suspensions_ > 0 || gRepainting || gPaintsHeld || invalid_.isEmpty()) return;
    const ScopedValue repainting{gRepainting, true};
    const PageView self = handle();
    const QRegion area = std::exchange(invalid_, {});
    const std::optional<int32_t> chosenPage = std::exchange(focusPage, {});

    // What is repainted whole needs no clipping, and is drawn in place.
    const bool whole = area == QRegion{widget_.rect()};
    QImage* const scratch = whole ? nullptr : &Scratch(picture_);
    if (scratch) picture_.swap(*scratch);
    BestEffort([&] { DrawPage(area.boundingRect()); });
    DrawOverPage(self, area.boundingRect());
    if (!Find(self)) return;
    focusPage = chosenPage;
    if (scratch) {
        picture_.swap(*scratch);
        QPainter painter{&picture_};
        painter.setClipRegion(area);
        painter.drawImage(0, 0, *scratch);
    }
    widget_.update(area);
}

void Viewport::DrawPage(const QRect& area) {
    QPainter painter{&picture_};
    painter.setClipRect(area);
    painter.fillRect(area, background_);
    painter.fillRect(pageRect_.translated(kShadowOffset), kShadow);
    painter.fillRect(pageRect_, Qt::white);

    const double ratio = picture_.devicePixelRatio();
    const QRect visible = (pageRect_ & widget_.rect()).translated(-pageRect_.topLeft());
    if (visible.isEmpty() || !gDrawsPageContent) return;
    const QRect pixels = QTransform::fromScale(ratio, ratio).mapRect(visible);
    const auto& [picture, place] = cache_.Page(page(), view_.zoom.ToDouble() * ratio, pixels);
    painter.translate(pageRect_.topLeft());
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(place.topLeft(), picture);
}

void Viewport::DrawForm(ObjHandle form, const QRect& place) {
    if (!place.intersects(widget_.rect()) || !gDrawsPageContent) return;
    const QSize pixels = place.size() * picture_.devicePixelRatio();
    const QImage picture = cache_.Form(form, pixels, ModelPageGetRotate(FocusPage()));
    Paint(place, [&](QPainter& painter) { painter.drawImage(place, picture); });
}

void Viewport::Paint(const QRect& area, const std::function<void(QPainter&)>& paint) {
    QPainter painter{&picture_};
    painter.setClipRect(area);
    paint(painter);
    widget_.update(area);
}

void Viewport::Invert(const QRegion& area) {
    widget_.update(area);
    inverted_ = inverted_.xored(area);
}

void Viewport::Present(QPainter& painter) const {
    painter.drawImage(0, 0, picture_);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    for (const QRect& part : inverted_) painter.fillRect(part, Qt::white);
}

void ViewPageViewInvalidateRect(PageView view, std::optional<DevRect> rect) {
    Viewport::From(view).Invalidate(ui::ToQt(rect.value_or(ViewPageViewGetAperture(view))).normalized());
}

void ViewPageViewDrawNow(PageView view) { Viewport::From(view).DrawNow(); }

void ViewPageViewSuspendDraw(PageView view) { Viewport::From(view).Suspend(); }

void ViewPageViewResumeDraw(PageView view) {
    if (Viewport* viewport = Viewport::Find(view)) viewport->Resume();
}

void ViewAddDrawProc(DrawProc draw, void* client) { gDrawers.push_back({draw, client}); }

void ViewRemoveDrawProc(DrawProc draw, void* client) { std::erase(gDrawers, Drawer{draw, client}); }

const DrawContext* ViewPageViewAcquireDC(PageView view) { return &Viewport::From(view).context(); }

ColorValue ViewPageViewGetColor(PageView view) { return Viewport::From(view).color; }

void ViewPageViewSetColor(PageView view, const ColorValue& color) {
    if (Viewport* viewport = Viewport::Find(view)) viewport->color = color;
}

void ViewPageViewFillRect(PageView view, const DevRect& rect) {
    Viewport& viewport = Viewport::From(view);
    const QRect area = ui::ToQt(rect);
    viewport.Paint(area, [&](QPainter& painter) { painter.fillRect(area, ToColor(viewport.color)); });
}

void ViewPageViewDrawRectFrame(PageView view, const DevRect& rect, Fixed width, std::span<const Fixed> dashes) {
    Viewport& viewport = Viewport::From(view);
    const double thickness = std::max(1, width.Round());
    viewport.Paint(ui::ToQt(rect), [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(FramePen(ToColor(viewport.color), thickness, dashes));
        painter.drawRect(QRectF{ui::ToQt(rect)}.marginsRemoved(QMarginsF{} + thickness / 2));
    });
}

void ViewPageViewInvertRect(PageView view, const DevRect& rect) { Viewport::From(view).Invert(ui::ToQt(rect)); }

void ViewPageViewDrawDragRect(PageView view, const DevRect& rect) {
    const auto [left, right] = std::minmax(rect.left, rect.right);
    const auto [top, bottom] = std::minmax(rect.top, rect.bottom);
    ViewPageViewAcquireDC(view)->canvas->FocusFrame({left, top, right, bottom});
}

void ViewPageViewDrawObj(PageView view, ObjHandle appearance, const DevRect& rect) {
    Viewport::From(view).DrawForm(appearance, ui::ToQt(rect));
}

}  // namespace folivo::host
