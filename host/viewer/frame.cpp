#include "host/viewer/frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include "host/viewer/doc_window.h"
#include "host/viewer/events.h"
#include "host/viewer/menus.h"
#include "host/viewer/navigation.h"
#include "host/viewer/page_widget.h"
#include "host/viewer/toolbar.h"
#include "host/viewer/viewport.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

constexpr QSize kIconSize{20, 20};
constexpr int kScrollStep = 40;

std::vector<Frame*> gFrames;
bool gRefreshPending = false;

void Choose(MenuItem item) {
    if (IsIdle() && MenuItemNode::Find(item)) Dispatch([&] { ViewMenuItemExecute(item); });
}

const ToolButtonNode& ButtonOf(const QAction& action) {
    return ToolButtonNode::From(ToolButton{action.data().toULongLong()});
}

QToolBar* NewToolbar(QMainWindow& frame, Qt::ToolBarArea area) {
    auto* bar = new QToolBar;
    bar->setMovable(false);
    bar->setIconSize(kIconSize);
    frame.addToolBar(area, bar);
    QObject::connect(bar, &QToolBar::actionTriggered, [](const QAction* action) {
        if (IsIdle()) Dispatch([&] { ButtonOf(*action).command.Run(); });
    });
    return bar;
}

/// What every frame's menu bar takes from the present menus: one of each menu of the bar, filled as it opens from the
/// menu that it shows, and the items that have a shortcut. Made again when the menus change, and the menus made before
/// are then destroyed; the last ones are left at the end, as the windows that a plug-in leaves.
struct BarParts {
    uint64_t revision;
    std::vector<QMenu*> menus;
    std::vector<std::pair<MenuItem, QKeySequence>> shortcuts;
};

const BarParts& Bar() {
    static auto* made = new BarParts{.revision = ~gMenuBar.revision};
    if (made->revision == gMenuBar.revision) return *made;
    made->revision = gMenuBar.revision;
    for (QMenu* old : std::exchange(made->menus, {})) old->deleteLater();
    for (const Menu menu : gUnseen ? std::vector<Menu>{} : gMenuBar.shown) {
        auto* widget = new QMenu{ui::ToQt(MenuNode::From(menu).title)};
        Mirror(menu, *widget);
        QObject::connect(widget, &QMenu::aboutToShow, [widget] {
            // So that it stands by the frame whose menu bar opens it now, not by the one that opened it first.
            if (QWindow* shown = widget->windowHandle()) shown->setTransientParent(nullptr);
        });
        QObject::connect(widget, &QMenu::triggered,
                         [](const QAction* action) { Choose(MenuItem{action->data().toULongLong()}); });
        made->menus.push_back(widget);
    }
    made->shortcuts.clear();
    for (const MenuItem item : AllMenuItems()) {
        const Shortcut shortcut = MenuItemNode::From(item).shortcut;
        if (shortcut.key) made->shortcuts.emplace_back(item, KeysOf(shortcut));
    }
    return *made;
}

void ShowPosition(QScrollBar& bar, int position, int limit, int windowful) {
    const QSignalBlocker quiet{bar};
    bar.setRange(0, limit);
    bar.setPageStep(windowful);
    bar.setSingleStep(kScrollStep);
    bar.setValue(position);
}

}  // namespace

Frame::Frame(ViewDoc window)
    : window_(window),
      page_(new PageWidget),
      across_(new QScrollBar{Qt::Horizontal}),
      down_(new QScrollBar{Qt::Vertical}),
      position_(gUnseen ? nullptr : new QLabel) {
    setCentralWidget(new QWidget);
    auto* grid = new QGridLayout{centralWidget()};
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->addWidget(page_, 0, 0);
    grid->addWidget(down_, 0, 1);
    grid->addWidget(across_, 1, 0);
    for (QScrollBar* bar : {across_, down_}) {
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, this, &Frame::FollowScrollBars);
    }
    if (position_) statusBar()->addPermanentWidget(position_);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusProxy(page_);
    page_->setFocus();

    // The bars are filled, and those that the preferences hide are hidden, now, so that the page view has its final
    // size from the start.
    RebuildMenus();
    ShowBars();
    const QSize first{gWindowSize.width, gWindowSize.height};
    resize(gAttended ? first.boundedTo(screen()->availableSize() * 0.9) : first);
    gFrames.push_back(this);
    RefreshAllSoon();
}

Frame::~Frame() {
    std::erase(gFrames, this);
    // The menus outlive the frames: one that this frame's bar opened closes with the frame, as a menu of its own would.
    const auto* bar = qobject_cast<const QMenuBar*>(menuWidget());
    if (const QAction* open = bar ? bar->activeAction() : nullptr; open && open->menu()) open->menu()->hide();
}

void Frame::RefreshAllSoon() {
    if (std::exchange(gRefreshPending, true)) return;
    QTimer::singleShot(0, qApp, [] {
        gRefreshPending = false;
        for (Frame* frame : gFrames) BestEffort([&] { frame->Refresh(); });
    });
}

void Frame::Activate() {
    if (!gAttended) return QApplication::setActiveWindow(this);
    raise();
    activateWindow();
}

void Frame::SetFullScreen(bool on) {
    setWindowState(windowState().setFlag(Qt::WindowFullScreen, on));
    // The bars are looked for, not asked for: an unseen frame has none, and asking for one would make it.
    const std::initializer_list<QWidget*> parts{menuWidget(), findChild<QStatusBar*>({}, Qt::FindDirectChildrenOnly),
                                                across_, down_};
    for (QWidget* part : parts) {
        if (part) part->setHidden(on);
    }
    RefreshAllSoon();
}

void Frame::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!IsIdle()) return;
    if (window_) Dispatch([window = window_] { ViewCloseDoc(window, false); });
    if (OpenWindows().empty()) QCoreApplication::exit();
}

void Frame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && gAttended && isActiveWindow() && IsIdle()) {
        Dispatch([window = window_] { MakeFront(window); });
    }
    QMainWindow::changeEvent(event);
}

void Frame::Refresh() {
    const DocWindow* shown = DocWindow::Find(window_);
    if (window_ && !shown) return;
    if (menusRevision_ != gMenuBar.revision) RebuildMenus();
    if (toolbarRevision_ != gToolbar.revision) RebuildToolbars();
    RefreshButtons();
    if (!shown) return setVisible(OpenWindows().empty());

    setWindowTitle(ui::ToQt(shown->Title()) + "[*]");
    // Telling a window again what it already shows would make its title afresh.
    if (const bool modified = ModelDocGetFlags(shown->doc).has(DocFlag::Modified); modified != isWindowModified()) {
        setWindowModified(modified);
    }
    RefreshPosition();
}

void Frame::RebuildMenus() {
    menusRevision_ = gMenuBar.revision;
    const BarParts& bar = Bar();
    if (!gUnseen) {
        menuBar()->clear();
        for (QMenu* menu : bar.menus) menuBar()->addMenu(menu);
    }

    for (QShortcut* old : std::exchange(shortcuts_, {})) {
        old->setEnabled(false);
        old->deleteLater();
    }
    shortcuts_.reserve(bar.shortcuts.size());
    for (const auto& [item, keys] : bar.shortcuts) {
        shortcuts_.push_back(new QShortcut{keys, this, [item] { Choose(item); }});
    }
}

void Frame::RebuildToolbars() {
    toolbarRevision_ = gToolbar.revision;
    if (!toolbar_) return;
    for (QToolBar* bar : {palette_, toolbar_}) {
        for (QAction* old : bar->actions()) old->deleteLater();
        bar->clear();
    }
    QToolBar* bar = palette_;
    for (const ToolButton button : gToolbar.buttons) {
        const ToolButtonNode& node = ToolButtonNode::From(button);
        if (node.name == "endToolsGroup"_name) {
            bar = toolbar_;
            continue;
        }
        QAction* action = node.icon.isNull() ? bar->addSeparator() : bar->addAction(node.icon, node.tip);
        action->setData(QVariant::fromValue(button.word()));
    }
}

void Frame::ShowBars() {
    const bool toolbar = ViewGetPref(Pref::ShowToolbar) && !isFullScreen() && !gUnseen;
    const bool palette = ViewGetPref(Pref::ShowToolPalette) && !isFullScreen() && !gUnseen;
    // A window whose toolbars nobody has wanted yet has none: they are the costliest part to make.
    if (!toolbar_ && (toolbar || palette)) {
        toolbar_ = NewToolbar(*this, Qt::TopToolBarArea);
        palette_ = NewToolbar(*this, Qt::LeftToolBarArea);
        RebuildToolbars();
    }
    if (!toolbar_) return;
    toolbar_->setVisible(toolbar);
    palette_->setVisible(palette);
}

void Frame::RefreshButtons() {
    ShowBars();
    if (!toolbar_) return;
    for (QAction* action : palette_->actions() + toolbar_->actions()) {
        const Command& command = ButtonOf(*action).command;
        action->setEnabled(command.IsEnabled());
        action->setCheckable(command.marked != nullptr);
        action->setChecked(command.IsMarked());
    }
}

void Frame::RefreshPosition() {
    const Viewport& viewport = DocWindow::From(window_).viewport();
    ShowPosition(*across_, viewport.view().scroll.x, viewport.scrollLimit().x(), page_->width());
    ShowPosition(*down_, viewport.view().scroll.y, viewport.scrollLimit().y(), page_->height());
    ShowPlace(viewport);
}

void Frame::ShowPlace(const Viewport& viewport) {
    if (!position_) return;
    position_->setText(QString{"Page %1 of %2    %3%"}
                           .arg(viewport.pageIndex() + 1)
                           .arg(viewport.document().pageCount())
                           .arg((viewport.view().zoom * 100).Round()));
}

void Frame::FollowScrollBars() {
    Dispatch([&] {
        const DevPoint now = ViewDocGetViewDef(window_).scroll;
        ScrollBy(ViewDocGetPageView(window_), {across_->value() - now.x, down_->value() - now.y});
    });
}

}  // namespace folivo::host
