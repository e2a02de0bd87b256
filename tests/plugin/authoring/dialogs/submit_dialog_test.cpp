// The editors of the SubmitForm and ResetForm actions, reached through the viewer's action editor.
#include "host/viewer/action_editor.h"
#include "plugin/core/base/prefs.h"
#include "tests/plugin/authoring/dialogs/dialog_test.h"

namespace folivo::test {
namespace {

constexpr int32_t kResetDialog = 1003, kSubmitDialog = 1004, kListsDialog = 1005;
constexpr int32_t kAddress = 328, kHtml = 411, kIncludeEmpty = 320, kAll = 392, kAllExcept = 321, kOnlyThese = 395,
                  kSelect = 322;
constexpr int32_t kIncluded = 323, kInclude = 324, kExcluded = 325, kExclude = 326;

class ActionFields : public DialogTest {
protected:
    /// Presses the edit button for an action in PDF syntax, and answers what comes of it.
    ObjHandle Edit(const std::string& action) {
        const Doc doc = Open(Form()
                                 .Text("A")
                                 .Text("p.x")
                                 .Text("p.y", {.widgets = 2})
                                 .Text("pq")
                                 .Text("secret", {.flags = FieldFlag::NoExport})
                                 .Button("go")
                                 .CatalogEntries("/Sample" + action));
        In(host::action_editor::kDialog, [](ui::Window dialog) {
            Press(dialog, host::action_editor::kEdit);
            Press(dialog, ui::kOk);
        });
        return ViewDocEditAction(doc.window(), "Edit an Action", {At(doc.Catalog(), "Sample")}).value().object;
    }
};

TEST_F(ActionFields, ASubmissionStoresAddressFormatAndFields) {
    In(kSubmitDialog, [](ui::Window dialog) {
        EXPECT_FALSE(dialog.item(kSelect).enabled());
        Fill(dialog.item(kAddress), " http://h/x ");
        for (const int32_t id : {kHtml, kIncludeEmpty, kOnlyThese, kSelect, ui::kOk}) Press(dialog, id);
    });
    In(kListsDialog, [](ui::Window dialog) {
        EXPECT_THAT(Items(dialog, kExcluded), ElementsAre("A", "go", "p.x", "p.y", "pq"));
        EXPECT_FALSE(dialog.item(kExclude).enabled());
        Choose(dialog.item(kExcluded), 0);
        Choose(dialog.item(kExcluded), 2, ui::Modifier::Control);
        Press(dialog, kInclude);
        EXPECT_THAT(Items(dialog, kIncluded), ElementsAre("A", "p.x"));
        Choose(dialog.item(kIncluded), 1);
        Press(dialog, kExclude);
        Press(dialog, ui::kOk);
    });
    EXPECT_EQ(Syntax(Edit("<</S/SubmitForm>>")),
              "<</F <</F (http://h/x) /FS /URL>> /Fields [(A)] /Flags 6 /S /SubmitForm>>");
}

TEST_F(ActionFields, AListedParentStandsForTheFieldsBelowIt) {
    In(kResetDialog, [](ui::Window dialog) {
        EXPECT_TRUE(dialog.item<ui::Check>(kAllExcept).checked());
        Press(dialog, kSelect);
        Press(dialog, ui::kOk);
    });
    In(kListsDialog, [](ui::Window dialog) {
        EXPECT_THAT(Items(dialog, kIncluded), ElementsAre("A", "pq", "secret"));
        Press(dialog, ui::kOk);
    });
    EXPECT_EQ(Syntax(Edit("<</S/ResetForm/Flags 1/Fields[(p)]>>")), "<</Fields [(p.x) (p.y)] /Flags 1 /S /ResetForm>>");
}

TEST_F(ActionFields, AChangeOfModeDropsTheListAndNoListIsAllFields) {
    for (const int32_t leaveListsBy : {ui::kOk, ui::kCancel}) {
        In(kListsDialog, [=](ui::Window dialog) {
            EXPECT_THAT(Items(dialog, kExcluded), IsEmpty());
            Press(dialog, leaveListsBy);
        });
        In(kResetDialog, [=](ui::Window dialog) {
            Press(dialog, kAllExcept);
            Press(dialog, kSelect);
            EXPECT_TRUE(dialog.item<ui::Check>(kAll).checked());
            EXPECT_FALSE(dialog.item(kSelect).enabled());
            Press(dialog, leaveListsBy);
        });
        EXPECT_EQ(Syntax(Edit("<</S/ResetForm/Fields[(A)]>>"), "Fields"), leaveListsBy == ui::kOk ? "null" : "[(A)]");
    }
}

TEST_F(ActionFields, TheTenNewestAddressesAreOfferedAndALongOneStaysWhole) {
    const std::string longAddress = "http://h/" + std::string(400, 'x');
    const auto confirm = [&](const std::string& address) {
        std::vector<std::string> offered;
        In(kSubmitDialog, [&](ui::Window dialog) {
            offered = Items(dialog, kAddress);
            Press(dialog, ui::kOk);
        });
        EXPECT_EQ(Syntax(Edit("<</S/SubmitForm/F<</FS/URL/F(" + address + ")>>>>"), "F/F"), "(" + address + ")");
        return offered;
    };
    app();
    const forms::Prefs history{"OpenURL"};
    history.Write("NumURLs", 11);
    for (int32_t index = 0; index < 11; ++index) {
        history.Write(forms::PrefsIndexedName("URL", index), std::string_view{"http://h/" + std::to_string(index)});
    }

    confirm("HTTP://H/3");
    EXPECT_THAT(confirm("http://new/"), testing::SizeIs(11));
    const std::vector<std::string> offered = confirm(longAddress);
    ASSERT_THAT(offered, testing::SizeIs(10));
    EXPECT_EQ(offered.front() + " " + offered.back(), "http://new/ http://h/8");
}

}  // namespace
}  // namespace folivo::test
