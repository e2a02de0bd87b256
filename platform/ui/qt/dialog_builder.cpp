// From the lines of a template to layouts and widgets.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>

#include "platform/ui/qt/dialog_frame.h"
#include "platform/ui/qt/node.h"
#include "platform/ui/qt/widgets.h"

namespace folivo::ui {
namespace {

// Turns the tree of lines of a parsed template into the layouts and widgets of a DialogFrame.
// Build hands the root to a Builder, which goes down the tree in the order of the template: a line
// becomes a nested layout, a control from the table kControls, or a holder of further lines. That
// order carries meaning, since a label serves the next control that takes Tab and a spin control
// the edit before it. Signals of the controls leave as notices through Notify. Tab order and page
// keys come last, as they need the widgets inside the dialog.
constexpr int kGap = 14;

Qt::Alignment AlignmentOf(const TemplateLine& line) {
    return line.has("center") ? Qt::AlignHCenter : line.has("right") ? Qt::AlignRight : Qt::AlignLeft;
}

QWidget* NewLabel(const TemplateLine& line) {
    auto* label = new QLabel(ToQt(line.text));
    // Otherwise Qt guesses from the text whether it is markup, and a label with angle brackets
    // could lose them.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(line.has("wrap"));
    label->setAlignment(AlignmentOf(line) | (line.has("wrap") ? Qt::AlignTop : Qt::AlignVCenter));
    // The other members keep their defaults, which mean the desktop's own face and size.
    if (line.has("bold")) label->setFont(ToQt(Font{.bold = true}));
    return label;
}

QWidget* NewPicture(const TemplateLine&) {
    auto* picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

QWidget* NewEdit(const TemplateLine& line) {
    QLineEdit* edit = NewLineEdit();
    edit->setText(ToQt(line.text));
    edit->setReadOnly(line.has("readonly"));
    edit->setAlignment(AlignmentOf(line) | Qt::AlignVCenter);
    if (line.has("password")) edit->setEchoMode(QLineEdit::Password);
    // The pattern also matches an empty text, so the field can be cleared. It sets no limit to the
    // length, and it holds for typing only, not for what setText puts in.
    if (line.has("digits")) edit->setValidator(new QRegularExpressionValidator(QRegularExpression{"[0-9]*"}, edit));
    return edit;
}

QWidget* NewText(const TemplateLine& line) {
    QTextEdit* text = NewTextEdit();
    text->setReadOnly(line.has("readonly"));
    if (line.has("nowrap")) text->setLineWrapMode(QTextEdit::NoWrap);
    // Counted in average characters: a tab of 4 at 7 pixels each is 28 pixels wide.
    text->setTabStopDistance(line.option("tab", 8) * QFontMetricsF{text->font()}.averageCharWidth());
    return text;
}

template <class Button>
Button* Clickable(Button* button) {
    // Qt emits `clicked` for the user and for click(), but not for setChecked, so Check::SetState
    // causes no notice.
    QObject::connect(button, &QAbstractButton::clicked, [button] { Notify(button, Notice::Clicked); });
    return button;
}

/// A button that its mnemonic clicks at once. Qt would click it only at the end of a pressed look that lasts a tenth of
/// a second, and the keys typed meanwhile would find the controls that the click enables still disabled.
template <class Button>
class MnemonicButton : public Button {
public:
    explicit MnemonicButton(const TemplateLine& line) : Button(ToQt(line.text)) { Clickable(this); }

private:
    bool event(QEvent* event) override {
        // A letter that several controls share is ambiguous; Qt handles that case and only moves
        // the focus.
        const bool mnemonic = event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous();
        if (!mnemonic || !this->isEnabled()) return Button::event(event);
        // The focus moves before the click, so the control that had it has already lost it when
        // the click's handlers run.
        if (this->focusPolicy() != Qt::NoFocus) this->setFocus(Qt::ShortcutFocusReason);
        // Tells the style that the keyboard is in use, so that it shows the focus frame.
        this->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        this->click();
        return true;
    }
};

QWidget* NewButton(const TemplateLine& line) {
    auto* button = new MnemonicButton<QPushButton>(line);
    button->setDefault(line.has("default"));
    return button;
}

QWidget* NewList(const TemplateLine& line) {
    auto* list = new ListBox(line.has("sorted"));
    if (line.has("multiple")) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QWidget* Movable(QAbstractSlider* slider) {
    // Unlike a click, this signal also comes when the program sets the value, which is why Range
    // blocks signals around its changes.
    QObject::connect(slider, &QAbstractSlider::valueChanged, [slider] { Notify(slider, Notice::ValueChanged); });
    return slider;
}

QWidget* NewSlider(const TemplateLine& line) {
    auto* slider = new QSlider(line.has("vertical") ? Qt::Vertical : Qt::Horizontal);
    // Qt puts the minimum of a vertical slider at the bottom. Inverted, it is at the top, and the
    // controls are inverted with it so that the Up key still moves the handle up.
    slider->setInvertedAppearance(line.has("vertical"));
    slider->setInvertedControls(line.has("vertical"));
    slider->setTickInterval(line.option("ticks"));
    if (line.has("ticks")) slider->setTickPosition(QSlider::TicksBelow);
    return Movable(slider);
}

QWidget* NewScrollBar(const TemplateLine&) {
    auto* bar = new QScrollBar(Qt::Horizontal);
    // Qt's default page is 10; with 1, a click beside the handle moves the value by one.
    bar->setPageStep(1);
    // A scroll bar takes no focus by default, and Builder::Control makes tab stops only of
    // controls that accept Tab.
    bar->setFocusPolicy(Qt::StrongFocus);
    return Movable(bar);
}

QWidget* NewRule(const TemplateLine&) {
    auto* rule = new QFrame;
    rule->setFrameStyle(int{QFrame::HLine} | QFrame::Sunken);
    return rule;
}

// The kinds that are single controls. Layouts and holders are not listed; Builder recognises them
// by name, and a kind that nobody knows ends in Holder, which refuses it.
const std::map<std::string_view, QWidget* (*)(const TemplateLine&)> kControls = {
    {"label", NewLabel},
    {"picture", NewPicture},
    {"edit", NewEdit},
    {"text", NewText},
    {"button", NewButton},
    {"check", [](const TemplateLine& line) -> QWidget* { return new MnemonicButton<QCheckBox>(line); }},
    {"radio", [](const TemplateLine& line) -> QWidget* { return new MnemonicButton<QRadioButton>(line); }},
    {"list", NewList},
    {"combo",
     [](const TemplateLine& line) -> QWidget* { return NewComboBox(line.has("sorted"), line.has("editable")); }},
    {"slider", NewSlider},
    {"scrollbar", NewScrollBar},
    {"canvas", [](const TemplateLine& line) -> QWidget* { return Clickable(new CanvasControl(line.has("button"))); }},
    {"rule", NewRule},
};

// A width counts digits and a height counts lines in the widget's own font, plus an allowance for
// the frame. An edit of width 10 with digits of 8 pixels gets 80 + 7 = 87 pixels. Edits, canvases
// and pictures without "grow" are fixed at that size; for other kinds it is a minimum.
void ApplySize(QWidget& widget, const TemplateLine& line) {
    const QFontMetrics metrics = widget.fontMetrics();
    const int frame = line.kind == "edit" || line.kind == "list" || line.kind == "text" ? kGap / 2 : 0;
    const bool keeps = !line.has("grow") && (line.kind == "edit" || line.kind == "canvas" || line.kind == "picture");
    // Qt's own wish for a scrolling control is large, and takes no account of what it holds.
    const bool scrolls = line.kind == "list" || line.kind == "text";
    QSizePolicy policy = widget.sizePolicy();
    if (line.has("width")) {
        widget.setMinimumWidth(line.option("width") * metrics.horizontalAdvance('0') + frame);
        if (keeps) widget.setFixedWidth(widget.minimumWidth());
        // Ignored makes the layout disregard the size hint, so a list or text starts from its
        // minimum and takes what room there is.
        if (keeps || scrolls) policy.setHorizontalPolicy(keeps ? QSizePolicy::Fixed : QSizePolicy::Ignored);
    }
    if (line.has("height")) {
        widget.setMinimumHeight(line.option("height") * metrics.lineSpacing() + frame);
        if (keeps) widget.setFixedHeight(widget.minimumHeight());
        if (keeps || scrolls) policy.setVerticalPolicy(keeps ? QSizePolicy::Fixed : QSizePolicy::Ignored);
    }
    if (line.kind == "canvas" && line.has("grow")) policy = {QSizePolicy::Expanding, QSizePolicy::Expanding};
    // A hidden control keeps its place, so the others do not jump when it comes and goes;
    // "collapse" gives the place up. Pages are exempt, as their container hides all but the
    // current one.
    policy.setRetainSizeWhenHidden(!line.has("collapse") && line.kind != "page");
    widget.setSizePolicy(policy);
}

/// Whether the line, or one that it lays out, asks for spare room.
bool Grows(const TemplateLine& line) {
    return line.has("grow") || line.kind == "list" || line.kind == "text" || line.kind == "tabs" ||
           std::ranges::any_of(line.children, [](const TemplateLine& child) {
               // These kinds may grow inside their own box without passing the wish on: a row with
               // a growing edit claims no spare height from its column.
               return child.kind != "edit" && child.kind != "combo" && child.kind != "label" && Grows(child);
           });
}

// Serves one dialog. Its two members run through the whole walk, across nested boxes and pages, so
// lines must be built in the order of the template.
class Builder {
public:
    QLayout* Column(const TemplateLine& line) { return Box(line, QBoxLayout::TopToBottom); }

    void SetTabOrder() const {
        // Links neighbours: stops A, B, C give the pairs A-B and B-C. Qt wants both widgets in the
        // same window, so this has to wait until the outer layout is set on the dialog.
        for (size_t next = 1; next < tabStops_.size(); ++next)
            QWidget::setTabOrder(tabStops_[next - 1], tabStops_[next]);
    }

private:
    /// Null for a line that is a widget.
    QLayout* Layout(const TemplateLine& line) {
        if (line.kind == "column") return Column(line);
        if (line.kind == "row" || line.kind == "buttons") return Box(line, QBoxLayout::LeftToRight);
        return line.kind == "grid" ? Grid(line) : nullptr;
    }

    QLayout* Box(const TemplateLine& line, QBoxLayout::Direction direction) {
        // Owned here while the children are made, since a faulty line among them throws; the
        // caller takes it over at the end.
        auto box = std::make_unique<QBoxLayout>(direction);
        const bool across = direction == QBoxLayout::LeftToRight;
        bool filled = line.kind == "buttons";
        // Pushes the buttons to the right end.
        if (filled) box->addStretch(1);
        for (const TemplateLine& child : line.children) {
            // In a row, an edit without a width takes the spare room: label, edit, button get the
            // stretches 0, 1, 0. In a column it would gain only height, so there it needs "grow".
            const bool fills = child.kind == "edit" ? across && !child.has("width") : Grows(child);
            const bool stretches = fills || child.has("grow") || child.kind == "stretch";
            filled |= stretches;
            if (child.kind == "stretch") {
                box->addStretch(1);
            } else if (child.kind == "space") {
                box->addSpacing(across ? kGap : kGap / 2);
            } else if (QLayout* layout = Layout(child)) {
                box->addLayout(layout, stretches);
            } else {
                box->addWidget(Widget(child), stretches);
            }
        }
        // Spare room that nobody wants goes to the end, not between the controls.
        if (!filled) box->addStretch(0);
        return box.release();
    }

    QLayout* Grid(const TemplateLine& line) {
        auto grid = std::make_unique<QGridLayout>();
        // At least one column, as the cell is divided by this number.
        const int columns = std::max(line.option("columns", 2), 1);
        bool filled = false;
        int cell = 0;
        for (const TemplateLine& child : line.children) {
            const int row = cell / columns, column = cell % columns;
            // A span ends at the edge of its row. With 3 columns, a child of span 2 in cell 2 gets
            // column 2 alone, and the next one starts row 1.
            const int span = std::clamp(child.option("span", 1), 1, columns - column);
            // Counted before the skip below, so a "stretch" or "space" leaves an empty cell.
            cell += span;
            if (child.kind == "stretch" || child.kind == "space") continue;
            if (QLayout* layout = Layout(child)) {
                grid->addLayout(layout, row, column, 1, span);
            } else {
                grid->addWidget(Widget(child), row, column, 1, span);
            }
            filled |= child.has("grow");
            // The last column that the child covers takes the spare width.
            if (child.has("grow")) grid->setColumnStretch(column + span - 1, 1);
        }
        if (!filled) grid->setColumnStretch(columns - 1, 1);
        return grid.release();
    }

    QWidget* Widget(const TemplateLine& line) {
        // A control kind with lines beneath it goes to Holder as well, and is refused there.
        QWidget* widget = line.children.empty() && kControls.contains(line.kind) ? Control(line) : Holder(line);
        Node::Of(widget).id = line.id;
        ApplySize(*widget, line);
        // An explicit hide lasts; otherwise Qt would show the widget together with its dialog.
        if (line.has("hidden")) widget->hide();
        if (line.has("disabled")) widget->setEnabled(false);
        return widget;
    }

    QWidget* Control(const TemplateLine& line) {
        QWidget* control = kControls.at(line.kind)(line);
        // The mnemonic of a label needs a control to go to. For "&Name" before an edit, Alt+N
        // moves the focus to that edit; controls that do not accept Tab are passed over.
        if (line.kind == "label" && ToQt(line.text).contains('&')) awaitingBuddy_ = static_cast<QLabel*>(control);
        if (control->focusPolicy() & Qt::TabFocus) {
            if (awaitingBuddy_) std::exchange(awaitingBuddy_, nullptr)->setBuddy(control);
            tabStops_.push_back(control);
        }
        return control;
    }

    QWidget* Holder(const TemplateLine& line) {
        if (line.kind == "tabs") return Tabs(line);
        if (line.kind == "stack") return Stack(line);
        if (line.kind == "spin") return SpinOfLastEdit(line);
        if (line.kind != "group" && line.kind != "panel" && line.kind != "page") line.Refuse("no such kind here");
        // Built before the holder, so a refusal inside it comes before the holder exists.
        QLayout* column = Column(line);
        QWidget* holder = line.kind == "group" ? new QGroupBox(ToQt(line.text)) : new QWidget;
        holder->setLayout(column);
        // Without margins, what a panel holds lines up with the controls around it.
        if (line.kind == "panel") column->setContentsMargins({});
        return holder;
    }

    QWidget* Tabs(const TemplateLine& line) {
        auto* tabs = new QTabWidget;
        // Rather than scroll, the tab bar asks for the width of all its tabs.
        tabs->setUsesScrollButtons(false);
        // Ahead of the pages, so Tab reaches the tab bar before the controls on them.
        tabStops_.push_back(tabs);
        for (const TemplateLine& page : line.children) tabs->addTab(Widget(page), ToQt(page.text));
        // Connected after the pages are in, because adding the first one changes the current page
        // and would send a notice during the build.
        QObject::connect(tabs, &QTabWidget::currentChanged, [tabs] { Notify(tabs, Notice::SelectionChanged); });
        return tabs;
    }

    QWidget* Stack(const TemplateLine& line) {
        auto* stack = new QStackedWidget;
        for (const TemplateLine& child : line.children) {
            QWidget* page = Widget(child);
            if (page->layout()) page->layout()->setContentsMargins({});
            stack->addWidget(page);
        }
        // Must stay last: Pages::count leaves it out, and Pages::SetCurrent turns to it when there
        // is no such page.
        stack->addWidget(new QWidget);
        return stack;
    }

    QWidget* SpinOfLastEdit(const TemplateLine& line) {
        // The edit must be the latest tab stop. A label in between does no harm, but another
        // control that takes Tab makes the template faulty.
        auto* edit = tabStops_.empty() ? nullptr : qobject_cast<QLineEdit*>(tabStops_.back());
        if (!edit) line.Refuse("a spin control follows an edit control");
        return new Spin(edit);
    }

    std::vector<QWidget*> tabStops_;
    QLabel* awaitingBuddy_ = nullptr;
};

/// Control+Tab and Control+Shift+Tab turn the pages wherever the focus is in the dialog. A tab widget would turn them
/// only while the focus is on one of them, and onto pages that have no tab too.
void TurnPagesByKeys(QDialog& dialog) {
    const QList<QTabWidget*> found = dialog.findChildren<QTabWidget*>();
    // With several tab widgets it would be open which of them the keys mean.
    if (found.size() != 1) return;
    QTabWidget* tabs = found.front();
    const auto turn = [tabs](int by) {
        const int count = tabs->count();
        // Tries each other page once, and changes nothing if none has a usable tab.
        for (int step = 1; step < count; ++step) {
            // The remainder of a negative number is negative in C++, hence the second one: from
            // page 0 of 4, one step back is -1, then 3.
            const int index = ((tabs->currentIndex() + by * step) % count + count) % count;
            if (!tabs->isTabVisible(index) || !tabs->isTabEnabled(index)) continue;
            return tabs->setCurrentIndex(index);
        }
    };
    // Qt usually reports Shift+Tab as Backtab, so the way back has two entries.
    const std::pair<QKeySequence, int> kTurns[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                                                   {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                                                   {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1}};
    for (const auto& [keys, by] : kTurns) new QShortcut(keys, &dialog, [turn, by = by] { turn(by); });
}

}  // namespace

void DialogFrame::Build(const TemplateLine& layout) {
    if (layout.kind != "dialog") layout.Refuse("a template begins with its dialog");
    setWindowTitle(ToQt(layout.text));
    Builder builder;
    // Setting the layout makes the widgets children of the dialog, which the tab order and the
    // search for tab widgets below rely on.
    setLayout(builder.Column(layout));
    // Empty for now; showEvent widens it to fit the title. The layout owns it.
    this->layout()->addItem(titleRoom_ = new QSpacerItem(0, 0));
    builder.SetTabOrder();
    TurnPagesByKeys(*this);
    if (layout.has("resizable")) {
        setSizeGripEnabled(true);
        // Changing a window flag hides a window, so this belongs before the dialog is shown.
        setWindowFlag(Qt::WindowMinMaxButtonsHint);
    } else {
        // The dialog keeps to the size its layout asks for, also when a control collapses or the
        // title needs more room.
        this->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

}  // namespace folivo::ui
