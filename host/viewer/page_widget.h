#pragma once

#include <QWidget>

#include "sdk/types.h"

namespace folivo::host {

/// The widget of a page view: it shows the viewport's picture and passes input on. Editors are its children.
class PageWidget : public QWidget {
public:
    PageWidget();

    void Attach(PageView view) { view_ = view; }
    void MoveChildren(QPoint distance);

private:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// The picture shows no focus, so focus coming and going repaints nothing.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent* event) override;
    /// Tab belongs to the page's fields.
    bool focusNextPrevChild(bool) override { return false; }

    void LayOutAgain();

    PageView view_;
    /// What the wheel has turned towards the next step of zoom or the next page.
    int wheelRest_ = 0;
};

}  // namespace folivo::host
