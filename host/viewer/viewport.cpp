// A viewport's geometry.
#include "host/viewer/viewport.h"

#include <algorithm>

#include "host/support/notifier.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/frame.h"
#include "host/viewer/page_widget.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

/// Around the page, in device units.
constexpr int kMargin = 12;
constexpr Fixed kLeastZoom = 0.08_fx;
constexpr Fixed kMostZoom = 16_fx;
constexpr Fixed kMostPreferredZoom = 1.5_fx;

/// Where the page's edge goes along one axis: it is centred where there is room.
int PageEdge(int windowLength, int pageLength, int scroll) {
    return std::max(kMargin, (windowLength - pageLength) / 2) - scroll;
}

/// Keeps a coordinate from a file small enough for sums and differences.
int32_t ToCoordinate(double value) {
    constexpr double kFarthest = 1 << 28;
    return static_cast<int32_t>(std::floor(std::clamp(value, -kFarthest, kFarthest) + 0.5));
}

FixedPoint ToFixed(QPointF point) { return {Fixed::FromDouble(point.x()), Fixed::FromDouble(point.y())}; }

QTransform FocusToDevice(PageView view) {
    const Viewport& viewport = Viewport::From(view);
    return viewport.ToDevice(viewport.FocusPage());
}

Viewport* ViewportOf(ModelDoc doc) {
    const ViewDoc window = WindowShowing(doc);
    return window ? &DocWindow::From(window).viewport() : nullptr;
}

void InvalidateAnnot(ModelAnnot annot) {
    constexpr int kRoomForFrames = 3;
    Viewport* viewport = ViewportOf(ModelDocFromObjDoc(ObjGetDoc(annot.object)));
    if (!viewport || ViewPageViewGetAnnotPage(viewport->handle(), annot) < 0) return;
    if (!IsWidget(annot)) return viewport->InvalidatePage();
    const DevRect place = MapRect(viewport->ToDevice(viewport->page()), ModelAnnotGetRect(annot));
    viewport->Invalidate(ui::ToQt(place).marginsAdded(QMargins{} + kRoomForFrames));
}

void PagesChanged(ModelDoc doc) {
    if (Viewport* viewport = ViewportOf(doc)) viewport->LayOutAgain();
}

void PagesWillGo(ModelDoc doc, int32_t first, int32_t last, void*) {
    const Viewport* viewport = ViewportOf(doc);
    if (viewport && viewport->pageIndex() >= first && viewport->pageIndex() <= last) {
        ViewDocClearSelection(viewport->window());
    }
}

/// The pictures of page views are as large as their windows, which mostly have one size: the picture of a view that
/// has closed serves the next one, which is spared a buffer as large as its window.
QImage& SparePicture() {
    // Never destroyed: a viewer that lasts as long as the process closes its views after the statics have ended.
    static auto* spare = new QImage;
    return *spare;
}

QImage NewPicture(QSize size) {
    if (SparePicture().size() == size) return std::exchange(SparePicture(), {});
    return QImage{size, QImage::Format_RGB32};
}

void ContentsChanged(ModelPage page, void*) {
    Viewport* viewport = ViewportOf(ModelPageGetDoc(page));
    if (!viewport || viewport->page() != page) return;
    viewport->InvalidatePage();
    viewport->LayOutAgain();
}

}  // namespace

DevRect MapRect(const QTransform& toDevice, const FixedRect& rect) {
    const QRectF r = toDevice.mapRect(ToQt(rect).normalized());
    return {ToCoordinate(r.left()), ToCoordinate(r.top()), ToCoordinate(r.right()), ToCoordinate(r.bottom())};
}

void ViewportsStart() {
    using namespace notification;
    Listen(AnnotAdded, [](ModelAnnot annot, ModelPage, void*) { InvalidateAnnot(annot); });
    Listen(AnnotWillRemove, [](ModelPage page, int32_t at, void*) { InvalidateAnnot(ModelPageGetAnnot(page, at)); });
    Listen(AnnotWillChange, [](ModelAnnot annot, Atom, void*) { InvalidateAnnot(annot); });
    Listen(AnnotDidChange, [](ModelAnnot annot, Atom, ErrorCode, void*) { InvalidateAnnot(annot); });
    Listen(PageContentsDidChange, ContentsChanged);
    Listen(PagesDidInsert, [](ModelDoc doc, auto...) { PagesChanged(doc); });
    Listen(PagesWillDelete, PagesWillGo);
    Listen(PagesDidDelete, [](ModelDoc doc, auto...) { PagesChanged(doc); });
}

Viewport::Viewport(ViewDoc window, ModelDoc doc, PageWidget& widget)
    : window_(window),
      doc_(doc),
      widget_(widget),
      canvas_(ui::CanvasOver(picture_, [&widget](const DevRect& area) { widget.update(ui::ToQt(area)); })),
      context_{ui::Wrap(&widget).handle(), canvas_.get()} {
    repaint_.setSingleShot(true);
    repaint_.callOnTimeout([this] { DrawNow(); });
    SetBackground(std::nullopt);
    LayOut({.zoomType = gAttended ? ZoomType::Preferred : ZoomType::NoVary});
    provisional_ = false;
    widget.Attach(handle());
}

Viewport::~Viewport() {
    if (!picture_.isNull()) SparePicture() = std::move(picture_);
}

int32_t Viewport::pageIndex() const {
    const int32_t found = document().PageIndex(pageDict_);
    return found >= 0 ? found : std::min(view_.page, document().pageCount() - 1);
}

ModelPage Viewport::FocusPage() const {
    return focusPage && *focusPage < document().pageCount() ? document().Page(*focusPage) : page();
}

QTransform Viewport::ToDevice(ModelPage page) const {
    const double zoom = view_.zoom.ToDouble();
    return ToQt(ModelPageGetDrawMatrix(page)) * QTransform{zoom, 0, 0, zoom, 1.0 * pageRect_.x(), 1.0 * pageRect_.y()};
}

void Viewport::Show(const ViewDef& wanted) {
    const ViewChanges changes = LayOut(wanted);
    if (!changes.empty()) Notify(notification::PageViewDidChange, handle(), changes);
}

void Viewport::LayOutAgain() {
    ViewDef same = view_;
    same.page = pageIndex();
    Show(same);
}

Fixed Viewport::ZoomFor(const ViewDef& wanted, QSizeF pageSize) const {
    const Fixed toWidth = Fixed::FromDouble((widget_.width() - 2 * kMargin - 1) / pageSize.width());
    const Fixed toHeight = Fixed::FromDouble((widget_.height() - 2 * kMargin - 1) / pageSize.height());
    switch (wanted.zoomType) {
        case ZoomType::FitPage: return std::min(toWidth, toHeight);
        case ZoomType::FitWidth:
        case ZoomType::FitVisibleWidth: return toWidth;
        case ZoomType::FitHeight: return toHeight;
        case ZoomType::Preferred: return std::min(toWidth, kMostPreferredZoom);
        default: return wanted.zoom;
    }
}

ViewChanges Viewport::LayOut(const ViewDef& wanted) {
    const int32_t index = std::clamp(wanted.page, 0, document().pageCount() - 1);
    const ObjHandle dict = document().PageDict(index);
    const QSizeF points = PageSize(document().Page(index));
    const Fixed zoom = std::clamp(ZoomFor(wanted, points), kLeastZoom, kMostZoom);
    const QSize size = (points * zoom.ToDouble()).toSize();
    const QSize room = widget_.size();

    scrollLimit_ = {std::max(0, size.width() + 2 * kMargin - room.width()),
                    std::max(0, size.height() + 2 * kMargin - room.height())};
    const DevPoint scroll{std::clamp(wanted.scroll.x, 0, scrollLimit_.x()),
                          std::clamp(wanted.scroll.y, 0, scrollLimit_.y())};
    const QPoint corner{PageEdge(room.width(), size.width(), scroll.x),
                        PageEdge(room.height(), size.height(), scroll.y)};

    ViewChanges changes;
    changes.set(ViewChange::Page, ObjIdentity(dict) != ObjIdentity(pageDict_));
    changes.set(ViewChange::Zoom, zoom != view_.zoom);
    changes.set(ViewChange::Scroll, corner != pageRect_.topLeft());
    changes.set(ViewChange::Size, picture_.size() != room * widget_.devicePixelRatioF() || size != pageRect_.size());
    if (changes.has(ViewChange::Page)) {
        focusPage.reset();
        hovered = {};
        widget_.setToolTip({});
        cache_.ForgetPage();
    }
    widget_.MoveChildren(corner - pageRect_.topLeft());
    view_ = {.page = index, .zoomType = wanted.zoomType, .zoom = zoom, .scroll = scroll};
    pageDict_ = dict;
    pageRect_ = {corner, size};

    if (changes.has(ViewChange::Size) && !provisional_) {
        picture_ = NewPicture(room * widget_.devicePixelRatioF());
        picture_.setDevicePixelRatio(widget_.devicePixelRatioF());
        picture_.fill(background_);
    }
    if (!changes.empty()) Invalidate(widget_.rect());
    Frame::RefreshAllSoon();
    return changes;
}

ViewDoc ViewPageViewGetDoc(PageView view) { return Viewport::From(view).window(); }

int32_t ViewPageViewGetPageNum(PageView view) { return Viewport::From(view).pageIndex(); }
int32_t ViewPageViewGetFirstVisiblePage(PageView view) { return ViewPageViewGetPageNum(view); }
int32_t ViewPageViewGetLastVisiblePage(PageView view) { return ViewPageViewGetPageNum(view); }
bool ViewPageViewIsPageVisible(PageView view, int32_t page) { return page == ViewPageViewGetPageNum(view); }

int32_t ViewPageViewSetFocusPage(PageView view, int32_t page) {
    Viewport* viewport = Viewport::Find(view);
    if (!viewport) return -1;
    const int32_t shown = viewport->pageIndex();
    const auto chosen = page < 0 || page == shown ? std::nullopt : std::optional{page};
    return std::exchange(viewport->focusPage, chosen).value_or(shown);
}

ModelPage ViewPageViewGetPage(PageView view) { return Viewport::From(view).FocusPage(); }

Fixed ViewPageViewGetZoom(PageView view) { return Viewport::From(view).view().zoom; }
ZoomType ViewPageViewGetZoomType(PageView view) { return Viewport::From(view).view().zoomType; }
DevRect ViewPageViewGetAperture(PageView view) { return ui::FromQt(Viewport::From(view).widget().rect()); }

DevPoint ViewPageViewPointToDevice(PageView view, FixedPoint point) {
    const QPointF mapped = FocusToDevice(view).map(QPointF{point.x.ToDouble(), point.y.ToDouble()});
    return {ToCoordinate(mapped.x()), ToCoordinate(mapped.y())};
}

FixedPoint ViewPageViewDeviceToPoint(PageView view, DevPoint point) {
    return ToFixed(FocusToDevice(view).inverted().map(QPointF{ui::ToQt(point)}));
}

DevRect ViewPageViewRectToDevice(PageView view, const FixedRect& rect) { return MapRect(FocusToDevice(view), rect); }

FixedRect ViewPageViewDeviceToRect(PageView view, const DevRect& rect) {
    const FixedPoint a = ViewPageViewDeviceToPoint(view, {rect.left, rect.top});
    const FixedPoint b = ViewPageViewDeviceToPoint(view, {rect.right, rect.bottom});
    return {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

DevRect ViewPageViewGetAnnotRect(PageView view, ModelAnnot annot) {
    return ViewPageViewRectToDevice(view, ModelAnnotGetRect(annot));
}

}  // namespace folivo::host
