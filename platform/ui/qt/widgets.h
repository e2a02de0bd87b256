// The controls, as widgets that send their notices.
#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTextEdit>
#include <functional>
#include <optional>

#include "platform/ui/controls.h"

namespace folivo::ui {

QLineEdit* NewLineEdit();
QTextEdit* NewTextEdit();
QComboBox* NewComboBox(bool sorted, bool editable);
/// A page's rasteriser puts a baseline on the row of pixels that it falls in, where Qt takes the nearest row: so
/// much earlier Qt is given it.
inline constexpr double kBaselineToRowOfPage = 0.5;
/// Lays out the lines of a control of many lines where Edit::PlaceLines put them, when it did.
void KeepPageLines(QTextEdit* lines);
/// Puts a hidden control over `parent`. Deletes it, and answers no window, when there is no parent.
Window Overlay(QWidget* control, Window parent);

class ListBox : public QListView {
public:
    explicit ListBox(bool sorted);

    std::function<ItemLook(int32_t)> look;
    /// Over a page, the rows where the page has them.
    std::optional<PageLines> pageRows;

private:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool IsOnPicture(QPoint point);

    /// A double click has its own notice, and its second release none.
    bool doubleClicked_ = false;
};

/// Tells of a choice when it is made: when its list closes on an item, at once, but of items that the keys or the
/// wheel step through only when Return is pressed or the focus leaves, so that an item passed over does nothing.
class ComboBox : public QComboBox {
public:
    ComboBox();

private:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void Stepped(const std::function<void()>& step);
    void Choose();

    bool stepping_ = false;
    /// An item was stepped to and nobody has heard of it yet.
    bool pending_ = false;
};

/// Two arrows that step the number in an edit control, as the Up and Down keys then do.
class Spin : public QAbstractSlider {
public:
    explicit Spin(QLineEdit* edit);

    QLineEdit& edit() const { return *edit_; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Step(int by);

    QLineEdit* edit_;
};

/// A control that its dialog paints.
class CanvasControl : public QAbstractButton {
public:
    explicit CanvasControl(bool button);

private:
    QSize sizeHint() const override { return minimumSize(); }
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace folivo::ui
