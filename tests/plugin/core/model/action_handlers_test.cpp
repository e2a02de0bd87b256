#include "platform/ui/stand_in.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/resources/dialog_ids.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using HideAndSetState = ViewerTest;

/// The actions are listed in the catalog.
Action ActionAt(const Doc& doc, int index) {
    return ModelActionFromObj(At(doc.Catalog(), "Tests/" + std::to_string(index)));
}

std::string FlagsOf(const Doc& doc, std::string_view field, int widget = 0) {
    return Syntax(ModelAnnotGetObj(doc.Widget(field, widget)), "F");
}

TEST_F(HideAndSetState, HideActsOnNamesAndDictionariesWithoutModifying) {
    auto doc =
        Open(Form()
                 .Text("byDict", {.widgetEntries = "/F 32"})
                 .Text("group.a", {.value = "x", .widgets = 2, .widgetEntries = "/F 0"})
                 .Text("other")
                 .CatalogEntries(
                     "/Tests[<</S/Hide/T[(group)(unknown)7 5001 0 R]>> <</S/Hide/H false/T[(group.a)5001 0 R]>>]"));
    const auto flags = [&] {
        return FlagsOf(doc, "byDict") + ' ' + FlagsOf(doc, "group.a", 0) + FlagsOf(doc, "group.a", 1) +
               FlagsOf(doc, "other");
    };
    ViewDocPerformAction(doc.window(), ActionAt(doc, 0));
    EXPECT_EQ(flags(), "32 664");
    ViewDocPerformAction(doc.window(), ActionAt(doc, 1));
    EXPECT_EQ(flags(), "4 444");
    EXPECT_THAT(doc.Appearance("group.a", 1), HasSubstr("(x)"));
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
}

TEST_F(HideAndSetState, CyclicKidsAndChainsEnd) {
    auto doc = Open(Form()
                        .Object(1, "<</T(loop)/FT/Tx/Kids[2 0 R 1 0 R]>>")
                        .Object(2, "<</Parent 1 0 R/Subtype/Widget/Rect[0 0 9 9]>>")
                        .Object(3, "<</S/Hide/T(loop)/Next 3 0 R>>")
                        .Fields("1 0 R")
                        .Annots("2 0 R")
                        .CatalogEntries("/Tests[3 0 R]"));
    ViewDocPerformAction(doc.window(), ActionAt(doc, 0));
    EXPECT_EQ(Syntax(doc.Page(0), "Annots/0/F"), "6");
}

TEST_F(HideAndSetState, PagesPerformTheirOpenAndCloseActions) {
    auto doc = Open(Form().Text("a").PageEntries(1, "/AA<</O<</S/Hide/T(a)>>/C<</S/Hide/T(a)/H false>>>>"));
    ViewPageViewGoToPage(doc.view(), 1);
    EXPECT_EQ(FlagsOf(doc, "a"), "6");
    ViewPageViewGoToPage(doc.view(), 0);
    EXPECT_EQ(FlagsOf(doc, "a"), "4");
}

TEST_F(HideAndSetState, SetStateSwitchesPushButtonsOnly) {
    auto doc = Open(Form().Button("push").CheckBox("check").CatalogEntries(
        "/Tests[<</S/SetState/T[(push)(check)]/AS/Yes>> <</S/SetState/T(push)>>]"));
    ViewDocPerformAction(doc.window(), ActionAt(doc, 0));
    EXPECT_EQ(Syntax(doc.Dict("push"), "AS") + Syntax(doc.Dict("check"), "AS"), "/Yes/Off");
    EXPECT_EQ(ViewActionHandlerFind(key::SetState)->GetFirstDescription(ActionAt(doc, 0)).str(), "Yes");
    ViewDocPerformAction(doc.window(), ActionAt(doc, 1));
    EXPECT_EQ(Syntax(doc.Dict("push"), "AS"), "null");
}

TEST_F(HideAndSetState, HideDescribesAndCopiesItself) {
    const std::string longName(400, 'n');
    struct Case {
        std::string entries, description, button, copy;
    };
    const Case cases[] = {
        {"/T(" + longName + ")", "Hide the \"" + longName + "\" field.", "&Edit...", "/S /Hide /T (" + longName + ")"},
        {"/T 5001 0 R/H false", "Show the \"a\" field.", "&Edit...", "/H false /S /Hide"},
        {"/T[5001 0 R(b)]", "Not Editable", "", "/S /Hide /T [(b)]"},
        {"", "", "&Edit...", "/S /Hide"},
    };
    for (const Case& c : cases) {
        auto target = Open(Form());
        auto doc = Open(Form().Text("a").CatalogEntries("/Tests[<</S/Hide" + c.entries + ">>]"));
        const ActionHandlerProcs* handler = ViewActionHandlerFind(key::Hide);
        EXPECT_EQ(handler->GetFirstDescription(ActionAt(doc, 0)).str(), c.description);
        EXPECT_EQ(handler->GetButtonText(ActionAt(doc, 0)).str(), c.button);
        const ObjHandle copy = ModelActionGetObj(ViewCopyAction(doc.window(), ActionAt(doc, 0), target.window()));
        ObjDictRemove(copy, key::Type);
        EXPECT_EQ(Syntax(copy), "<<" + c.copy + ">>");
    }
}

TEST_F(HideAndSetState, EditingWritesANameOnlyAfterAChange) {
    using namespace forms::dialogs::show_hide;
    auto doc = Open(Form().Text("a").CatalogEntries("/Tests[<</S/Hide/T 5001 0 R>>]"));
    const auto edited = [&](int32_t choice) {
        ui::Unattended().dialog = [=](ui::Window dialog) {
            ui::user::Click(dialog.item(choice));
            ui::user::Click(dialog.item(ui::kOk));
        };
        ViewActionHandlerFind(key::Hide)->Edit(ActionAt(doc, 0), doc.window());
        return Syntax(doc.Catalog(), "Tests/0");
    };
    EXPECT_EQ(edited(IDC_HIDE), "<</S /Hide /T R>>");
    EXPECT_EQ(edited(IDC_SHOW), "<</H false /S /Hide /T (a)>>");
    EXPECT_EQ(edited(IDC_HIDE), "<</S /Hide /T (a)>>");
}

}  // namespace
}  // namespace folivo::test
