// A page view: one page, zoomed and scrolled, and the picture of it that handlers draw on.
#pragma once

#include <QRegion>
#include <QTimer>

#include "host/viewer/picture_cache.h"
#include "host/viewer/viewer.h"
#include "sdk/tracked.h"

namespace folivo::host {

class PageWidget;

/// The device rectangle of a rectangle of a page.
DevRect MapRect(const QTransform& toDevice, const FixedRect& rect);

/// Has the viewports follow the changes to their documents.
void ViewportsStart();

/// Whether a page view is being repainted.
bool IsRepainting();

/// It calls no plug-in except where it says so. After such a call it may be gone.
class Viewport : public Tracked<Viewport, PageView> {
public:
    Viewport(ViewDoc window, ModelDoc doc, PageWidget& widget);
    ~Viewport();

    ViewDoc window() const { return window_; }
    Document& document() const { return Document::From(doc_); }
    PageWidget& widget() const { return widget_; }

    int32_t pageIndex() const;
    ModelPage page() const { return document().Page(pageIndex()); }
    ModelPage FocusPage() const;
    QTransform ToDevice(ModelPage page) const;
    /// Where the shown page is, in device space.
    QRect pageRect() const { return pageRect_; }
    QPoint scrollLimit() const { return scrollLimit_; }

    const ViewDef& view() const { return view_; }
    /// Comes as near to `wanted` as the document and the window allow, and tells the listeners of what has changed.
    void Show(const ViewDef& wanted);
    /// After a change to the window's size or the document's pages. Tells the listeners too.
    void LayOutAgain();
    /// What is around the page; nothing for the usual colour.
    void SetBackground(std::optional<ColorValue> color);

    void Invalidate(const QRect& area);
    /// Invalidates everything, and forgets the picture of the page.
    void InvalidatePage();
    /// Has the handlers repaint what is invalid.
    void DrawNow();
    void Suspend() { ++suspensions_; }
    void Resume();

    const DrawContext& context() const { return context_; }
    void DrawForm(ObjHandle form, const QRect& place);
    /// Paints on the picture within `area`.
    void Paint(const QRect& area, const std::function<void(QPainter&)>& paint);
    /// Inverts what is on show. It lies above the picture, so a repaint during a press leaves it whole.
    void Invert(const QRegion& area);
    void EndInversion() { Invert(inverted_); }
    /// Puts the picture on the screen.
    void Present(QPainter& painter) const;

    std::optional<int32_t> focusPage;
    ColorValue color;
    DevPoint mouse;
    ModelAnnot hovered;
    /// The page has had its open action, and not yet its close action.
    bool pageIsOpen = false;
    std::vector<ViewDef> viewsBehind, viewsAhead;

private:
    ViewChanges LayOut(const ViewDef& wanted);
    Fixed ZoomFor(const ViewDef& wanted, QSizeF pageSize) const;
    void DrawPage(const QRect& area);

    const ViewDoc window_;
    const ModelDoc doc_;
    PageWidget& widget_;

    ViewDef view_;
    /// The shown page's dictionary, by which it is found again when pages come and go.
    ObjHandle pageDict_;
    QRect pageRect_;
    QPoint scrollLimit_;
    QColor background_;

    /// Until its window is first laid out, the widget has only the size that Qt gives one that has none, and the
    /// pictures wait for the real one.
    bool provisional_ = true;
    /// Handlers draw outside paint events too, so the window shows this.
    QImage picture_;
    std::unique_ptr<ui::Canvas> canvas_;
    DrawContext context_;
    PictureCache cache_;
    QRegion invalid_;
    QRegion inverted_;
    int32_t suspensions_ = 0;
    QTimer repaint_;
};

}  // namespace folivo::host
