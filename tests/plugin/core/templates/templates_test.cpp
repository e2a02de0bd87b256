/*
 * Spawns, overlays, hides, shows and deletes page templates, through both the template functions
 * and the script call `spawnPageFromTemplate`, and checks the pages, fields, actions and
 * calculation order that result. Visible templates are names in the Pages name tree that point to
 * pages, and hidden ones are kept in the Templates tree. Many tests save and reopen the document
 * before checking, so that they see what reached the file. Fields spawned with renaming are called
 * P, page index, template name and old name, as in P4.T.Name.
 */
#include "plugin/core/templates/templates.h"

#include "host/support/failure.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/templates/spawn.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using Templates = ViewerTest;

/// Page 0 is the template T.
Form WithTemplate(int pages = 2) {
    // Object 200 is page 0. Its content is a red square of 50 points in the bottom left corner,
    // which the rendering checks look for on spawned pages.
    return Form()
        .Pages(pages)
        .PageContent(0, "1 0 0 rg 0 0 50 50 re f")
        .CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>>>");
}

int32_t PageCount(const Doc& doc) { return ModelDocGetPageCount(doc.model()); }

std::vector<std::string> Contents(ObjHandle page) {
    std::vector<std::string> streams;
    for (const ObjHandle stream : ObjElements(At(page, "Contents"))) streams.push_back(Data(stream));
    return streams;
}

TEST_F(Templates, SpawnedFieldsGetNamesOfTheirOwnAndActionsFollow) {
    // The Hide action's Next leads back to object 1, so copying the actions has to cope with a
    // cycle.
    auto doc = Open(WithTemplate(4)
                        .Text("Name", {.value = "x", .defaultValue = "d"})
                        .Text("a.b")
                        .Button("reset", {.entries = "/A 1 0 R"})
                        .Object(1, "<</S/ResetForm/Fields[(Name)]/Next<</S/Hide/T(a.b)/Next 1 0 R>>>>"));
    doc.Eval("spawnPageFromTemplate('T')");
    doc = doc.Reopen();

    EXPECT_EQ(PageCount(doc), 5);
    EXPECT_THAT(doc.FieldNames(), ElementsAre("Name", "P4.T.Name", "P4.T.a.b", "P4.T.reset", "a.b", "reset"));
    // The original keeps its value x, while the copy starts from the default value d.
    EXPECT_EQ(doc.Value("Name") + doc.Value("P4.T.Name"), "xd");
    EXPECT_EQ(doc.Middle("P4.T.Name").page, 4);
    // The copied actions name the spawned fields, and the original button's action still names the
    // original ones.
    const ObjHandle copied = At(ModelAnnotGetObj(doc.Widget("P4.T.reset")), "A");
    EXPECT_EQ(Syntax(copied, "Fields") + Syntax(copied, "Next/T"), "[(P4.T.Name)](P4.T.a.b)");
    EXPECT_EQ(Syntax(ModelAnnotGetObj(doc.Widget("reset")), "A/Fields"), "[(Name)]");
    // Rendered rows count from the top: 792 - 770 puts the point 22 points above the bottom edge,
    // inside the red square.
    EXPECT_EQ(app().Render(doc.window(), 4).at(25, 770), (ui::Color{255, 0, 0}));
}

TEST_F(Templates, ASpawnedNameKeepsEveryCharacter) {
    // One name is UTF-16 with a byte order mark, the other is in PDFDocEncoding. Both must survive
    // the added prefix and be found by their Unicode spelling. The first has no default value, so
    // its copy adds nothing to the script's result, whereas the original would add an x.
    const Doc doc = Open(WithTemplate().Text("\xFE\xFF\x04\x18\x04\x3C\x04\x4F", {.value = "x"}).Text("\x95x"));
    doc.Eval("spawnPageFromTemplate('T')");
    EXPECT_EQ(doc.Eval("event.value = getField('P2.T.Имя').value + getField('P2.T.Łx').name"), "P2.T.Łx");
}

TEST_F(Templates, SpawnedFieldsKeepWhatMakesThemWhatTheyAre) {
    auto doc = Open(WithTemplate()
                        .Combo("fruit", {.defaultValue = "Fig", .options = {"(Date)", "(Fig)"}})
                        .Text("code", {.validate = "event.rc = event.value != 'no'", .entries = "/MaxLen 3"})
                        .Radio("size", {"S", "L"}, {.value = "L"})
                        .Text("total", {.calculate = "event.value = 7"}));
    doc.Eval("spawnPageFromTemplate('T')");
    EXPECT_EQ(Syntax(doc.Dict("P2.T.fruit"), "Opt"), "[(Date) (Fig)]");
    EXPECT_EQ(Syntax(doc.Dict("P2.T.code"), "MaxLen"), "3");
    EXPECT_FALSE(doc.Set("P2.T.code", "no"));
    // The click selects S in the copy while the original stays at L, so the two radio groups do
    // not share a value.
    EXPECT_EQ(doc.Click("P2.T.size", 0).Value("P2.T.size") + doc.Value("size"), "SL");
    EXPECT_THAT(CalcOrderGet(doc.model()).names(), ElementsAre("total", "P2.T.total"));
}

TEST_F(Templates, OverlayKeepsThePagesContentResourcesAndFields) {
    const std::string name = "a/b " + std::string(200, '#');
    auto doc = Open(WithTemplate().Text("new").Text("old", {.page = 1}).PageContent(1, "BT/Helv 9 Tf ET"));
    doc.Eval("spawnPageFromTemplate('T', 1, true, true)");
    EXPECT_THAT(doc.FieldNames(), ElementsAre("P1.T.new", "new", "old"));
    // The page's own content is wrapped in q and Q so that its graphics state cannot affect the
    // template drawn after it. The template is a form XObject placed by its middle, hence 306 396,
    // half of 612 by 792.
    EXPECT_THAT(Contents(doc.Page(1)), ElementsAre("q", "BT/Helv 9 Tf ET", "Q", "q 1 0 0 1 306 396 cm /T Do Q"));
    EXPECT_EQ(Syntax(doc.Page(1), "Resources"), "<</Font <</Helv R>> /XObject <</T R>>>>");
    // Resources on the parent are shared by its other pages, so the XObject has to be entered in
    // the page's own dictionary.
    EXPECT_EQ(Syntax(doc.Page(1), "Parent/Resources/XObject"), "null");

    TemplateTreePut(doc.model(), key::Pages, name, doc.Page(0));
    ASSERT_TRUE(TemplateSpawn(doc.model(), doc.model(), name, 1, kSpawnNewPage.without(SpawnFlag::OnTop)));
    // Without `OnTop` the template is drawn first, under the page. Slash, space and # cannot stand
    // as they are in a PDF name and are written as #2F, #20 and #23.
    EXPECT_THAT(Contents(doc.Page(1)).front(), AllOf(HasSubstr(" cm /a#2Fb#20#23"), testing::EndsWith("#23 Do Q")));
    // The annotations follow the same order: the template's widget goes in front, which puts the
    // old field at index 1.
    EXPECT_EQ(Syntax(doc.Page(1), "Annots/1/T"), "(old)");
}

TEST_F(Templates, OverlaidFieldsLieOnTheBoxesThatTheirTemplateDraws) {
    // The template is 400 points square, with its field over the red box in its bottom left corner. It is drawn
    // centred on a page of 612 by 792, as the page is shown; turned, that page shows 792 wide and 612 high.
    const std::tuple<const char*, const char*, int, int> kCases[] = {
        {"", "[106 196 156 246]", 131, 571},
        {"/Rotate 90", "[456 196 506 246]", 221, 481},
        // Its middle, at 297.5 396, is drawn at 298 396.
        {"/MediaBox[0 0 595 792]", "[98 196 148 246]", 123, 571},
        {"/MediaBox[0 0 400 400]", "[0 0 50 50]", 25, 375},
    };
    for (const auto& [turn, rect, x, y] : kCases) {
        auto doc = Open(Form()
                            .Pages(2)
                            .Text("f", {.page = 0, .rect = "0 0 50 50", .widgetEntries = "/F 4"})
                            .PageEntries(0, "/MediaBox[0 0 400 400]")
                            .PageContent(0, "1 0 0 rg 0 0 50 50 re f")
                            .PageEntries(1, turn)
                            .CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>>>"));
        doc.Eval("spawnPageFromTemplate('T', 1, true, true)");
        EXPECT_EQ(Syntax(ModelAnnotGetObj(doc.Widget("P1.T.f")), "Rect"), rect) << turn;
        EXPECT_EQ(app().Render(doc.window(), 1).at(x, y), (ui::Color{255, 0, 0})) << turn;
        doc.Close();
    }
}

TEST_F(Templates, NewPageIsLikeItsTemplateInAnotherDocument) {
    // CO lists the calculated fields in another order than the form creates them, so the check on
    // the target shows which order is carried over. The note's P names the source page and has to
    // be redirected to the new one.
    auto source = Open(
        Form()
            .PageEntries(0, "/Rotate -90/CropBox[10 10 300 400]/Dur 5/B[]/Own(x)/AA<</O" + ScriptAction("1") + ">>")
            .Text("second", {.calculate = "2"})
            .Text("first", {.calculate = "1"})
            .Text("clash")
            .FormEntries("/CO[5002 0 R 5001 0 R]")
            .Object(1, "<</Subtype/Text/Rect[1 2 3 4]/Contents(note)/P 200 0 R>>")
            .Annots("1 0 R")
            .CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>>>"));
    auto target = Open(Form().CheckBox("clash"));
    // Page -1 inserts before the first page. `kSpawnNewPage` does not rename, so the text field
    // "clash" meets a check box of the same name in the target.
    ASSERT_TRUE(TemplateSpawn(source.model(), target.model(), "T", -1, kSpawnNewPage));
    // Closing the source first shows that the new page depends on nothing the source document
    // holds.
    source.Close();
    target = target.Reopen();

    const ObjHandle page = target.Page(0);
    // The rotation of -90 arrives as its equivalent 270, and the B array is not copied.
    EXPECT_EQ(Syntax(page, "Rotate") + Syntax(page, "CropBox") + Syntax(page, "Dur") + Syntax(page, "Own") +
                  Syntax(page, "B"),
              "270[10 10 300 400]5(x)null");
    EXPECT_EQ(Syntax(page, "AA/O/JS"), "(1)");
    // Two calculated fields and the note make three: the text field "clash" was left out because
    // the target's field of that name has another type.
    EXPECT_EQ(ObjArrayLength(At(page, "Annots")), 3);
    EXPECT_TRUE(ObjEqual(At(page, "Annots/2/P"), page));
    EXPECT_THAT(CalcOrderGet(target.model()).names(), ElementsAre("first", "second"));
}

TEST_F(Templates, RefusalsChangeNothing) {
    auto doc = Open(
        Form()
            .Object(1, "<</Type/Page>>")
            .CatalogEntries("/Names<</Pages<</Names[(T)200 0 R (odd)103 0 R]>>/Templates<</Names[(page)1 0 R]>>>>"));
    const auto spawn = [&](std::string_view name, int32_t page, SpawnFlags flags) {
        return TemplateSpawn(doc.model(), doc.model(), name, page, flags);
    };
    for (const char* name : {"unknown", "odd", "page"})
        EXPECT_FALSE(spawn(name, 0, kSpawnNewPage) || TemplateShow(doc.model(), name)) << name;
    EXPECT_FALSE(spawn("T", 0, SpawnFlag::Contents));
    // An overlay needs an existing page. For a new page -1 is the lowest position, and 1 is too
    // high here because the only page has index 0.
    EXPECT_FALSE(spawn("T", -1, kSpawnOverlay));
    EXPECT_FALSE(spawn("T", -2, kSpawnNewPage));
    EXPECT_FALSE(spawn("T", 1, kSpawnNewPage));
    // T is on the only page, and hiding it would leave the document without pages.
    EXPECT_FALSE(TemplateHide(doc.model(), "T"));
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));

    // The count includes names that cannot be spawned, with the hidden one first. Index 3 is past
    // the end and gives null, which `join` writes as nothing.
    EXPECT_EQ(doc.Eval("event.value = [numTemplates, getNthTemplate(0), getNthTemplate(1), getNthTemplate(3)].join()"),
              "3,page,T,");
}

TEST_F(Templates, TemplateWithACyclicParentSpawns) {
    // The template is its own parent, so a search for inherited entries must end by itself.
    auto doc = Open(Form()
                        .Object(1, "<</Type/Template/Parent 1 0 R/MediaBox[0 0 100 100]>>")
                        .CatalogEntries("/Names<</Templates<</Names[(T)1 0 R]>>>>"));
    EXPECT_TRUE(TemplateSpawn(doc.model(), doc.model(), "T", 0, kSpawnNewPage));
    EXPECT_EQ(PageCount(doc.Reopen()), 2);
}

TEST_F(Templates, HiddenTemplateSurvivesSavingAndComesBack) {
    auto doc = Open(WithTemplate()
                        .Text("qty", {.value = "2"})
                        .Radio("size", {"S", "L"}, {.value = "L"})
                        .Text("other", {.page = 1}));
    ASSERT_TRUE(TemplateHide(doc.model(), "T"));
    doc = doc.Reopen();
    EXPECT_EQ(PageCount(doc), 1);
    EXPECT_FALSE(TemplateLookup(doc.model(), "T")->visible);
    // A hidden template is outside the page tree and can inherit nothing, so its MediaBox must be
    // in its own dictionary.
    EXPECT_EQ(Syntax(TemplateLookup(doc.model(), "T")->dict, "MediaBox"), "[0 0 612 792]");

    doc.Eval("spawnPageFromTemplate('T')");
    EXPECT_EQ(doc.Middle("P1.T.qty").page, 1);
    ASSERT_TRUE(TemplateShow(doc.model(), "T"));
    doc = doc.Reopen();
    EXPECT_THAT(TemplateNames(doc.model()), ElementsAre("T"));
    // The spawned page took index 1, and the shown template is added after it as the last page
    // instead of returning to index 0.
    EXPECT_TRUE(ObjEqual(TemplateLookup(doc.model(), "T")->dict, doc.Page(2)));
    EXPECT_EQ(doc.Value("qty") + doc.Value("size"), "2L");
    EXPECT_EQ(doc.Middle("qty").page, 2);
    // The newline commits the typed value, which shows that the field works again on the page
    // brought back.
    EXPECT_EQ(doc.Click("qty").Keys("3\n").Value("qty"), "3");
    EXPECT_EQ(app().Render(doc.window(), 2).at(25, 770), (ui::Color{255, 0, 0}));
}

TEST_F(Templates, FieldsOfAHiddenTemplateOutsideTheFormSpawnAndCalculate) {
    const std::string triple = ScriptAction("event.value = this.getField('qty').value * 3");
    for (const std::string formEntries : {"", "/NeedAppearances false"}) {
        // The template's widgets are in no Fields and have no P; one has the name of a field of the form, and one a
        // dotted name of its own.
        auto doc = Open(Form()
                            .Text("qty", {.value = "2", .defaultValue = "1"})
                            .Object(1, "<</Type/Template/MediaBox[0 0 612 792]/Annots[2 0 R 3 0 R 4 0 R]>>")
                            .Object(2,
                                    "<</Type/Annot/Subtype/Widget/FT/Tx/T(total)/V(0)/Rect[10 10 110 30]/F 4"
                                    "/AA<</C " +
                                        triple + ">>>>")
                            .Object(3, "<</Type/Annot/Subtype/Widget/FT/Tx/T(qty)/V(9)/DV(8)/Ff 2/Rect[10 50 110 80]>>")
                            .Object(4, "<</Type/Annot/Subtype/Widget/FT/Tx/T(order.note)/V(hi)/Rect[10 90 110 110]>>")
                            .FormEntries(formEntries)
                            .CatalogEntries("/Names<</Templates<</Names[(T)1 0 R]>>>>"));
        const ObjHandle annots = At(TemplateLookup(doc.model(), "T")->dict, "Annots");
        const auto entries = [&] { return Syntax(annots, "0") + Syntax(annots, "1") + Syntax(annots, "2"); };
        // The template's widgets are compared as text before and after, because spawning must
        // rename the copies and not the widgets it copies from.
        const std::string before = entries();
        doc.Eval("spawnPageFromTemplate('T')");

        EXPECT_EQ(entries(), before) << formEntries;
        EXPECT_THAT(doc.FieldNames(), ElementsAre("P1.T.order.note", "P1.T.qty", "P1.T.total", "qty")) << formEntries;
        // The template's own qty has 9 and 8, so 2,1 shows that the form's field of that name was
        // left alone.
        EXPECT_EQ(doc.Eval("event.value = [getField('qty').value, getField('qty').defaultValue]"), "2,1");
        EXPECT_THAT(CalcOrderGet(doc.model()).names(), ElementsAre("P1.T.total")) << formEntries;
        EXPECT_TRUE(doc.Set("qty", "5"));
        // The copied script still asks for the form's qty, so the total is 5 * 3 = 15 and does not
        // depend on P1.T.qty.
        EXPECT_EQ(doc.Value("P1.T.total"), "15") << formEntries;
        doc = doc.Reopen();
        EXPECT_THAT(doc.FieldNames(), ElementsAre("P1.T.order.note", "P1.T.qty", "P1.T.total", "qty")) << formEntries;
        EXPECT_EQ(doc.Value("qty"), "5") << formEntries;
        doc.Close();
    }
}

TEST_F(Templates, ShowingANameInBothTreesTakesTheHiddenOne) {
    auto doc = Open(Form()
                        .Object(1, "<</Type/Template/MediaBox[0 0 100 100]>>")
                        .CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>/Templates<</Names[(T)1 0 R]>>>>"));
    // Lookup prefers the visible template, but showing has to pick the hidden one, recognised
    // below by its smaller MediaBox.
    EXPECT_TRUE(TemplateLookup(doc.model(), "T")->visible);
    ASSERT_TRUE(TemplateShow(doc.model(), "T"));
    EXPECT_EQ(Syntax(doc.Page(1), "MediaBox"), "[0 0 100 100]");
}

TEST_F(Templates, DeletedPagesLoseTheirNames) {
    auto doc = Open(Form().Pages(3).CatalogEntries(
        "/Names<</Pages<</Names[(a)200 0 R (b)201 0 R (c)201 0 R (d)202 0 R (e)9 0 R]>>>>"));
    // Page 1 is object 201, so b and c both go with it. The name e is gone too, since object 9 is
    // none of the pages.
    ModelDocDeletePages(doc.model(), 1, 1);
    EXPECT_THAT(TemplateNames(doc.model()), ElementsAre("a", "d"));
}

TEST_F(Templates, DocumentStillSavesAfterAFailureInMidSpawn) {
    // Every 83rd call from 1 to 1993 is made to fail, 25 rounds in all, each on a new document so
    // that no damage adds up.
    for (int call = 1; call < 2000; call += 83) {
        auto doc = Open(WithTemplate().Text("a.b", {.value = "x"}));
        host::gCallFailure.Arm(call);
        BestEffort([&] {
            TemplateSpawn(doc.model(), doc.model(), "T", 1, kSpawnNewPage);
            TemplateRenameFields(doc.model(), "T", 2, 0);
        });
        // The failure is disarmed before reopening, so a call number that was never reached cannot
        // strike during the save.
        host::gCallFailure.Arm(0);
        doc = doc.Reopen();
        EXPECT_EQ(doc.Value("a.b"), "x") << call;
        doc.Close();
    }
}

}  // namespace
}  // namespace folivo::test
