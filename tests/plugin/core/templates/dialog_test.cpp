#include "platform/ui/stand_in.h"
#include "plugin/core/templates/templates.h"
#include "plugin/resources/dialog_ids.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using namespace forms::dialogs::list;

class TemplatesDialog : public ViewerTest {
protected:
    /// The hidden template is "H", and page 1 of three is "V".
    Doc OpenWithTemplates() {
        Doc doc = Open(Form()
                           .Pages(3)
                           .Object(1, "<</Type/Template/MediaBox[0 0 99 99]>>")
                           .CatalogEntries("/Names<</Pages<</Names[(V)201 0 R]>>/Templates<</Names[(H)1 0 R]>>>>"));
        // The handler reads `answer` when a box appears, so a test can change it after opening the
        // document.
        ui::Unattended().message = [this](const ui::MessageBox& box) {
            alerts.push_back(box.text);
            return answer;
        };
        return doc;
    }

    void Operate(const std::function<void(ui::Window)>& operate) {
        ui::Unattended().dialog = operate;
        ASSERT_TRUE(app().Execute("FoliForm:Template"));
    }

    void Add(std::string_view name) {
        Operate([&](ui::Window dialog) {
            ui::user::Fill(dialog.item(IDC_NAME), name);
            ui::user::Click(dialog.item(IDC_ADD));
        });
    }

    /// Clicks near the list's top left corner, in the first row: `x` decides between the name and its state.
    void PressForFirstRow(int32_t button, int32_t x = 80) {
        // Row and button are clicked in the same dialog run, since the button acts on the selected
        // row. A `button` of 0 leaves it at the row click.
        Operate([&](ui::Window dialog) {
            ui::user::Click(dialog.item(IDC_ITEMS), {x, 8});
            if (button != 0) ui::user::Click(dialog.item(button));
        });
    }
    void ToggleFirstRow() { PressForFirstRow(0, 8); }

    ui::Answer answer = ui::Answer::Yes;
};

TEST_F(TemplatesDialog, NeedsADocument) {
    EXPECT_FALSE(app().Execute("FoliForm:Template"));
    EXPECT_FALSE(app().Execute("FoliForm:Actions"));
}

TEST_F(TemplatesDialog, AddNamesTheCurrentPageAfterAsking) {
    auto doc = OpenWithTemplates();
    Add("A");
    Add("B");
    answer = ui::Answer::No;
    Add("C");
    // A named the unnamed page 0 and B replaced A, each after a Yes. C raised the third alert, but
    // the No left B in place. Hidden names come before visible ones.
    EXPECT_THAT(TemplateNames(doc.model()), ElementsAre("H", "B", "V"));
    EXPECT_THAT(alerts, ElementsAre(HasSubstr("Create a new"), HasSubstr("Change the template name"), testing::_));

    // `answer` is still No, so D can replace B only if no question is asked.
    ViewSetPref(Pref::SkipWarnings, true);
    Add("D");
    EXPECT_THAT(TemplateNames(doc.model()), ElementsAre("H", "D", "V"));
    EXPECT_TRUE(ObjEqual(TemplateLookup(doc.model(), "D")->dict, doc.Page(0)));
}

TEST_F(TemplatesDialog, JapaneseHostTakesRomanNamesOnly) {
    options.language = "JPN";
    auto doc = OpenWithTemplates();
    Add("あ");
    EXPECT_THAT(alerts, ElementsAre("Your name must contain only Roman characters."));
    EXPECT_THAT(TemplateNames(doc.model()), ElementsAre("H", "V"));
}

TEST_F(TemplatesDialog, OnlyDeletingAHiddenTemplateAsks) {
    auto doc = OpenWithTemplates();
    PressForFirstRow(IDC_DELETE);
    PressForFirstRow(IDC_GOTO);
    // With H deleted, V has moved up to the first row, and it names page 1. Deleting V next raises
    // no alert and leaves all three pages.
    EXPECT_EQ(ViewPageViewGetPageNum(doc.view()), 1);
    PressForFirstRow(IDC_DELETE);
    EXPECT_THAT(TemplateNames(doc.model()), IsEmpty());
    EXPECT_THAT(alerts, ElementsAre(HasSubstr("delete this template")));
    EXPECT_EQ(ModelDocGetPageCount(doc.model()), 3);
}

TEST_F(TemplatesDialog, ShowsHidesAndChanges) {
    auto doc = OpenWithTemplates();
    ToggleFirstRow();
    EXPECT_EQ(ModelDocGetPageCount(doc.model()), 4);
    ToggleFirstRow();
    EXPECT_EQ(ModelDocGetPageCount(doc.model()), 3);

    PressForFirstRow(IDC_CHANGE);
    EXPECT_THAT(TemplateNames(doc.model()), ElementsAre("H", "V"));
    EXPECT_TRUE(ObjEqual(TemplateLookup(doc.model(), "H")->dict, doc.Page(0)));
}

TEST_F(TemplatesDialog, ShowsAHiddenTemplateThatSharesItsName) {
    auto doc = Open(Form()
                        .Object(1, "<</Type/Template/MediaBox[0 0 99 99]>>")
                        .CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>/Templates<</Names[(T)1 0 R]>>>>"));
    // The hidden T is the first row. Its MediaBox tells it from the visible page of the same name,
    // so the checks show which one was acted on.
    ToggleFirstRow();
    ASSERT_EQ(ModelDocGetPageCount(doc.model()), 2);
    EXPECT_EQ(Syntax(doc.Page(1), "MediaBox"), "[0 0 99 99]");
}

}  // namespace
}  // namespace folivo::test
