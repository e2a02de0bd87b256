// The editors of the SubmitForm and ResetForm actions, reached through the viewer's action editor.
#include "host/resources/dialog_ids.h"
#include "plugin/core/base/prefs.h"
#include "plugin/resources/dialog_ids.h"
#include "tests/plugin/authoring/dialogs/dialog_test.h"

namespace folivo::test {
namespace {

using namespace forms::dialogs;

// Tests in this class give Edit an action and compare what the editors made of it, after
// registering callbacks for the inner dialogs that the action's type will open.
class ActionFields : public DialogTest {
protected:
    /// Presses the edit button for an action in PDF syntax, and answers what comes of it.
    ObjHandle Edit(const std::string& action) {
        // The fields are chosen to catch mistakes: p is a parent of two, pq merely shares its
        // first letter, p.y has two widgets and secret must not be exported. The action sits under
        // a catalog key of its own, where Edit finds it again.
        const Doc doc = Open(Form()
                                 .Text("A")
                                 .Text("p.x")
                                 .Text("p.y", {.widgets = 2})
                                 .Text("pq")
                                 .Text("secret", {.flags = FieldFlag::NoExport})
                                 .Button("go")
                                 .CatalogEntries("/Sample" + action));
        // The outer editor is confirmed even if the inner dialog was cancelled, so the returned
        // action shows what the inner one kept.
        In(host::dialogs::action_editor::IDD_ACTION_EDITOR, [](ui::Window dialog) {
            Press(dialog, host::dialogs::action_editor::IDC_EDIT);
            Press(dialog, ui::kOk);
        });
        return ViewDocEditAction(doc.window(), "Edit an Action", {At(doc.Catalog(), "Sample")}).value().object;
    }
};

TEST_F(ActionFields, ASubmissionStoresAddressFormatAndFields) {
    In(submit_selections::IDD_SUBMIT_SELECTIONS, [](ui::Window dialog) {
        // A choice of fields makes sense once a mode that uses a list is set; until then the
        // button is off.
        EXPECT_FALSE(dialog.item(submit_selections::IDC_SELECT_FIELDS).enabled());
        Fill(dialog.item(submit_selections::IDC_URL), " http://h/x ");
        // The order matters: IDC_ONLY_THESE enables IDC_SELECT_FIELDS, and OK closes the dialog.
        for (const int32_t id : {submit_selections::IDC_HTML, submit_selections::IDC_INCLUDE_EMPTY_FIELDS,
                                 submit_selections::IDC_ONLY_THESE, submit_selections::IDC_SELECT_FIELDS, ui::kOk})
            Press(dialog, id);
    });
    In(field_lists::IDD_FIELD_LISTS, [](ui::Window dialog) {
        // secret is missing because of its NoExport flag, and p.y appears once in spite of its two
        // widgets.
        EXPECT_THAT(Items(dialog, field_lists::IDC_EXCLUDED), ElementsAre("A", "go", "p.x", "p.y", "pq"));
        EXPECT_FALSE(dialog.item(field_lists::IDC_EXCLUDE).enabled());
        Choose(dialog.item(field_lists::IDC_EXCLUDED), 0);
        // Control adds to the selection, so one press of Include moves both A and p.x.
        Choose(dialog.item(field_lists::IDC_EXCLUDED), 2, ui::Modifier::Control);
        Press(dialog, field_lists::IDC_INCLUDE);
        EXPECT_THAT(Items(dialog, field_lists::IDC_INCLUDED), ElementsAre("A", "p.x"));
        Choose(dialog.item(field_lists::IDC_INCLUDED), 1);
        Press(dialog, field_lists::IDC_EXCLUDE);
        Press(dialog, ui::kOk);
    });
    // The blanks around the address are gone. Flags 6 is 2 for including empty fields plus 4 for
    // HTML; the bit with value 1, which would turn the list into exclusions, stays clear.
    EXPECT_EQ(Syntax(Edit("<</S/SubmitForm>>")),
              "<</F <</F (http://h/x) /FS /URL>> /Fields [(A)] /Flags 6 /S /SubmitForm>>");
}

TEST_F(ActionFields, AListedParentStandsForTheFieldsBelowIt) {
    In(reset_selection::IDD_RESET_SELECTION, [](ui::Window dialog) {
        EXPECT_TRUE(dialog.item<ui::Check>(reset_selection::IDC_ALL_EXCEPT).checked());
        Press(dialog, reset_selection::IDC_SELECT_FIELDS);
        Press(dialog, ui::kOk);
    });
    In(field_lists::IDD_FIELD_LISTS, [](ui::Window dialog) {
        // The listed p takes out p.x and p.y but not pq. A reset offers secret, which a submission
        // left out, and does not offer the push button go.
        EXPECT_THAT(Items(dialog, field_lists::IDC_INCLUDED), ElementsAre("A", "pq", "secret"));
        Press(dialog, ui::kOk);
    });
    // The parent is written back as the names of the fields below it.
    EXPECT_EQ(Syntax(Edit("<</S/ResetForm/Flags 1/Fields[(p)]>>")), "<</Fields [(p.x) (p.y)] /Flags 1 /S /ResetForm>>");
}

TEST_F(ActionFields, AChangeOfModeDropsTheListAndNoListIsAllFields) {
    // The same button leaves both inner dialogs, so one round stores the change and the other
    // drops it.
    for (const int32_t leaveListsBy : {ui::kOk, ui::kCancel}) {
        In(field_lists::IDD_FIELD_LISTS, [=](ui::Window dialog) {
            // The action names A, but the switch to "all except" made before this dialog opens has
            // emptied the list.
            EXPECT_THAT(Items(dialog, field_lists::IDC_EXCLUDED), IsEmpty());
            Press(dialog, leaveListsBy);
        });
        In(reset_selection::IDD_RESET_SELECTION, [=](ui::Window dialog) {
            Press(dialog, reset_selection::IDC_ALL_EXCEPT);
            Press(dialog, reset_selection::IDC_SELECT_FIELDS);
            // Leaving the lists with nothing chosen sets the mode to all fields, whether they were
            // left by OK or by Cancel.
            EXPECT_TRUE(dialog.item<ui::Check>(reset_selection::IDC_ALL_FIELDS).checked());
            EXPECT_FALSE(dialog.item(reset_selection::IDC_SELECT_FIELDS).enabled());
            Press(dialog, leaveListsBy);
        });
        EXPECT_EQ(Syntax(Edit("<</S/ResetForm/Fields[(A)]>>"), "Fields"), leaveListsBy == ui::kOk ? "null" : "[(A)]");
    }
}

TEST_F(ActionFields, TheTenNewestAddressesAreOfferedAndALongOneStaysWhole) {
    const std::string longAddress = "http://h/" + std::string(400, 'x');
    // Runs the editor on an action that already has this address, checks that OK stores it
    // unaltered, and returns what the address box offered before that OK.
    const auto confirm = [&](const std::string& address) {
        std::vector<std::string> offered;
        In(submit_selections::IDD_SUBMIT_SELECTIONS, [&](ui::Window dialog) {
            offered = Items(dialog, submit_selections::IDC_URL);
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

    // This differs from a stored address in case alone, so it adds no entry and the next call
    // still finds 11.
    confirm("HTTP://H/3");
    EXPECT_THAT(confirm("http://new/"), testing::SizeIs(11));
    const std::vector<std::string> offered = confirm(longAddress);
    ASSERT_THAT(offered, testing::SizeIs(10));
    // The new address went to the front and the history was cut to ten, which dropped h/9 and h/10
    // and left h/8 last.
    EXPECT_EQ(offered.front() + " " + offered.back(), "http://new/ http://h/8");
}

}  // namespace
}  // namespace folivo::test
