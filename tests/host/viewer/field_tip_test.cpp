// The tip that a field's user name gives the page view.
#include "host/viewer/page_widget.h"
#include "host/viewer/viewport.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using FieldTips = ViewerTest;

TEST_F(FieldTips, AUserNameShowsWithEveryCharacter) {
    const std::pair<std::string, std::string> kCases[] = {
        {"(Tip \\225)", "Tip Ł"},
        {"<FEFF041F04400438043204350442>", "Привет"},
    };
    for (const auto& [stored, shown] : kCases) {
        SCOPED_TRACE(shown);
        Doc doc = Open(Form().Text("f", {.rect = "100 600 300 650", .entries = "/TU" + stored}));
        app().MoveMouse(doc.window(), {0, {150_fx, 620_fx}});
        EXPECT_EQ(host::Viewport::From(doc.view()).widget().toolTip().toStdString(), shown);
        doc.Close();
    }
}

}  // namespace
}  // namespace folivo::test
