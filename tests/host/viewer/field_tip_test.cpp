// The tip that a field's user name gives the page view.
#include "host/viewer/page_widget.h"
#include "host/viewer/viewport.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using FieldTips = ViewerTest;

TEST_F(FieldTips, AUserNameShowsWithEveryCharacter) {
    Doc doc = Open(Form()
                       .Text("latin", {.rect = "100 600 300 650", .entries = "/TU(Tip \\225)"})
                       .Text("cyrillic", {.rect = "100 400 300 450", .entries = "/TU<FEFF041F04400438043204350442>"}));
    const auto tip = [&](Fixed y) {
        app().MoveMouse(doc.window(), {0, {150_fx, y}});
        return host::Viewport::From(doc.view()).widget().toolTip().toStdString();
    };
    EXPECT_EQ(tip(620_fx), "Tip Ł");
    EXPECT_EQ(tip(420_fx), "Привет");
}

}  // namespace
}  // namespace folivo::test
