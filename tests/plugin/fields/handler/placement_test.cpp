// Widgets copied onto other pages and into other documents.
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_value.h"
#include "plugin/fields/handler/widget_placement.h"
#include "sdk/viewer_scopes.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using Placement = ViewerTest;

std::vector<ObjHandle> DuplicateOntoAllPages(const Doc& doc, std::string_view field) {
    // The appearance must be up to date before the duplicator is made, as the copies are derived
    // from it.
    FieldRefreshAppearance(doc.Node(field));
    WidgetDuplicator duplicator{doc.Widget(field), AcquiredPage{doc.model(), 0}};
    std::vector<ObjHandle> copies;
    // The original is on page 0, so copying starts at 1 and a document of one page gives an empty
    // list.
    for (int32_t page = 1; page < ModelDocGetPageCount(doc.model()); ++page) {
        copies.push_back(ModelAnnotGetObj(duplicator.DuplicateTo(AcquiredPage{doc.model(), page})));
    }
    return copies;
}

// Joins rectangle, appearance matrix and rotation into one string, with "null" for an entry that
// is absent: "[100 700 200 720]nullnull" is an unrotated widget.
std::string Place(ObjHandle widget) {
    return Syntax(widget, "Rect") + Syntax(widget, "AP/N/Matrix") + Syntax(widget, "MK/R");
}

TEST_F(Placement, DuplicatesFollowThePagesSizeAndRotation) {
    // A copy keeps its distance from the top left corner of the page as displayed. The original is
    // 100 from the left and 792 - 720 = 72 from the top. On the page 842 high its top is therefore
    // 842 - 72 = 770, and at /Rotate 180 its x range is 612 - 200 = 412 to 612 - 100 = 512.
    const std::pair<const char*, const char*> pageAndPlace[] = {
        {"", "[100 700 200 720]nullnull"},
        {"/Rotate 90", "[72 100 92 200][0 1 -1 0 20 0]90"},
        {"/MediaBox[0 0 612 842]", "[100 750 200 770]nullnull"},
        {"/Rotate 180", "[412 72 512 92][-1 0 0 -1 100 20]180"},
        {"/Rotate 270", "[520 592 540 692][0 -1 1 0 0 100]270"},
        {"/Rotate 90", "[72 100 92 200][0 1 -1 0 20 0]90"},
    };
    Form form = Form().Text("a", {.value = "x", .rect = "100 700 200 720"});
    // Counting starts at 1 because page 0 holds the original, so entry i of the table belongs to
    // page i + 1.
    for (int page = 1; const auto& [entries, place] : pageAndPlace) form.PageEntries(page++, entries);
    auto doc = Open(form);
    const std::vector<ObjHandle> copies = DuplicateOntoAllPages(doc, "a");
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(Place(copies[i]), pageAndPlace[i].second) << i;
    // Both pages are turned by 90, and their copies share one appearance object.
    EXPECT_TRUE(ObjEqual(At(copies[1], "AP/N"), At(copies[5], "AP/N")));

    doc = doc.Reopen();
    EXPECT_THAT(doc.FieldNames(), ElementsAre("a"));
    // The original and its six copies are widgets of one field, which is why there is still a
    // single name.
    EXPECT_EQ(ObjArrayLength(At(doc.Dict("a"), "Kids")), 7);
    EXPECT_EQ(Syntax(doc.Page(0), "Annots/0/AP/N/Matrix") + Syntax(doc.Page(6), "Annots/0/F"), "null4");
    // Setting the value must redraw the copies too, even after the file has been saved and read
    // again.
    doc.Set("a", "y");
    EXPECT_THAT(Data(At(doc.Page(6), "Annots/0/AP/N")), HasSubstr("(y)"));
}

TEST_F(Placement, TurningBackTakesTheRotationOffEveryState) {
    // The reverse case: the original is upright on a turned page, so its copy on a plain page
    // needs no rotation. A check box has a stream per state, and the matrix must go from the ones
    // under N and D alike, while the original keeps its own.
    auto doc = Open(Form()
                        .PageEntries(0, "/Rotate 90")
                        .Pages(2)
                        .CheckBox("a", {.rect = "72 100 92 200", .widgetEntries = "/MK<</R 90/BC[0]>>"}));
    const ObjHandle copy = DuplicateOntoAllPages(doc, "a").front();
    EXPECT_EQ(Place(copy), "[100 700 200 720]nullnull");
    EXPECT_EQ(Syntax(copy, "AP/N/Yes/Matrix") + Syntax(copy, "AP/D/Off/Matrix") + Syntax(copy, "AP/N/Yes/BBox"),
              "nullnull[0 0 100 20]");
    EXPECT_NE(Syntax(doc.Page(0), "Annots/0/AP/N/Yes/Matrix"), "null");
}

TEST_F(Placement, CopyIntoAnotherDocumentBringsScriptsActionsAndIcons) {
    auto source =
        Open(Form()
                 .Stream(1, "/BBox[0 0 9 9]", "0 0 9 9 re f")
                 .Button("go", {.mouseUp = "'up'", .blur = "'blur'", .widgetEntries = "/MK<</TP 1/I 1 0 R/R 90>>"})
                 .Text("sum", {.value = "3", .format = "'format'"})
                 .Text("\xA0"));
    auto target = Open(Form().CheckBox("\xA0"));
    const auto copy = [&](std::string_view field) {
        return ViewCopyAnnot(WindowlessView{source.model()}, source.Widget(field), target.window());
    };
    // The target already has a field of this name but of another kind, a check box and not a text
    // field, so the copy is refused with an invalid annotation.
    EXPECT_FALSE(ModelAnnotIsValid(copy("\xA0")));
    for (const char* field : {"go", "sum"})
        ModelPageAddAnnot(AcquiredPage{target.model(), 0}, kAfterLastAnnot, copy(field));
    // The source closes before the target is saved, so the copies must own their scripts and icon
    // and cannot lean on the other document.
    source.Close();
    target = target.Reopen();

    EXPECT_EQ(
        Syntax(target.Dict("go"), "A/JS") + Syntax(target.Dict("go"), "AA/Bl/JS") + Syntax(target.Dict("go"), "MK/R"),
        "('up')('blur')90");
    EXPECT_EQ(Data(At(target.Dict("go"), "MK/I")), "0 0 9 9 re f");
    EXPECT_EQ(Syntax(target.Dict("sum"), "AA/F/JS") + target.Value("sum"), "('format')3");
}

}  // namespace
}  // namespace folivo::test
