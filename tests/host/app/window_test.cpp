// A document's window as it opens.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QToolBar>
#include <QWindow>
#include <functional>

#include "platform/ui/qt/bridge.h"
#include "sdk/viewer_scopes.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using Opening = ViewerTest;

// Counts size changes of page views since the last opening, as the listener for the opening sets
// it back to zero. The listeners capture nothing, so the count lives outside the test.
int gResizes = 0;

TEST_F(Opening, TheWindowHasTheChosenSizeAndFromTheStartOnlyTheBarsThatThePreferencesShow) {
    options.plugIns.clear();
    options.windowSize = {.width = 400, .height = 300};
    app();
    // Both bars are off before the document opens and come back on further down, so one window is
    // measured without them and then with them.
    ViewSetPref(Pref::ShowToolbar, false);
    ViewSetPref(Pref::ShowToolPalette, false);
    Listen(notification::ViewDocDidOpen, [](ViewDoc, ErrorCode, void*) { gResizes = 0; });
    Listen(notification::PageViewDidChange,
           [](PageView, ViewChanges changes, void*) { gResizes += changes.has(ViewChange::Size) ? 1 : 0; });

    const Doc doc = Open(Form());
    const DevRect frame = ui::Window{ViewDocGetWindow(doc.window())}.bounds();
    EXPECT_EQ(frame.width(), 400);
    EXPECT_EQ(frame.height(), 300);
    // Bars that were shown and then hidden would have made the page view larger after the opening.
    const DevRect bare = ViewPageViewGetAperture(doc.view());
    // Gives a late layout time to reach the listener; read at once, the count could be zero only
    // because nothing had happened yet.
    app().Wait(10);
    EXPECT_EQ(gResizes, 0);
    EXPECT_EQ(ViewPageViewGetAperture(doc.view()), bare);

    ViewSetPref(Pref::ShowToolbar, true);
    ViewSetPref(Pref::ShowToolPalette, true);
    app().Settle();
    // The count that had to stay at zero must rise now, which also shows that the listener does
    // hear of resizes.
    EXPECT_GT(gResizes, 0);
    // Width and height are both checked, since a bar along the top or bottom takes only height and
    // one at the side only width.
    EXPECT_LT(ViewPageViewGetAperture(doc.view()).width(), bare.width());
    EXPECT_LT(ViewPageViewGetAperture(doc.view()).height(), bare.height());
}

// Never set back, so the expected 0, 1 and 2 are running totals.
int gPaints = 0;

TEST_F(Opening, AWindowThatNobodyLooksAtHasNoBarsAndIsPaintedOnlyOnceSomethingWantsWhatItShows) {
    options.unseen = true;
    app();
    // The preference asks for the toolbar, so its absence below comes from the window being unseen
    // and not from the preference.
    ViewSetPref(Pref::ShowToolbar, true);
    ViewAddDrawProc([](PageView, const DevRect&, void*) { ++gPaints; }, nullptr);
    const Doc doc = Open(Form().Text("name"));
    // A change of value would call for painting in a window that is seen; here the count must
    // still be 0 once everything pending has run.
    doc.Set("name", "changed");
    app().Settle();
    const auto* frame = static_cast<const QMainWindow*>(ui::WidgetOf(ui::Window{ViewDocGetWindow(doc.window())}));
    // Asks menuWidget() and not menuBar(), because QMainWindow::menuBar() makes an empty bar where
    // there is none.
    EXPECT_EQ(frame->menuWidget(), nullptr);
    EXPECT_EQ(frame->findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(frame->findChild<QToolBar*>(), nullptr);
    EXPECT_EQ(gPaints, 0);

    app().PaintFromNowOn();
    // One paint covers the opening and the earlier change together, and it has happened by the
    // time the call returns, with no Settle between.
    EXPECT_EQ(gPaints, 1);
    doc.Set("name", "again");
    app().Settle();
    // From here on a change is painted as it comes: one more value, one more paint.
    EXPECT_EQ(gPaints, 2);
}

std::string gStatusAtOpening;
std::string gZoomAtOpening;

/// Listeners hear of the opening after the window is shown and before it is painted.
void HearTheStatusLineAtOpening() {
    Listen(notification::ViewDocDidOpen, [](ViewDoc window, ErrorCode, void*) {
        const QWidget* frame = ui::WidgetOf(ui::Window{ViewDocGetWindow(window)});
        const auto* status = frame->findChild<QStatusBar*>();
        // A missing bar or label gives an empty text, so the test fails in its comparison and not
        // on a null pointer.
        gStatusAtOpening =
            status && status->findChild<QLabel*>() ? status->findChild<QLabel*>()->text().toStdString() : "";
        // The zoom is a factor, so 1 becomes "100" and 1.25 becomes "125", the form that the
        // status line uses.
        gZoomAtOpening = std::to_string((ViewPageViewGetZoom(ViewDocGetPageView(window)) * 100).Round());
    });
}

TEST_F(Opening, TheStatusLineShowsThePageAndZoomBeforeTheWindowIsFirstPainted) {
    app();
    // Has to come before Open, because the notification is sent while the document opens. The
    // texts are compared without a Settle, so a status line filled in later would fail.
    HearTheStatusLineAtOpening();
    Open(Form().Pages(3));
    EXPECT_EQ(gStatusAtOpening, "Page 1 of 3    100%");
}

TEST_F(Opening, TheStatusLineShowsTheZoomOfAWindowThatFitsThePageToItsWidth) {
    // A person's window is laid out as it is shown, and only then has the zoom that fits its page.
    options.attended = true;
    app();
    HearTheStatusLineAtOpening();
    Open(Form().Pages(2));
    // Were the fitted zoom 100 by chance, the next check could not tell it from the zoom of a
    // window not yet laid out.
    EXPECT_NE(gZoomAtOpening, "100");
    // The expected text is built from the zoom read at the same moment, since the fitted value
    // depends on the size of the window.
    EXPECT_EQ(gStatusAtOpening, "Page 1 of 2    " + gZoomAtOpening + "%");
}

TEST_F(Opening, TheTitleNamesTheFileAndMarksItWhileItHasChangesNotSaved) {
    Doc doc = Open(Form().Pages(2).Text("name"));
    const auto turnTo = [&](int32_t page) { ViewPageViewGoToPage(doc.view(), page); };
    struct Step {
        std::function<void()> act;
        std::string title;
    };
    // The steps run in order on one document, each from the state that the last one left. A change
    // brings the star, turning the page keeps it and saving removes it; turning the page or
    // zooming in a saved document must not bring it back. Saving under another name changes the
    // title too.
    const Step steps[] = {
        {[] {}, "form.pdf"},
        {[&] { doc.Set("name", "changed"); }, "form.pdf*"},
        {[&] { doc.Set("name", "again"), turnTo(1); }, "form.pdf*"},
        {[&] { doc.Save(); }, "form.pdf"},
        {[&] { turnTo(0); }, "form.pdf"},
        {[&] { doc.Click("name").Keys("x\t"); }, "form.pdf*"},
        {[&] { doc.Save("other.pdf"); }, "other.pdf"},
        {[&] { ViewPageViewZoomTo(doc.view(), ZoomType::NoVary, 2_fx); }, "other.pdf"},
    };
    for (const Step& step : steps) {
        step.act();
        app().Settle();
        const QWidget* frame = ui::WidgetOf(ui::Window{ViewDocGetWindow(doc.window())});
        // The QWindow holds the title as the platform gets it, while QWidget::windowTitle() would
        // return the text as set, with any [*] placeholder still in it.
        EXPECT_EQ(frame->windowHandle()->title().toStdString(), step.title);
    }
}

int gOpeningsHeard = 0;

TEST_F(Opening, AWindowThatAListenerClosesAsItIsFirstLaidOutIsNotOpened) {
    app();
    // Showing the window gives the page view its size.
    Listen(notification::PageViewDidChange,
           [](PageView view, ViewChanges, void*) { ViewCloseDoc(ViewPageViewGetDoc(view), true); });
    gOpeningsHeard = 0;
    Listen(notification::ViewDocDidOpen, [](ViewDoc, ErrorCode, void*) { ++gOpeningsHeard; });
    // Starts as an empty handle, so it is invalid too if Open throws before it can assign one.
    ViewDoc opened{};
    EXPECT_NO_THROW(opened = app().Open(Write("form.pdf", Form().Bytes())));
    // The listener closes the document while Open is still running, so Open must return normally
    // with a handle that is no longer valid.
    EXPECT_FALSE(ViewDocIsValid(opened));
    // Nobody hears of an opening after the window has closed.
    EXPECT_EQ(gOpeningsHeard, 0);
    // A close by a listener is no failure, so the user is told nothing.
    EXPECT_THAT(alerts, IsEmpty());
}

/// What the first menu of a window's menu bar shows as it opens from there: its items, and where it stands.
struct OpenedMenu {
    QStringList items;
    QPoint place;
    // Just below the bar's first title. QRect's bottom is its last row of pixels, hence the 1
    // added: a title at y 0 and 20 high has its bottom at 19, and the menu belongs at 20.
    QPoint expected;
};

// Opens the menu through the bar, notes it while it is open and hides it again, so the next call
// starts with no menu open. Without a first menu the result has no items, which is why callers
// check for that.
OpenedMenu OpenFirstMenu(const Doc& doc) {
    auto* frame = static_cast<QMainWindow*>(ui::WidgetOf(ui::Window{ViewDocGetWindow(doc.window())}));
    QMenuBar* bar = frame->menuBar();
    QAction* first = bar->actions().value(0);
    if (!first || !first->menu()) return {};
    // Pops the menu up without waiting for a choice, so the code below runs while it is open.
    bar->setActiveAction(first);
    QMenu* menu = first->menu();
    OpenedMenu opened{.place = menu->pos(),
                      .expected = bar->mapToGlobal(bar->actionGeometry(first).bottomLeft() + QPoint{0, 1})};
    for (const QAction* item : menu->actions()) opened.items << item->text();
    menu->hide();
    return opened;
}

TEST_F(Opening, EachWindowsMenusOpenBelowItsOwnMenuBarWithTheSameItems) {
    const Doc first = Open(Form());
    const Doc second = Open(Form());
    // Moves the second window away from the first, so a menu placed by the wrong window cannot
    // land in the right spot by luck.
    ui::WidgetOf(ui::Window{ViewDocGetWindow(second.window())})->move(120, 90);
    app().Settle();
    // The second round returns to the first window after the other one's menu has been open, when
    // a place left over from that window would show.
    for (int round = 0; round < 2; ++round) {
        const OpenedMenu fromFirst = OpenFirstMenu(first);
        const OpenedMenu fromSecond = OpenFirstMenu(second);
        // Two empty lists would also be equal, so the comparison needs this first.
        EXPECT_FALSE(fromFirst.items.isEmpty());
        EXPECT_EQ(fromFirst.items, fromSecond.items);
        EXPECT_EQ(fromFirst.place, fromFirst.expected);
        EXPECT_EQ(fromSecond.place, fromSecond.expected);
        EXPECT_NE(fromFirst.place, fromSecond.place);
    }
}

TEST_F(Opening, AMenuThatIsOpenWhenItsWindowClosesClosesWithIt) {
    Doc first = Open(Form());
    const Doc second = Open(Form());
    QMenuBar* bar = static_cast<QMainWindow*>(ui::WidgetOf(ui::Window{ViewDocGetWindow(first.window())}))->menuBar();
    QAction* file = bar->actions().value(0);
    ASSERT_TRUE(file && file->menu());
    bar->setActiveAction(file);
    // Closing the window may delete the menu or only hide it. QPointer turns null when the menu is
    // deleted, so the check below holds either way.
    const QPointer<QMenu> menu = file->menu();
    ASSERT_TRUE(menu->isVisible());
    first.Close();
    app().Settle();
    EXPECT_FALSE(menu && menu->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The other window's menu bar still opens the same menus.
    const OpenedMenu fromSecond = OpenFirstMenu(second);
    EXPECT_FALSE(fromSecond.items.isEmpty());
    EXPECT_EQ(fromSecond.place, fromSecond.expected);
}

// A fixed size of 16 makes the images comparable pixel by pixel, whichever style the icon came
// from.
QImage Picture(const QIcon& icon) { return icon.pixmap(16).toImage(); }

TEST_F(Opening, StandardIconsKeptForWindowsLookAsTheStyleMakesThemInEitherDirection) {
    app();
    const auto* style = dynamic_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(style);
    // A second copy of the base style, outside the application's proxy, gives the icons to compare
    // with.
    const std::unique_ptr<QStyle> fresh{QStyleFactory::create(style->baseStyle()->name())};
    constexpr QStyle::StandardPixmap kIcons[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                                 QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_ArrowBack,
                                                 QStyle::SP_MessageBoxWarning};
    // Left to right comes round again at the end, when icons for both directions have already been
    // asked for.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight}) {
        QApplication::setLayoutDirection(direction);
        for (const QStyle::StandardPixmap icon : kIcons) {
            const QImage expected = Picture(fresh->standardIcon(icon));
            // Asked twice: made, then kept.
            EXPECT_EQ(Picture(QApplication::style()->standardIcon(icon)), expected) << icon << " " << direction;
            EXPECT_EQ(Picture(QApplication::style()->standardIcon(icon)), expected) << icon << " " << direction;
        }
    }
    // So a kept icon that ignored the direction would show.
    const QImage forward = Picture(fresh->standardIcon(QStyle::SP_ArrowBack));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    EXPECT_NE(Picture(fresh->standardIcon(QStyle::SP_ArrowBack)), forward);
    // The direction belongs to the whole application and would stay for whatever runs next.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

/// Beneath the application's style, noting the palette that each scroll bar is drawn with.
class NotingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        // Copies of one palette share a cache key, while palettes built separately have different
        // keys even with equal colours. So the key tells whether the same palette was used again.
        if (control == CC_ScrollBar) palettes.push_back(option->palette.cacheKey());
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // Mutable because QStyle declares the drawing function const.
    mutable std::vector<qint64> palettes;
};

QImage Drawn(QWidget& widget) {
    QImage picture{widget.size(), QImage::Format_ARGB32_Premultiplied};
    // A new QImage holds arbitrary pixels; any that the style leaves untouched would make equal
    // bars compare as different.
    picture.fill(Qt::transparent);
    widget.render(&picture);
    return picture;
}

TEST_F(Opening, ScrollBarsOfTheSameColoursAreDrawnWithOnePaletteAndLookAsTheStyleDrawsThem) {
    app();
    auto* style = dynamic_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(style);
    const QString name = style->baseStyle()->name();
    const std::unique_ptr<QStyle> fresh{QStyleFactory::create(name)};
    // A plain pointer, because the proxy takes ownership when it is set as the base style.
    auto* noting = new NotingStyle{QStyleFactory::create(name)};
    style->setBaseStyle(noting);
    struct Case {
        QColor text, background;
        bool enabled;
        /// The earlier case whose palette it is drawn with; -1 for none.
        int shares;
    };
    const Case kCases[] = {{Qt::black, Qt::white, true, -1},
                           {Qt::black, Qt::white, true, 0},
                           {Qt::red, Qt::yellow, true, -1},
                           {Qt::black, Qt::white, false, 0},
                           {Qt::red, Qt::yellow, true, 2}};
    std::vector<qint64> drawnWith;
    // For each case, the first case with the same palette. The table gives 0, 0, 2, 0, 2: cases 0,
    // 1 and 3 go together, the disabled one included, and so do 2 and 4.
    std::vector<size_t> sets;
    for (const auto& [text, background, enabled, shares] : kCases) {
        const size_t index = drawnWith.size();
        QScrollBar bar{Qt::Vertical}, asStyled{Qt::Vertical};
        asStyled.setStyle(fresh.get());
        for (QScrollBar* each : {&bar, &asStyled}) {
            // As a control's colours are set.
            QPalette palette = each->palette();
            for (const auto role : {QPalette::Text, QPalette::WindowText}) palette.setColor(role, text);
            for (const auto role : {QPalette::Base, QPalette::Window}) palette.setColor(role, background);
            // So that a disabled bar drawn as an enabled one would show.
            for (const auto role : {QPalette::Button, QPalette::Window}) {
                palette.setColor(QPalette::Disabled, role, background.darker());
            }
            each->setPalette(palette);
            each->setRange(0, 10);
            each->setEnabled(enabled);
            each->resize(16, 120);
        }
        // Drops what was noted before, so the front entry comes from drawing this bar. The other
        // bar is drawn by its own style and adds nothing.
        noting->palettes.clear();
        const QImage drawn = Drawn(bar);
        ASSERT_FALSE(noting->palettes.empty()) << index;
        EXPECT_EQ(drawn, Drawn(asStyled)) << index;
        drawnWith.push_back(noting->palettes.front());
        sets.push_back(shares < 0 ? index : sets[shares]);
        // Compares each pair both ways: case 4 must have the key of case 2 and must not have that
        // of 0, 1 or 3.
        for (size_t earlier = 0; earlier < index; ++earlier) {
            EXPECT_EQ(drawnWith[index] == drawnWith[earlier], sets[index] == sets[earlier]) << index << " " << earlier;
        }
    }
    // Takes the noting style out again, for which the name was kept; the proxy disposes of it, so
    // it must not be used after this.
    style->setBaseStyle(QStyleFactory::create(name));
}

}  // namespace
}  // namespace folivo::test
