// What the tests of the editors share.
#pragma once

#include "platform/ui/stand_in.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/editor/text_selection.h"
#include "tests/support/fixture.h"

namespace folivo::test {

class EditingTest : public ViewerTest {
protected:
    /// An edit that is still open sends its last events while the members exist.
    void TearDown() override {
        listener = nullptr;
        Quit();
    }

    /// Opens the form, clicks its field "f", and from before the click on records the events of editing.
    Doc Edit(const Form& form) {
        Doc doc = Open(form);
        if (!std::exchange(listening_, true)) {
            forms::BroadcastAddListener(Broadcast::Focus, Hear<Broadcast::Focus>, nullptr, this);
            forms::BroadcastAddListener(Broadcast::Blur, Hear<Broadcast::Blur>, nullptr, this);
            forms::BroadcastAddListener(Broadcast::Keystroke, Hear<Broadcast::Keystroke>, nullptr, this);
            forms::BroadcastAddListener(Broadcast::Commit, Hear<Broadcast::Commit>, nullptr, this);
        }
        events_.clear();
        return doc.Click("f");
    }

    /// Those since the last call. A keystroke reads "value[start,end]change".
    std::vector<std::string> Events() { return std::exchange(events_, {}); }

    /// What the control with the keyboard shows.
    static std::string Shown() { return ui::FocusedWindow().text(); }
    static bool IsEditing(const Doc& doc) { return forms::TextSelCurrent(doc.window()) != nullptr; }

    void Paste(std::string_view text) {
        ui::SetClipboardText(text);
        app().Type("v", Modifier::Control);
    }

    /// Stands for a script.
    std::function<void(Broadcast, FieldEventData&)> listener;

private:
    template <Broadcast List>
    static void Hear(FieldEventData* data, void* client) {
        auto& self = *static_cast<EditingTest*>(client);
        const std::string value = forms::TextStrToUtf8(*data->value);
        if (List == Broadcast::Keystroke) {
            self.events_.push_back(forms::StrFormat(
                "%s[%d,%d]%s", {value, data->selStart, data->selEnd, forms::TextStrToUtf8(*data->change)}));
        } else {
            self.events_.push_back((List == Broadcast::Focus  ? "focus "
                                    : List == Broadcast::Blur ? "blur "
                                                              : "commit ") +
                                   value);
        }
        if (self.listener) self.listener(List, *data);
    }

    std::vector<std::string> events_;
    bool listening_ = false;
};

}  // namespace folivo::test
