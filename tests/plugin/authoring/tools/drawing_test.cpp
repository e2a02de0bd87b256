/*
 * Draws new fields with the form tool and edits existing ones through the Field Properties dialog.
 * The fixture installs a handler that operates the dialog, counts it and presses OK; it has to be
 * in place before the drag, double click or key that opens the dialog. The tests then read the
 * widget's rectangle, the page's annotations, the field values and the alerts.
 */
#include "plugin/core/base/objects.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/events/calculation.h"
#include "tests/plugin/authoring/tools/laying_out.h"

namespace folivo::test {
namespace {

using namespace forms::dialogs::field_properties;

class Drawing : public LayingOut {
protected:
    /// Field Properties is confirmed after `operate`.
    void Confirm(std::function<void(ui::Window)> operate) {
        // Copies operate, since the handler is called after Confirm has returned, and stays
        // installed for later dialogs too.
        ui::Unattended().dialog = [=, this](ui::Window dialog) {
            ++dialogs;
            operate(dialog);
            ui::user::Click(dialog.item(ui::kOk));
        };
    }

    void NameIt(const std::string& name) {
        Confirm([=](ui::Window dialog) { ui::user::Fill(dialog.item(IDC_NAME), name); });
    }

    // Counts annotations of every kind on the first page, so a widget without a usable field would
    // be noticed as well.
    static int32_t AnnotCount(const Doc& doc) { return ModelPageGetAnnotCount(AcquiredPage{doc.model(), 0}); }

    int dialogs = 0;
};
using SelectionProperties = Drawing;

TEST_F(Drawing, ANewFieldSnapsToTheGridAndCanBeFilledIn) {
    auto doc = Lay(Form().WithoutForm().PageEntries(0, "/MediaBox[0 0 595 842]"));
    app().Execute("FoliForm:SnapToGrid");
    NameIt("total");
    Drag(doc, Point(103, 700), Point(203, 679));
    // The grid has 9 unit steps from the top left corner of the 842 high page. Across, 103 goes to
    // 99 and 203 to 207. Down, 842 - 700 = 142 goes to 144, which is 698, and 163 goes to 162,
    // which is 680.
    EXPECT_EQ(RectOf(doc.Widget("total")), "[99 680 207 698]");
    EXPECT_TRUE(ObjEqual(At(doc.Dict("total"), "P"), doc.Page(0)));
    EXPECT_EQ(Selected(doc), "total*");

    app().Execute("Hand");
    EXPECT_THAT(doc.Click("total").Keys("7\n").Appearance("total"), HasSubstr("(7) Tj"));
}

TEST_F(Drawing, CancelLeavesNoAnnotation) {
    auto doc = Lay(Form());
    Drag(doc, Point(103, 700), Point(203, 679));
    EXPECT_EQ(AnnotCount(doc), 0);
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Drawing, NeedsNinePixelsEachWayAndOtherwiseDeselects) {
    auto doc = Lay(Form().Text("a"));
    // A name is ready although no dialog is expected yet: were one of the short drags accepted, b
    // would appear on the page.
    NameIt("b");
    doc.Click("a");
    Drag(doc, Point(400, 400), Point(409, 408));
    Drag(doc, Point(400, 400), Point(408, 409));
    // The drags measure 9 by 8 and 8 by 9. A selection left over would read a*a here.
    EXPECT_EQ(Selected(doc) + OnPage(doc), "a");
    Drag(doc, Point(409, 400), Point(400, 409));
    // Drawn from right to left, yet the rectangle is stored with its lower left corner first.
    EXPECT_EQ(RectOf(doc.Widget("b")), "[400 400 409 409]");
}

TEST_F(Drawing, AToolChosenWithControlGivesWayAfterOneField) {
    auto doc = Open(Form());
    ui::Unattended().modifiers = ui::Modifier::Control;
    app().Execute("FoliForm:WidgetTool");
    NameIt("a");
    // One unit each way is too small for a field, so the tool must wait for the next drag.
    Drag(doc, Point(400, 400), Point(401, 401));
    EXPECT_TRUE(FormToolIsActive(doc.window()));
    Drag(doc, Point(400, 400), Point(450, 420));
    EXPECT_EQ(ViewGetActiveTool(), ViewGetDefaultTool());
    EXPECT_FALSE(ViewGetPref(folivo::Pref::ShowAllAnnots));
}

TEST_F(Drawing, AFailedOkIsShownAndLeavesNeitherWidgetNorCalculationOff) {
    auto doc = Lay(Form());
    Confirm([](ui::Window dialog) {
        ui::user::Fill(dialog.item(IDC_NAME), "a");
        // Broken after the name is filled in, so that the failure falls into the work done on OK.
        Break(ObjNewString);
    });
    Drag(doc, Point(400, 400), Point(450, 420));
    EXPECT_THAT(alerts, ElementsAre(std::string{SupErrorGetText(kErrNoMemory).view()}));
    EXPECT_EQ(AnnotCount(doc), 0);
    // Calculation must be on for the document even though OK ended in an error.
    EXPECT_TRUE(DocGetCalculate(doc.model()));
}

TEST_F(SelectionProperties, ADoubleClickOpensThemAndOkKeepsTheValueAndRecalculates) {
    auto doc = Lay(Form()
                       .Text("a", {.value = "5", .defaultValue = "2"})
                       .Text("twice", {.calculate = "event.value = 2 * this.getField('a').value"}));
    Confirm([](ui::Window) {});
    app().Click(doc.window(), doc.Middle("a"), {.clicks = 2});
    EXPECT_EQ(dialogs, 1);
    // The default is 2, so a reset to it would show here, and as 4 instead of 10 in the calculated
    // field.
    EXPECT_EQ(doc.Value("a"), "5");
    EXPECT_EQ(doc.Value("twice"), "10");
}

TEST_F(SelectionProperties, GoToEverySelectedFieldAndEachKeepsItsNameAndKind) {
    auto doc = Lay(Form().Text("a").Signature("s1").Signature("s2").CheckBox("k"));
    Confirm([](ui::Window dialog) { ui::user::Click(dialog.item(IDC_READ_ONLY)); });
    app().Execute("SelectAll");
    doc.Keys("\n");
    // Looking the fields up by their old names proves the names, and the type before each flag
    // proves the kinds.
    EXPECT_EQ(doc.Eval("event.value = ['a', 's1', 's2', 'k'].map(n => getField(n).type + getField(n).readonly).join()"),
              "texttrue,signaturetrue,signaturetrue,checkboxtrue");
}

}  // namespace
}  // namespace folivo::test
