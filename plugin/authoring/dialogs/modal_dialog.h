#pragma once

#include "plugin/core/base/dialogs.h"

namespace folivo::forms {

/// Base of the object behind a modal dialog. Unless the dialog says otherwise, Cancel ends it.
class ModalDialog {
protected:
    ~ModalDialog() = default;

    /// As DialogRun. Answers whether Accept ended it.
    bool Run(int32_t templateId, ui::Window owner, std::string_view positionName = {});
    void Accept() const { ui::EndDialog(window_, ui::kOk); }

    /// The controls exist, and are not on show yet.
    virtual void Open() = 0;
    virtual void Clicked(int32_t id) = 0;
    /// Any notice but a click.
    virtual void Noticed(int32_t /*id*/, ui::Notice) {}
    /// A canvas control of the dialog's own asks to be painted. Answers whether it was.
    virtual bool Painted(const ui::msg::Paint&) { return false; }
    /// Cancel, Escape or the close box.
    virtual void Cancel() { ui::EndDialog(window_, 0); }

    ui::Window window() const { return window_; }
    template <class Control = ui::Window>
    Control item(int32_t id) const {
        return window_.item<Control>(id);
    }

private:
    ui::Window window_;
};

}  // namespace folivo::forms
