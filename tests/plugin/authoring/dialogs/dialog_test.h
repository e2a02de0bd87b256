/*
 * Fixture for dialog tests: In names a dialog and what the user does in it, the handler set in the
 * constructor runs that whenever the dialog opens, and the destructor fails the test if one did
 * not open.
 */
#pragma once

#include <map>
#include <set>

#include "platform/ui/stand_in.h"
#include "tests/support/fixture.h"

namespace folivo::test {

using ui::user::Choose;
using ui::user::Fill;
using ui::user::IsOpen;

class DialogTest : public ViewerTest {
protected:
    DialogTest() {
        ui::Unattended().dialog = [this](ui::Window dialog) {
            unopened_.erase(dialog.id());
            // A dialog without an entry gets an empty function and is left alone. The operator is
            // a copy, so it may call In for its own dialog while running.
            if (const auto operate = operators_[dialog.id()]) operate(dialog);
        };
    }
    ~DialogTest() override { EXPECT_THAT(unopened_, IsEmpty()) << "These dialogs did not open."; }

    /// Says what the user does whenever that dialog opens, as it must at least once.
    void In(int32_t dialog, std::function<void(ui::Window)> operate) {
        // Fails when a dialog gets a second operator before it has opened for the first.
        EXPECT_TRUE(unopened_.insert(dialog).second) << "Dialog " << dialog << " did not open.";
        operators_[dialog] = std::move(operate);
    }

    static void Press(ui::Window dialog, int32_t id) { ui::user::Click(dialog.item(id)); }

    static std::vector<std::string> Items(ui::Window dialog, int32_t id) {
        const auto list = dialog.item<ui::List>(id);
        std::vector<std::string> texts;
        for (int32_t index = 0; index < list.count(); ++index) texts.push_back(list.at(index).text);
        return texts;
    }

private:
    std::map<int32_t, std::function<void(ui::Window)>> operators_;
    std::set<int32_t> unopened_;
};

}  // namespace folivo::test
