#pragma once

#include <QMainWindow>

#include "sdk/types.h"

class QLabel;
class QScrollBar;
class QShortcut;

namespace folivo::host {

class PageWidget;
class Viewport;

/// A top-level window: menu bar, toolbars, one page view with its scroll bars, and a status line.
class Frame : public QMainWindow {
public:
    /// Null makes the empty frame, which is on show while no document is.
    explicit Frame(ViewDoc window);
    ~Frame() override;

    /// Once the current event is over, has every frame show the present menus, buttons, title and position.
    static void RefreshAllSoon();

    PageWidget& pageWidget() const { return *page_; }
    void Activate();
    void SetFullScreen(bool on);
    /// Shows the page number and zoom of `viewport`, this frame's, in the status line.
    void ShowPlace(const Viewport& viewport);

private:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    void Refresh();
    void RebuildMenus();
    void RebuildToolbars();
    void ShowBars();
    void RefreshButtons();
    void RefreshPosition();
    void FollowScrollBars();

    const ViewDoc window_;
    PageWidget* page_;
    QScrollBar* across_;
    QScrollBar* down_;
    /// Both null until one of them is to be shown.
    QToolBar* toolbar_ = nullptr;
    QToolBar* palette_ = nullptr;
    QLabel* position_;
    std::vector<QShortcut*> shortcuts_;
    uint64_t menusRevision_ = 0;
    uint64_t toolbarRevision_ = 0;
};

}  // namespace folivo::host
