#include "plugin/core/base/dialogs.h"

#include "platform/ui/stand_in.h"
#include "plugin/authoring/controls/number_filter.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/decimal_text.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/prefs.h"
#include "plugin/resources/resources.h"
#include "tests/support/dialog_ids.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using namespace dialogs::edit_and_list;

class DialogSupport : public ViewerTest {
protected:
    ui::Window NewDialog() {
        app();
        const ui::Window dialog = ui::CreateDialog({IDD_EDIT_AND_LIST, kText}, {}, {});
        dialog.Show();
        return dialog;
    }
};

TEST_F(DialogSupport, EveryTemplateBuildsAndEveryCursorHasAPicture) {
    app();
    for (const Resource& resource : BuiltInResources()) {
        if (!resource.path.ends_with(".dialog")) continue;
        const int32_t id = StrToInt(resource.path.substr(resource.path.find('/') + 1));
        EXPECT_NO_THROW(ui::CreateDialog(DialogTemplateLoad(id), {}, {}).Destroy()) << resource.path;
    }
    for (int32_t id = 0; CursorId{id} != CursorId::Wait; ++id) EXPECT_TRUE(CursorGet(CursorId{id})->image) << id;
    EXPECT_EQ(CursorGet(CursorId::FormTool)->hotSpot, (DevPoint{7, 7}));
    EXPECT_EQ(CursorGet(CursorId::PointingHand), ViewGetCursor(HostCursor::PointingHand));
}

TEST_F(DialogSupport, AWindowReturnsToItsPlaceUnlessThatIsOffTheScreen) {
    const ui::Window first = NewDialog(), second = NewDialog();
    const DevRect screen = ui::ScreenBounds();
    PrefsRestoreWindowPos(second, "Test", true);
    EXPECT_EQ(second.bounds().left, (screen.right - second.bounds().width()) / 2);

    const std::pair<DevPoint, DevPoint> cases[] = {
        {{screen.right - 9, 20}, {screen.right - 9, 20}},
        {{-40, screen.bottom + 9}, {0, screen.bottom - 200}},
    };
    for (const auto& [stored, restored] : cases) {
        first.SetBounds({stored.x, stored.y, stored.x + 300, stored.y + 200});
        PrefsSaveWindowPos(first, "Test");
        PrefsRestoreWindowPos(second, "Test", true);
        EXPECT_EQ(second.bounds(), (DevRect{restored.x, restored.y, restored.x + 300, restored.y + 200}));
    }
}

TEST_F(DialogSupport, AStoredSizeBeyondTheScreenLeavesTheWholeWindowOnIt) {
    const ui::Window first = NewDialog(), second = NewDialog();
    const DevRect screen = ui::ScreenBounds();
    const DevRect tooLarge[] = {{100, 100, 5100, 5100}, {-300, 50, screen.right + 300, 250}};
    for (const DevRect& stored : tooLarge) {
        first.SetBounds(stored);
        PrefsSaveWindowPos(first, "Test");
        PrefsRestoreWindowPos(second, "Test", true);
        const DevRect restored = second.bounds();
        EXPECT_GE(restored.left, screen.left);
        EXPECT_GE(restored.top, screen.top);
        EXPECT_LE(restored.right, screen.right);
        EXPECT_LE(restored.bottom, screen.bottom);
        EXPECT_EQ(restored.width(), std::min(stored.width(), screen.width()));
    }
}

TEST_F(DialogSupport, ANumberBoxTakesDigitsAndNavigationAndBeepsAtTheRest) {
    const ui::Window box = NewDialog().item(IDC_EDIT);
    ASSERT_TRUE(
        EditFilterSubclass(box, {.key =
                                     [](ui::Window, FilteredKey& key) {
                                         if (key.is(',')) key.code = '.';
                                         return EditFilterNumberChar(key, NumberChar::Point);
                                     },
                                 .paste = [](ui::Window, std::string_view text) { return EditFilterDigits(text); }}));
    EXPECT_FALSE(EditFilterSubclass(box, {}));

    ui::user::Type(box, "7-%,9\b");
    ui::user::Press(box, ui::Key::Left);
    for (const char* text : {"12a", "123"}) {
        ui::SetClipboardText(text);
        ui::user::Type(box, "v", ui::Modifier::Control);
    }
    EXPECT_EQ(box.text(), "7123.");
    EXPECT_EQ(beeps, 3);
}

TEST_F(DialogSupport, TheWheelStepsAFilteredListPastItsFilter) {
    const auto list = NewDialog().item<ui::List>(IDC_LIST);
    constexpr StringId kKinds[] = {IDS_TEXT, IDS_BUTTON, IDS_LIST_BOX};
    ListFillFromIds(list, kKinds, 0);
    EXPECT_EQ(list.selected(), 2);
    EXPECT_EQ(list.at(2).data, 0);

    EditFilterSubclass(list, {.key = [](ui::Window, FilteredKey&) { return false; }});
    ui::user::Press(list, ui::Key::Up);
    ui::user::TurnWheel(list, 240);
    ui::user::TurnWheel(list, -120);
    EXPECT_EQ(list.selected(), 1);
}

TEST_F(DialogSupport, AMessageBoxBearsTheProductsNameAndGivesTheAnswer) {
    app();
    ui::Unattended().message = [](const ui::MessageBox& box) {
        EXPECT_EQ(box.title, "Folivo Forms");
        EXPECT_EQ(box.text, "Zoë has 3");
        return ui::Answer::No;
    };
    EXPECT_EQ(MsgBoxFmt({}, ui::Icon::Question, ui::Buttons::YesNo, "%s has %d", {"Zo\xEB", 3}), ui::Answer::No);
}

TEST_F(DialogSupport, TheFileChooserOffersTheKindAndAllFilesAsAsked) {
    app();
    std::string labels;
    ui::Unattended().file = [&](const ui::FileChooser& chooser) {
        for (const ui::FileFilter& filter : chooser.filters) labels += filter.label + "|";
        return "/chosen";
    };
    EXPECT_EQ(OpenFileDialogRun({}, {.allFiles = true, .description = "Forms", .extension = "pdf"}), "/chosen");
    OpenFileDialogRun({}, {.allFiles = true, .description = "Forms"});
    EXPECT_EQ(labels, "Forms (*.pdf)|All Files (*.*)|All Files (*.*)|");
}

TEST(DecimalText, FollowsTheConversionAndRoundsAHalfAwayFromZero) {
    const std::tuple<const char*, double, const char*> cases[] = {
        {"%.2f", 3.14159, "3.14"}, {"%+.1f", 2, "+2.0"},       {"% .0f", 7.4, " 7"},     {"%#.0f", 7.4, "7."},
        {"%08.3f", 1.5, "1.500"},  {"%f", -1e-20, "0.000000"}, {"%.f", 1, "1.000000"},   {"%.0f", 2.5, "3"},
        {"%.2f", -0.125, "-0.13"}, {"%.2f", 1.005, "1.00"},    {"%.1f", 99.96, "100.0"},
    };
    for (const auto& [conversion, value, text] : cases) EXPECT_EQ(FormatFloatSpec(conversion, value), text);
    EXPECT_EQ(FixedToDecimalText(-0.03125), "-0.0313");
}

}  // namespace
}  // namespace folivo::test
