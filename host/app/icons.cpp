#include "host/app/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <deque>
#include <map>
#include <sstream>
#include <tuple>

namespace folivo::host {
namespace {

constexpr double kGrid = 20;
constexpr double kStroke = 1.5;

/// Lines on the grid: points as x and y, with a semicolon where the pen lifts.
constexpr std::pair<std::string_view, const char*> kDrawings[] = {
    {"Hand", "7 18 2 11 4 10 6 12 6 4 9 4 9 9 ; 9 4 9 2 12 2 12 9 ; 12 3 15 3 15 9 ; 15 6 18 6 18 13 15 18 7 18"},
    {"Open", "2 16 2 4 8 4 10 6 16 6 16 9 ; 2 16 5 9 19 9 16 16 2 16"},
    {"Save", "10 2 10 12 ; 6 8 10 12 14 8 ; 3 12 3 17 17 17 17 12"},
    {"Print", "6 7 6 2 14 2 14 7 ; 6 14 2 14 2 7 18 7 18 14 14 14 ; 6 11 14 11 14 18 6 18 6 11"},
    {"PrevPage", "13 4 7 10 13 16"},
    {"NextPage", "7 4 13 10 7 16"},
    {"ZoomOut", "4 10 16 10"},
    {"ZoomIn", "4 10 16 10 ; 10 4 10 16"},
    {"FitPage", "3 7 3 3 7 3 ; 13 3 17 3 17 7 ; 17 13 17 17 13 17 ; 7 17 3 17 3 13"},
    {"FitWidth", "2 4 2 16 ; 18 4 18 16 ; 5 10 15 10 ; 8 7 5 10 8 13 ; 12 7 15 10 12 13"},
};

class LineIcon : public QIconEngine {
public:
    explicit LineIcon(const char* drawing) : drawing_(drawing) {}

    QIconEngine* clone() const override { return new LineIcon{drawing_}; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture{size};
        picture.fill(Qt::transparent);
        QPainter painter{&picture};
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    void paint(QPainter* painter, const QRect& place, QIcon::Mode mode, QIcon::State) override {
        const auto group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        const QColor ink = QGuiApplication::palette().color(group, QPalette::ButtonText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(place.topLeft());
        painter->scale(place.width() / kGrid, place.height() / kGrid);
        painter->setPen(QPen{ink, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
        for (const QByteArray& line : QByteArray{drawing_}.split(';')) {
            std::istringstream numbers{line.toStdString()};
            QPolygonF points;
            for (int x = 0, y = 0; numbers >> x >> y;) points << QPoint{x, y};
            painter->drawPolyline(points);
        }
        painter->restore();
    }

private:
    const char* drawing_;
};

/// The style that the application had, with two things kept that it would make afresh each time. Its standard icons are
/// each made once: a standard icon is read from its files each time that it is asked for, and is the same each time for
/// the same direction of text and icon theme. Scroll bars and sliders are drawn with one palette for each set of
/// colours.
class ViewerStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    /// The style keeps the pieces of a scroll bar or slider as pictures, found again by the identity of the palette
    /// and not its colours; and each control whose colours are set has a palette of its own, such as every list of a
    /// field's editor. Drawn with the first palette of the same colours, such a control finds the pictures that an
    /// earlier one left, where it would otherwise add pictures that nothing finds again.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider) return QProxyStyle::drawComplexControl(control, option, painter, widget);
        QStyleOptionSlider shared{*slider};
        shared.palette = SharedPalette(slider->palette);
        QProxyStyle::drawComplexControl(control, &shared, painter, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        // An option may ask for another direction, state or size.
        if (option) return QProxyStyle::standardIcon(which, option, widget);
        const Key key{which, QGuiApplication::layoutDirection(), QIcon::themeName()};
        const auto known = made_.find(key);
        if (known != made_.end()) return known->second;
        return made_.emplace(key, QProxyStyle::standardIcon(which, option, widget)).first->second;
    }

private:
    using Key = std::tuple<StandardPixmap, Qt::LayoutDirection, QString>;
    /// The sets of colours kept at most: a new one beyond takes the place of the oldest.
    static constexpr size_t kPalettes = 16;

    QPalette SharedPalette(const QPalette& palette) const {
        auto same = std::ranges::find(palettes_, palette);
        if (same == palettes_.end()) {
            if (palettes_.size() == kPalettes) palettes_.pop_front();
            same = palettes_.insert(palettes_.end(), palette);
        }
        QPalette shared = *same;
        shared.setCurrentColorGroup(palette.currentColorGroup());
        return shared;
    }

    mutable std::map<Key, QIcon> made_;
    mutable std::deque<QPalette> palettes_;
};

}  // namespace

void UseViewerStyle() {
    // An application that a process starts again keeps its style.
    if (dynamic_cast<const ViewerStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ViewerStyle{QApplication::style()->name()});
}

QIcon IconOf(std::string_view name) {
    for (const auto& [known, drawing] : kDrawings) {
        if (known == name) return QIcon{new LineIcon{drawing}};
    }
    return {};
}

}  // namespace folivo::host
