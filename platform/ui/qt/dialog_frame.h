#pragma once

#include <QDialog>
#include <exception>

#include "platform/ui/dialogs.h"
#include "platform/ui/template_text.h"

namespace folivo::ui {

/// The top-level widget of a dialog that is made from a template.
class DialogFrame : public QDialog {
public:
    explicit DialogFrame(QWidget* owner);

    /// The frame that `window` is or is in, or null.
    static DialogFrame* Around(Window window);

    /// Makes the controls. Throws std::invalid_argument for a faulty template.
    void Build(const TemplateLine& layout);

    /// Hides it. A modal dialog keeps its first result.
    void End(int32_t result);
    /// Ends a modal dialog with what its procedure threw.
    void Fail(std::exception_ptr failure);
    /// Escape and the close box: asks the procedure.
    void reject() override;

    std::optional<int32_t> outcome() const { return outcome_; }
    std::exception_ptr failure() const { return failure_; }

private:
    /// An Alt key that no mnemonic of the dialog took types nothing, and beeps.
    bool eventFilter(QObject* receiver, QEvent* event) override;
    /// Makes it wide enough for its title, which may have changed since it was built.
    void showEvent(QShowEvent* event) override;

    /// Below the controls, as wide as the title needs.
    class QSpacerItem* titleRoom_ = nullptr;

    std::optional<int32_t> outcome_;
    std::exception_ptr failure_;
};

/// How wide a window must be for the window manager to show all of its title, beside its icon and boxes.
int TitleBarWidth(const QWidget& window);

/// The stand-in for the user, or null when there is a person.
const struct StandIn* CurrentStandIn();

}  // namespace folivo::ui
