#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include "platform/ui/qt/dialog_frame.h"
#include "platform/ui/qt/node.h"
#include "platform/ui/stand_in.h"

namespace folivo::ui {
namespace {

std::optional<StandIn> standIn;

/// Gives the focus back at the end of a scope.
class FocusKeeper {
public:
    ~FocusKeeper() {
        QWidget* widget = WidgetOf(focused_);
        // Without a window manager nobody else makes the owner active again.
        if (widget && standIn) QApplication::setActiveWindow(widget->window());
        focused_.Focus();
    }

private:
    Window focused_ = FocusedWindow();
};

/// Destroys a window at the end of a scope.
struct OwnedWindow {
    Window window;
    ~OwnedWindow() { window.Destroy(); }
};

/// The modal dialog in which the user works over `owner`, if there is one: a question comes from there, and is
/// centred on it.
QWidget* Asking(QWidget* owner) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == owner) return owner;
    for (const QWidget* above = modal->parentWidget(); above; above = above->parentWidget()) {
        if (!owner || above == owner->window()) return modal;
    }
    return owner;
}

/// A standard dialog of Qt's. It is on the heap because its owner may be closed while it runs.
template <class Dialog>
struct StandardDialog : QPointer<Dialog> {
    explicit StandardDialog(Window owner)
        : QPointer<Dialog>((EnsureApplication(), new Dialog(Asking(WidgetOf(owner))))) {}
    ~StandardDialog() { delete this->data(); }
    FocusKeeper focus;
};

Window MakeDialog(const DialogTemplate& layout, Window owner, Procedure procedure, bool modal) {
    EnsureApplication();
    // A modal dialog opened from another stands over it, as a question does.
    auto frame = std::make_unique<DialogFrame>(modal ? Asking(WidgetOf(owner)) : WidgetOf(owner));
    frame->setModal(modal);
    frame->setAttribute(Qt::WA_QuitOnClose, false);
    frame->Build(ParseTemplate(layout.text));
    // The program waits for it: minimised, it would hold everything up unseen.
    if (modal) frame->setWindowFlags(frame->windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    Node::Of(frame.get()).id = layout.id;

    const Window dialog = Wrap(frame.release());
    dialog.Subclass(std::move(procedure));
    dialog.Send(msg::Init{});
    return dialog;
}

void OperateUnattended(Window dialog) {
    dialog.Show();
    QApplication::setActiveWindow(WidgetOf(dialog));
    // A copy, since an operator may name the one for the next dialog.
    if (const auto operate = standIn->dialog) operate(dialog);
    if (user::IsOpen(dialog)) As<DialogFrame>(dialog)->reject();
}

QMessageBox::Icon ToQt(Icon icon) {
    constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                            QMessageBox::Warning, QMessageBox::Information};
    return kIcons[static_cast<size_t>(icon)];
}

QMessageBox::StandardButtons ToQt(Buttons buttons) {
    using enum QMessageBox::StandardButton;
    constexpr QMessageBox::StandardButtons kButtons[] = {Ok, Ok | Cancel, Yes | No, Yes | No | Cancel};
    return kButtons[static_cast<size_t>(buttons)];
}

/// A message box is as wide as its text, which may be narrower than its title: the window manager would then cut the
/// title down to nothing.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid) grid->addItem(new QSpacerItem(TitleBarWidth(box), 0), grid->rowCount(), 0, 1, grid->columnCount());
}

/// Qt takes the pattern from the parentheses at the label's end.
QString NameFilter(const FileFilter& filter) {
    const QString name = ui::ToQt(filter.label).section('(', 0, 0).trimmed();
    return name + " (" + (filter.pattern == "*.*" ? "*" : ui::ToQt(filter.pattern)) + ")";
}

}  // namespace

int TitleBarWidth(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics{bold};
    // The window manager adds the program's name. Icon and boxes take about as much as six lines are high.
    const QString shown =
        window.windowTitle() + QString::fromUtf8(" \u2014 ") + QGuiApplication::applicationDisplayName();
    return metrics.horizontalAdvance(shown) + 6 * metrics.height();
}

void DialogFrame::showEvent(QShowEvent* event) {
    if (titleRoom_) {
        titleRoom_->changeSize(TitleBarWidth(*this), 0);
        layout()->invalidate();
        layout()->activate();
    }
    QDialog::showEvent(event);
}

StandIn& Unattended() { return standIn ? *standIn : standIn.emplace(); }
const StandIn* CurrentStandIn() { return standIn ? &*standIn : nullptr; }

DialogFrame* DialogFrame::Around(Window window) {
    const QWidget* widget = WidgetOf(window);
    return widget ? dynamic_cast<DialogFrame*>(widget->window()) : nullptr;
}

void DialogFrame::End(int32_t result) {
    if (isModal() && !outcome_) outcome_ = result;
    hide();  // which ends exec()
}

void DialogFrame::Fail(std::exception_ptr failure) {
    if (!isModal() || failure_) return;
    failure_ = std::move(failure);
    End(0);
}

DialogFrame::DialogFrame(QWidget* owner) : QDialog(owner) {
    // Mnemonics come first, so a key that reaches a control has none.
    qApp->installEventFilter(this);
}

bool DialogFrame::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(receiver);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool alt = key->modifiers().testFlag(Qt::AltModifier) && !key->modifiers().testFlag(Qt::ControlModifier);
    if (!alt || widget->window() != this || key->text().isEmpty() || !key->text().front().isPrint()) return false;
    Beep(BeepKind::Default);
    return true;
}

void DialogFrame::reject() {
    const Window self = Wrap(this);
    if (!self.Send(msg::Command{kCancel})) End(0);
}

int32_t RunDialog(const DialogTemplate& layout, Window owner, Procedure procedure) {
    const FocusKeeper focus;
    const OwnedWindow owned{MakeDialog(layout, owner, std::move(procedure), true)};
    if (user::IsOpen(owned.window)) {
        if (standIn) {
            OperateUnattended(owned.window);
        } else {
            As<DialogFrame>(owned.window)->exec();
        }
    }
    const DialogFrame* frame = As<DialogFrame>(owned.window);
    if (frame && frame->failure()) std::rethrow_exception(frame->failure());
    return frame ? frame->outcome().value_or(0) : 0;
}

void EndDialog(Window window, int32_t result) {
    if (DialogFrame* frame = DialogFrame::Around(window)) frame->End(result);
}

Window CreateDialog(const DialogTemplate& layout, Window owner, Procedure procedure) {
    return MakeDialog(layout, owner, std::move(procedure), false);
}

Answer ShowMessage(Window owner, const MessageBox& message) {
    if (standIn) return standIn->message ? standIn->message(message) : DefaultAnswer(message.buttons);
    const StandardDialog<QMessageBox> box{owner};
    box->setWindowTitle(ui::ToQt(message.title));
    box->setTextFormat(Qt::PlainText);
    box->setText(WithLineFeeds(ui::ToQt(message.text)));
    box->setIcon(ToQt(message.icon));
    box->setStandardButtons(ToQt(message.buttons));
    box->setDefaultButton(DefaultAnswer(message.buttons) == Answer::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    MakeRoomForTitle(*box);
    switch (box->exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
    }
}

std::optional<std::string> ChooseFile(Window owner, const FileChooser& chooser) {
    if (standIn) return standIn->file ? standIn->file(chooser) : std::nullopt;
    const StandardDialog<QFileDialog> dialog{owner};
    dialog->setWindowTitle(ui::ToQt(chooser.title));
    dialog->setAcceptMode(chooser.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(chooser.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(ui::ToQt(chooser.extension));
    QStringList filters;
    for (const FileFilter& filter : chooser.filters) filters += NameFilter(filter);
    dialog->setNameFilters(filters);
    if (!chooser.folder.empty()) dialog->setDirectory(QFile::decodeName(chooser.folder.c_str()));
    if (!chooser.name.empty()) dialog->selectFile(QFile::decodeName(chooser.name.c_str()));
    if (!chooser.acceptLabel.empty()) dialog->setLabelText(QFileDialog::Accept, ui::ToQt(chooser.acceptLabel));

    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().empty()) return std::nullopt;
    return QFile::encodeName(dialog->selectedFiles().front()).toStdString();
}

std::optional<Color> ChooseColor(Window owner, Color initial, std::span<Color> custom) {
    if (standIn) return standIn->color ? standIn->color(initial) : std::nullopt;
    for (int index = 0; const Color color : custom) QColorDialog::setCustomColor(index++, ui::ToQt(color));
    const StandardDialog<QColorDialog> dialog{owner};
    dialog->setCurrentColor(ui::ToQt(initial));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    for (int index = 0; Color & color : custom) color = FromQt(QColorDialog::customColor(index++));
    if (!accepted) return std::nullopt;
    return FromQt(dialog->selectedColor());
}

}  // namespace folivo::ui
