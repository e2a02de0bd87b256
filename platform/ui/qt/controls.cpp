// Check boxes, ranges, pages and owner-drawn controls.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/qt/node.h"
#include "platform/ui/qt/widgets.h"

namespace folivo::ui {

// Works the controls of a dialog through handles: a method casts the handle to the Qt classes it
// may stand for, and a query that finds none of them gives a neutral answer such as 0 or an empty
// window. Range and Pages each cover two sorts of widget and silence Qt's signals while the
// program changes a slider or a page. Input goes the other way, as Spin reports its steps through
// Notify and CanvasControl sends a message upwards to have its picture drawn.
CheckState Check::state() const {
    const auto* box = As<QCheckBox>(*this);
    // Asked first, because Qt also calls a partially checked box checked, and Mixed would read as
    // On.
    if (box && box->checkState() == Qt::PartiallyChecked) return CheckState::Mixed;
    const auto* button = As<QAbstractButton>(*this);
    return button && button->isChecked() ? CheckState::On : CheckState::Off;
}

void Check::SetState(CheckState state) const {
    if (auto* box = As<QCheckBox>(*this)) {
        // Indexed by the number of the state, so the order must stay that of CheckState.
        constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        box->setCheckState(kStates[static_cast<size_t>(state)]);
        // Only a mixed box keeps its third state; otherwise a click would step through it too.
        box->setTristate(state == CheckState::Mixed);
    } else if (auto* radio = As<QAbstractButton>(*this)) {
        // An exclusive button refuses to be cleared.
        radio->setAutoExclusive(state == CheckState::On);
        // For On the button is exclusive at this point, so checking it clears its siblings.
        radio->setChecked(state == CheckState::On);
        radio->setAutoExclusive(true);
    }
}

Spin::Spin(QLineEdit* edit) : edit_(edit) {
    auto* arrows = new QVBoxLayout(this);
    arrows->setContentsMargins({});
    arrows->setSpacing(0);
    // Two arrows make up the height of the edit: 24 pixels give buttons of 18 by 12.
    const int side = edit->sizeHint().height() / 2;
    for (const auto& [arrow, step] : {std::pair{Qt::UpArrow, 1}, {Qt::DownArrow, -1}}) {
        auto* button = new QToolButton;
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(side * 3 / 2, side);
        connect(button, &QToolButton::clicked, [this, by = step] { Step(by); });
        arrows->addWidget(button);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // The focus stays in the edit, so its Up and Down keys have to be caught there.
    edit->installEventFilter(this);
}

bool Spin::eventFilter(QObject*, QEvent* event) {
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (!isEnabled() || (key != Qt::Key_Up && key != Qt::Key_Down)) return false;
    Step(key == Qt::Key_Up ? 1 : -1);
    return true;
}

void Spin::Step(int by) {
    // The sum has 64 bits, so a step beyond the largest int is clamped and does not overflow. Text
    // that is no number counts as 0: with a range of 1 to 10, Up makes 1 of an empty edit and
    // leaves 10 at 10.
    edit_->setText(QString::number(std::clamp<int64_t>(int64_t{edit_->text().toInt()} + by, minimum(), maximum())));
    Notify(this, Notice::ValueChanged);
}

void Range::SetRange(int32_t minimum, int32_t maximum) const {
    auto* slider = As<QAbstractSlider>(*this);
    // A new range can move the value, which would be reported like a move by the user. The blocker
    // accepts null.
    const QSignalBlocker quiet{slider};
    if (slider) slider->setRange(minimum, maximum);
}

int32_t Range::value() const {
    if (const auto* spin = As<Spin>(*this)) return spin->edit().text().toInt();
    const auto* slider = As<QAbstractSlider>(*this);
    return slider ? slider->value() : 0;
}

void Range::SetValue(int32_t value) const {
    if (auto* spin = As<Spin>(*this)) return spin->edit().setText(QString::number(value));
    auto* slider = As<QAbstractSlider>(*this);
    const QSignalBlocker quiet{slider};
    if (slider) slider->setValue(value);
}

// The last widget of a stack is an empty one, which stands for no page.

int32_t Pages::count() const {
    if (const auto* tabs = As<QTabWidget>(*this)) return tabs->count();
    const auto* stack = As<QStackedWidget>(*this);
    return stack ? stack->count() - 1 : 0;
}

Window Pages::page(int32_t index) const {
    if (index < 0 || index >= count()) return {};
    const auto* tabs = As<QTabWidget>(*this);
    // A valid index implies one of the two classes, since count() is 0 for anything else.
    return Wrap(tabs ? tabs->widget(index) : As<QStackedWidget>(*this)->widget(index));
}

int32_t Pages::current() const {
    if (const auto* tabs = As<QTabWidget>(*this)) return tabs->currentIndex();
    const auto* stack = As<QStackedWidget>(*this);
    // With two pages the empty widget has index 2, which equals count() and gives -1.
    return stack && stack->currentIndex() < count() ? stack->currentIndex() : -1;
}

void Pages::SetCurrent(int32_t index) const {
    const QSignalBlocker quiet{WidgetOf(*this)};
    if (auto* tabs = As<QTabWidget>(*this)) tabs->setCurrentIndex(index);
    // An index without a page brings up the empty widget.
    if (auto* stack = As<QStackedWidget>(*this)) stack->setCurrentIndex(page(index) ? index : count());
}

bool Pages::hasTab(int32_t index) const {
    const auto* tabs = As<QTabWidget>(*this);
    return tabs && tabs->isTabVisible(index);
}

void Pages::ShowTab(int32_t index, bool shown) const {
    const QSignalBlocker quiet{WidgetOf(*this)};
    if (auto* tabs = As<QTabWidget>(*this); tabs && hasTab(index) != shown) tabs->setTabVisible(index, shown);
}

void Pages::SetLabel(int32_t index, std::string_view label) const {
    if (auto* tabs = As<QTabWidget>(*this)) tabs->setTabText(index, ToQt(label));
}

CanvasControl::CanvasControl(bool button) {
    setFocusPolicy(button ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, !button);
}

void CanvasControl::paintEvent(QPaintEvent*) {
    const Node* node = Node::Existing(this);
    if (!node) return;
    // In device pixels: 100 by 40 at a ratio of 1.5 makes 150 by 60.
    QImage picture{size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied};
    picture.setDevicePixelRatio(devicePixelRatio());
    picture.fill(palette().window().color());
    // The canvas lasts only until this statement ends, so the receiver must draw during the call.
    SendUpwards(this, msg::Paint{node->id, *CanvasOver(picture), FromQt(rect()), isDown(), hasFocus(), isEnabled()});
    QPainter{this}.drawImage(0, 0, picture);
}

}  // namespace folivo::ui
