/*
 * Exercises the selection of form widgets and what is done with it: choosing, moving, resizing,
 * arranging and renumbering. Input goes through clicks, drags, keys and commands, and results are
 * read from the stored rectangles, the selection string, the page order or rendered pixels. Page
 * coordinates grow upwards and pixels downwards, so at the default zoom a point y lies on pixel
 * row 792 - y. Many expected numbers follow from the three boxes below and from the anchor, whose
 * place and size the other widgets take over.
 */
#include "plugin/core/base/cursors.h"
#include "plugin/core/model/field_edit.h"
#include "tests/plugin/authoring/tools/laying_out.h"

namespace folivo::test {
namespace {

using Selecting = LayingOut;
using Moving = LayingOut;
using Arranging = LayingOut;
using SelectionKeys = LayingOut;

// The sizes differ, 100 by 20, 60 by 40 and 40 by 30, so that each way of aligning or sizing gives
// its own result. The order a, b, c is also the page order, and SelectAll makes a the anchor.
Form ThreeBoxes() {
    return Form()
        .Text("a", {.value = "kept", .rect = "100 700 200 720"})
        .Text("b", {.rect = "150 640 210 680"})
        .Text("c", {.rect = "300 500 340 530"});
}

TEST_F(Selecting, ClicksChooseAddAndRemoveAndKeepAnAnchor) {
    auto doc = Lay(ThreeBoxes());
    doc.Click("b");
    ShiftClick(doc, "c");
    ShiftClick(doc, "a");
    EXPECT_EQ(Selected(doc), "b*ca");
    // A plain click on a widget that is already selected moves the anchor and keeps the rest.
    EXPECT_EQ(Selected(doc.Click("c")), "bc*a");
    ShiftClick(doc, "c");
    // Removing the anchor c hands its role to the last widget left, a.
    EXPECT_EQ(Selected(doc), "ba*");
    ShiftClick(doc, "a");
    ShiftClick(doc, "b");
    // Shift takes a out again, but the click on b, then the last one selected, leaves it in.
    EXPECT_EQ(Selected(doc), "b*");
    EXPECT_EQ(Selected(doc.Keys("\x1b")), "");
}

TEST_F(Selecting, SavingKeepsTheSelectedFields) {
    auto doc = Lay(ThreeBoxes());
    doc.Click("b");
    ShiftClick(doc, "c");
    app().Type("s", Modifier::Control);
    EXPECT_FALSE(ModelDocGetFlags(doc.model()).has(DocFlag::Modified));
    EXPECT_EQ(Selected(doc), "b*c");
    // A file written whole under another name keeps them too, and they still act.
    doc.Save("copy.pdf");
    EXPECT_EQ(Selected(doc), "b*c");
    // Acts on the selection after the save: b and c must go and a must stay.
    app().Execute("Clear");
    EXPECT_FALSE(doc.Node("b"));
    EXPECT_TRUE(doc.Node("a"));
}

TEST_F(Selecting, AControlDragTakesWhatItTouchesAndWithShiftAddsIt) {
    auto doc = Lay(ThreeBoxes());
    Drag(doc, Point(250, 600), Point(200, 700), Modifier::Control);
    // The dragged box spans 200 to 250 and 600 to 700. It meets a just at the corner point 200,
    // 700, and that counts as touching.
    EXPECT_EQ(Selected(doc), "a*b");
    Drag(doc, Point(400, 480), Point(180, 650), {Modifier::Control, Modifier::Shift});
    // This box meets b again, but with Shift a selected widget stays selected instead of being
    // toggled.
    EXPECT_EQ(Selected(doc), "a*bc");
    Drag(doc, Point(400, 700), Point(450, 750), Modifier::Control);
    // A box on empty ground without Shift clears the selection.
    EXPECT_EQ(Selected(doc), "");
}

TEST_F(Selecting, SelectAllAndTabReachHiddenFieldsAndRunNoScript) {
    // The annotation flag 2 hides the widget. Its focus and blur scripts would raise alerts if
    // selecting it counted as entering the field.
    const FieldSpec hidden{.focus = "app.alert(1)", .blur = "app.alert(2)", .widgetEntries = "/F 2"};
    auto doc = Lay(Form().Text("a").Text("hidden", hidden).Text("elsewhere", {.page = 1}));
    ASSERT_TRUE(app().Execute("SelectAll"));
    EXPECT_EQ(Selected(doc), "a*hidden");
    FieldSelectionAdd(doc.window(), doc.Widget("elsewhere"));
    // The widget of page 1 does not join the selection of page 0. Two Tabs from a end on hidden
    // rather than back on a, with a single beep.
    EXPECT_EQ(Selected(doc.Keys("\t\t")), "ahidden*");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Selected(doc.Keys("\x1b").Click("hidden")), "hidden*");
    ViewPageViewGoToPage(doc.view(), 1);
    // Turning to another page drops the selection.
    EXPECT_EQ(Selected(doc), "");
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Selecting, FramesShowTheAnchorRedAndTheRestOfTheSelectionBlue) {
    auto doc = Lay(ThreeBoxes());
    doc.Click("a");
    ShiftClick(doc, "b");
    const auto page = app().Render(doc.window(), 0);
    // These pixels lie on the left edges: row 82 is y 710 in a, row 130 is y 662 in b, and row 275
    // is y 517 in c, which is not selected and stays black.
    EXPECT_EQ(page.at(101, 82), (ui::Color{255, 0, 0}));
    EXPECT_EQ(page.at(151, 130), (ui::Color{0, 0, 255}));
    EXPECT_EQ(page.at(154, 116), (ui::Color{0, 0, 255})) << "a handle";
    EXPECT_EQ(page.at(301, 275), (ui::Color{0, 0, 0}));
}

TEST_F(Selecting, AFieldThatIsRemovedMeanwhileDropsOut) {
    auto doc = Lay(ThreeBoxes());
    app().Execute("SelectAll");
    // Removes the anchor behind the selection's back. The next key must pass over the lost widget
    // without an error and make b the anchor.
    FieldRemoveWidgets(doc.model(), {"a", Encoding::Host});
    app().PressKey(ui::Key::Right);
    EXPECT_EQ(Selected(doc), "b*c");
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Selecting, ARightClickSelectsAndOffersTheCommands) {
    auto doc = Lay(ThreeBoxes());
    std::vector<std::string> offered;
    std::string choice = "FoliForm:SelectAll";
    // Keeps the offered names and, by the comma operator, returns the command to run. Both
    // variables are captured by reference, so choice can be changed between clicks.
    app().OnPopupMenu([&](const std::vector<std::string>& names) { return offered = names, choice; });
    const auto rightClick = [&](const char* field) {
        app().Click(doc.window(), doc.Middle(field), {.button = host::Application::Button::Right});
    };
    rightClick("c");
    EXPECT_THAT(offered, testing::IsSupersetOf({"FoliForm:Cut", "FoliForm:TabOrder", "FoliForm:Properties"}));
    choice = "FoliForm:AlignLeft";
    rightClick("b");
    // c lines up with a at 100, not with b at 150: a right click on a widget that is already
    // selected leaves the anchor where it was.
    EXPECT_EQ(RectOf(doc.Widget("c")), "[100 500 140 530]");
}

TEST_F(Selecting, ADocumentThatForbidsEditingDisablesEveryCommand) {
    auto doc = Lay(ThreeBoxes().Pages(2));
    app().Execute("SelectAll");
    // Fills the clipboard and the selection while editing is still allowed, so that each refusal
    // below comes from the permissions and not from a lack of something to act on.
    app().Execute("Copy");
    // Replaces the viewer's permission query by one that grants notes alone. The plus turns the
    // lambda into a plain function pointer, which the cast needs.
    SupTableSetEntry(DocModelTable::entries, decltype(ModelDocGetPermissions)::kSlot,
                     reinterpret_cast<Proc>(+[](ModelDoc) { return Permissions{Permission::EditNotes}; }));
    for (const char* command : {"Cut", "Paste", "Clear", "SelectAll", "Properties", "FoliForm:WidgetTool",
                                "FoliForm:Duplicate", "FoliForm:TabOrder", "FoliForm:AlignLeft", "FoliForm:CenterBoth",
                                "FoliForm:DistributeVertical", "FoliForm:SizeBoth"}) {
        EXPECT_FALSE(app().Execute(command)) << command;
    }
    Drag(doc, Point(400, 700), Point(450, 750));
    EXPECT_EQ(ViewGetActiveTool(), ViewGetDefaultTool());
    // The drag must not draw a field either.
    EXPECT_EQ(OnPage(doc), "abc");
}

TEST_F(Selecting, AFieldsLabelShowsItsWholeName) {
    // On a red page, white letters that ran past the label's dark ground would show.
    const char* names[] = {"customer", "amount.1", "WWWWWWWW"};
    Form form = Form().PageContent(0, "1 0 0 rg 0 0 612 792 re f");
    for (int32_t row = 0; row < 3; ++row) {
        form.Text(names[row],
                  {.rect = "100 " + std::to_string(600 - row * 100) + " 300 " + std::to_string(640 - row * 100)});
    }
    const auto page = app().Render(Lay(form).window(), 0);
    // The red page has one high channel and two at zero, so it counts neither as dark nor as
    // light.
    const auto dark = [&](int32_t x, int32_t y) {
        return std::max({page.at(x, y).red, page.at(x, y).green, page.at(x, y).blue}) < 60;
    };
    const auto light = [&](int32_t x, int32_t y) {
        return std::min({page.at(x, y).red, page.at(x, y).green, page.at(x, y).blue}) >= 160;
    };
    for (int32_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(names[row]);
        // Inside the frame, which is dark too, the label's ground is the dark part.
        const int32_t top = 155 + row * 100, bottom = top + 35;
        // An empty range to start with: if no dark pixel is found, any light one fails the check.
        int32_t left = INT32_MAX, right = -1, whites = 0;
        for (int32_t y = top; y < bottom; ++y) {
            for (int32_t x = 103; x < 297; ++x) {
                if (dark(x, y)) std::tie(left, right) = std::pair{std::min(left, x), std::max(right, x)};
            }
        }
        // A second pass, because the full extent of the ground must be known before letters are
        // held against it.
        for (int32_t y = top; y < bottom; ++y) {
            for (int32_t x = 103; x < 297; ++x) {
                if (!light(x, y)) continue;
                ++whites;
                EXPECT_TRUE(left <= x && x <= right) << x << "," << y;
            }
        }
        // Without this, a label that was not drawn at all would pass.
        EXPECT_GT(whites, 20);
    }
}

TEST_F(Selecting, InTabOrderModeClicksNumberTheFields) {
    auto doc = Lay(ThreeBoxes());
    app().Execute("FoliForm:TabOrder");
    // The clicked fields come first in the order of the clicks, and a follows.
    EXPECT_EQ(OnPage(doc.Click("c").Click("b")), "cba");
    EXPECT_EQ(app().Render(doc.window(), 0).at(303, 270), (ui::Color{0, 0, 0})) << "a label";
    // Control with a click on c leaves c in its place and lets the counting go on from there, so
    // the next click puts a second.
    app().Click(doc.window(), doc.Middle("c"), {.modifiers = Modifier::Control});
    EXPECT_EQ(OnPage(doc.Click("a")), "cab");

    // A drag on empty ground ends the mode; it must neither draw a field nor change the order.
    Drag(doc, Point(400, 700), Point(450, 750));
    EXPECT_EQ(FormToolGetTabOrderMode(), kTabOrderOff);
    EXPECT_EQ(OnPage(doc), "cab");
    EXPECT_EQ(doc.Value("a"), "kept");
}

TEST_F(Moving, ADragMovesTheSelectionWithinThePage) {
    auto doc = Lay(ThreeBoxes());
    const auto before = app().Render(doc.window(), 0);
    doc.Click("a");
    ShiftClick(doc, "b");
    Drag(doc, Point(150, 710), Point(170, 700));
    EXPECT_EQ(RectOf(doc.Widget("a")) + RectOf(doc.Widget("b")), "[120 690 220 710][170 630 230 670]");
    Drag(doc, Point(210, 700), Point(5, 700));
    // The drag asks for -205, but a has only 120 to go before the page's edge, so the whole
    // selection stops there.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[0 690 100 710]");
    // Moves by +100 and +10, which together with the two earlier drags brings both boxes back to
    // their first place. The page must then look as it did before.
    Drag(doc, Point(50, 700), Point(150, 710));
    EXPECT_EQ(app().Render(doc.Keys("\x1b").window(), 0).pixels, before.pixels) << "no outline stays behind";
}

TEST_F(Moving, ShiftKeepsADragToItsLongerAxis) {
    auto doc = Lay(ThreeBoxes());
    // Shift at the press would change the selection instead, so it goes down during the drag.
    static Proc mouseIsDown;
    // Called when the viewer's mouse state is asked for: it presses Shift and passes the question
    // on to the original function.
    const auto thenShift = +[] {
        ui::Unattended().modifiers = ui::Modifier::Shift;
        return reinterpret_cast<bool (*)()>(mouseIsDown)();
    };
    mouseIsDown =
        SupTableSetEntry(ViewerTable::entries, decltype(ViewIsMouseDown)::kSlot, reinterpret_cast<Proc>(thenShift));
    Drag(doc, Point(320, 515), Point(330, 485));
    Drag(doc, Point(320, 485), Point(340, 505));
    // The first drag is 10 by -30, so it moves down by 30. The second is 20 by 20, and the tie
    // goes to the horizontal axis.
    EXPECT_EQ(RectOf(doc.Widget("c")), "[320 470 360 500]");
}

TEST_F(Moving, AClickLeavesAFractionalRectangleAlone) {
    auto doc = Lay(Form().Text("a", {.rect = "100.25 700.75 200.5 720.5"}));
    ViewPageViewZoomTo(doc.view(), ZoomType::NoVary, 4_fx);
    // A Control click is a Control drag of no length. It must not make a copy, and neither click
    // may round the rectangle, not even at fourfold zoom.
    app().Click(doc.window(), doc.Middle("a"), {.modifiers = Modifier::Control});
    EXPECT_EQ(RectOf(doc.Click("a").Widget("a")), "[100.25 700.75 200.5 720.5]");
    EXPECT_EQ(OnPage(doc), "a");
}

TEST_F(Moving, TheEdgesNearestToThePressSnap) {
    auto doc = Lay(Form().Text("a", {.rect = "100 700 200 720"}));
    app().Execute("FoliForm:SnapToGrid");
    Drag(doc, Point(120, 712), Point(130, 710));
    // Pressed at 120, 712, nearest to the left and top edges. Moved by 10 and -2 they would be at
    // 110 and 718, and they snap to 108 and 720.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[108 700 208 720]");
    Drag(doc, Point(190, 708), Point(200, 707));
    // Now the right and bottom edges are nearer. They would come to 218 and 699, and snap to 216
    // and 702.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[116 702 216 722]");
}

TEST_F(Moving, AtAnyZoomAndTurnAMoveKeepsTheSizeACornerMovesItsOwnEdgesAndSnapsLandOnTheGrid) {
    const auto isWhole = [](Fixed v) { return v == Fixed::FromInt(v.Round()); };
    // Grid steps are 9 units and the page measures 612 by 792, both multiples of 9, so grid lines
    // fall on multiples of 9 counted from any corner.
    const auto onGrid = [](Fixed v) { return v.Round() % 9 == 0 && v == Fixed::FromInt(v.Round()); };
    for (const auto& [zoom, rotation] : {std::pair{1.3_fx, "0"}, {0.77_fx, "90"}, {2.35_fx, "180"}, {1.1_fx, "270"}}) {
        auto doc = Lay(Form()
                           .Text("a", {.rect = "100 600 200 630"})
                           .Text("b", {.rect = "300 400 340 430"})
                           .PageEntries(0, std::string{"/Rotate "} + rotation));
        ViewPageViewZoomTo(doc.view(), ZoomType::NoVary, zoom);
        const auto rect = [&](const char* name) { return ModelAnnotGetRect(doc.Widget(name)); };
        doc.Click("a");
        ShiftClick(doc, "b");
        Drag(doc, Point(150, 615), Point(171, 603));
        for (const char* name : {"a", "b"}) {
            // Compared as a string_view, since comparing two char pointers would compare
            // addresses.
            EXPECT_EQ(rect(name).width().ToDouble(), name == std::string_view{"a"} ? 100 : 40)
                << zoom.ToDouble() << " " << rotation;
            EXPECT_EQ(rect(name).height().ToDouble(), 30) << zoom.ToDouble() << " " << rotation;
            EXPECT_TRUE(isWhole(rect(name).left) && isWhole(rect(name).top)) << RectOf(doc.Widget(name));
        }
        // Both widgets must move by the same amount, so the gaps of 300 - 100 and 430 - 630
        // remain.
        EXPECT_EQ((rect("b").left - rect("a").left).ToDouble(), 200);
        EXPECT_EQ((rect("b").top - rect("a").top).ToDouble(), -200);

        doc.Click("a");
        const FixedRect before = rect("a");
        // One unit inside the lower right corner, so that the press catches that handle.
        const FixedPoint corner{before.right - 1_fx, before.bottom + 1_fx};
        Drag(doc, corner, Point(before.right.Round() + 13, before.bottom.Round() - 7));
        EXPECT_EQ(rect("a").left, before.left) << zoom.ToDouble() << " " << rotation;
        EXPECT_EQ(rect("a").top, before.top) << zoom.ToDouble() << " " << rotation;
        EXPECT_NE(rect("a").right, before.right);
        EXPECT_TRUE(isWhole(rect("a").right) && isWhole(rect("a").bottom)) << RectOf(doc.Widget("a"));

        const FixedRect resized = rect("a");
        app().Execute("FoliForm:SnapToGrid");
        // Pressed near the top left corner, so the left and top edges are the ones that snap, and
        // the size must not change with them.
        Drag(doc, Point(rect("a").left.Round() + 12, rect("a").top.Round() - 9), Point(237, 517));
        EXPECT_TRUE(onGrid(rect("a").left) && onGrid(rect("a").top)) << RectOf(doc.Widget("a"));
        EXPECT_EQ(rect("a").width(), resized.width());
        EXPECT_EQ(rect("a").height(), resized.height());
        const FixedRect moved = rect("a");
        Drag(doc, Point(moved.right.Round() - 1, moved.bottom.Round() + 1), Point(moved.right.Round() + 30, 460));
        EXPECT_TRUE(onGrid(rect("a").right) && onGrid(rect("a").bottom)) << RectOf(doc.Widget("a"));
        EXPECT_EQ(rect("a").left, moved.left);
        EXPECT_EQ(rect("a").top, moved.top);
        // Turns snapping off again, as the setting outlives the document and the next round starts
        // without it.
        app().Execute("FoliForm:SnapToGrid");
    }
}

TEST_F(Moving, ACornerOfAFieldThatHangsOffThePageMovesOnlyItsOwnEdges) {
    auto doc = Lay(Form().Text("a", {.rect = "-20 600 80 630"}));
    doc.Click("a");
    Drag(doc, Point(78, 602), Point(118, 582));
    // The corner moves by 40 and -20. The left edge stays at -20, although a move of the whole
    // widget would be held within the page.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[-20 580 120 630]");
}

TEST_F(Moving, AControlDragSelectsCopiesThatShareTheValue) {
    auto doc = Lay(ThreeBoxes());
    doc.Set("a", "typed");
    Drag(doc, Point(150, 710), Point(450, 710), Modifier::Control);
    EXPECT_EQ(OnPage(doc), "abca");
    // The copy lies 300 to the right of the original and has become the anchor.
    EXPECT_EQ(RectOf(FieldSelectionOf(doc.window()).anchor()), "[400 700 500 720]");
    EXPECT_THAT(doc.Appearance("a", 1), HasSubstr("(typed) Tj"));
}

TEST_F(Moving, AHandleResizesAndRebuildsUnlessTooLittleWouldBeLeft) {
    // A new size is no new value: the value's scripts stay silent, and cannot hold the appearance back.
    const std::string refuse = "app.alert(event.name); event.rc = false";
    // Both scripts refuse whatever they are given, so running either would raise an alert or block
    // the new appearance.
    auto doc =
        Lay(Form().Text("a", {.value = "kept", .rect = "100 650 150 700", .keystroke = refuse, .validate = refuse}));
    doc.Click("a");
    app().MoveMouse(doc.window(), {0, Point(148, 652)});
    EXPECT_EQ(ViewGetCurrentCursor(), CursorGet(CursorId::SizeFalling));
    Drag(doc, Point(148, 652), Point(106, 662));
    // This would leave a width of 50 - 42 = 8, which is too little, so nothing changes.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[100 650 150 700]");
    Drag(doc, Point(148, 652), Point(128, 682));
    // Moved by -20 and +30, the corner leaves 30 by 20, and the appearance box below has to
    // follow.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[100 680 130 700]");
    EXPECT_EQ(Syntax(doc.Dict("a"), "AP/N/BBox"), "[0 0 30 20]");
    EXPECT_THAT(doc.Appearance("a"), HasSubstr("(kept) Tj"));
    EXPECT_THAT(alerts, IsEmpty());
    app().Execute("FoliForm:SnapToGrid");
    Drag(doc, Point(102, 698), Point(85, 710));
    // The left edge goes to 83 and snaps to 81, the top to 712 and snaps to 711; the other edges
    // hold still.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[81 680 130 711]");
}

TEST_F(Arranging, EachCommandWorksInTheTermsOfTheScreen) {
    struct Case {
        const char* command;
        int rotation;
        /// Where b ends.
        const char* rect;
    };
    // The anchor a spans 100 to 200 and 700 to 720. Centring moves the group as a whole: it spans
    // y 500 to 720 with its middle at 610, so b drops by 610 - 396 = 214. Distributing evens out
    // the middles: 710 and 515 put b at 612.5. Sizing keeps the edge that is upper left on the
    // screen. On a page turned by 90, the screen's left is the page's bottom.
    const Case cases[] = {
        {"AlignLeft", 0, "[100 640 160 680]"},
        {"AlignRight", 0, "[140 640 200 680]"},
        {"AlignTop", 0, "[150 680 210 720]"},
        {"AlignBottom", 0, "[150 700 210 740]"},
        {"AlignVertical", 0, "[120 640 180 680]"},
        {"AlignHorizontal", 0, "[150 690 210 730]"},
        {"AlignLeft", 90, "[150 700 210 740]"},
        {"AlignLeft", 180, "[140 640 200 680]"},
        {"AlignTop", 270, "[140 640 200 680]"},
        {"AlignVertical", 90, "[150 690 210 730]"},
        {"CenterVertical", 0, "[150 426 210 466]"},
        {"CenterVertical", 90, "[236 640 296 680]"},
        {"CenterBoth", 90, "[236 426 296 466]"},
        {"DistributeVertical", 0, "[150 592.5 210 632.5]"},
        {"DistributeHorizontal", 0, "[205 640 265 680]"},
        {"DistributeVertical", 270, "[205 640 265 680]"},
        {"SizeVertical", 0, "[150 660 210 680]"},
        {"SizeVertical", 90, "[150 640 250 680]"},
        {"SizeBoth", 0, "[150 660 250 680]"},
    };
    for (const Case& each : cases) {
        auto doc = Lay(ThreeBoxes().PageEntries(0, "/Rotate " + std::to_string(each.rotation)));
        app().Execute("SelectAll");
        EXPECT_TRUE(app().Execute(std::string{"FoliForm:"} + each.command));
        EXPECT_EQ(RectOf(doc.Widget("b")), each.rect) << each.command << ' ' << each.rotation;
        doc.Close();
    }
}

TEST_F(Arranging, EachCommandNeedsEnoughFields) {
    auto doc = Lay(ThreeBoxes());
    // Centring needs one widget, aligning and sizing two, distributing three.
    EXPECT_FALSE(app().Execute("FoliForm:CenterBoth"));
    doc.Click("a");
    EXPECT_FALSE(app().Execute("FoliForm:AlignLeft") || app().Execute("FoliForm:SizeBoth"));
    ShiftClick(doc, "b");
    EXPECT_FALSE(app().Execute("FoliForm:DistributeVertical"));
    EXPECT_TRUE(app().Execute("FoliForm:SizeBoth"));
    // Sizing b to a also rebuilds its appearance, which now measures 100 by 20.
    EXPECT_EQ(Syntax(doc.Dict("b"), "AP/N/BBox"), "[0 0 100 20]");
}

TEST_F(SelectionKeys, ArrowsMoveOnTheScreenAndWithShiftResize) {
    using enum ui::Key;
    for (const int rotation : {0, 90, 180, 270}) {
        auto doc = Lay(ThreeBoxes().PageEntries(0, "/Rotate " + std::to_string(rotation)));
        doc.Click("b");
        const auto onScreen = [&] { return ViewPageViewGetAnnotRect(doc.view(), doc.Widget("b")); };
        const auto [left, top, right, bottom] = onScreen();
        for (const ui::Key key : {Right, Right, Left, Up, Up, Up, Down}) app().PressKey(key);
        for (const ui::Key key : {Left, Down, Down}) app().PressKey(key, Modifier::Shift);
        // Plain arrows shift the box by +1 and -2 pixels. Shift then moves the right edge by -1
        // and the bottom edge by +2, so those two end where they began. The steps count in screen
        // pixels, whatever the page's rotation.
        EXPECT_EQ(onScreen(), (DevRect{left + 1, top - 2, right, bottom})) << rotation;
        doc.Close();
    }
}

TEST_F(SelectionKeys, ANudgeTakesAStepOfTheGridUnlessTheWidgetWouldLeaveOrVanish) {
    auto doc = Lay(Form().Text("a", {.rect = "10 700 28 720"}));
    app().Execute("FoliForm:SnapToGrid");
    doc.Click("a");
    for (int i = 0; i < 2; ++i) app().PressKey(ui::Key::Left);
    for (int i = 0; i < 3; ++i) app().PressKey(ui::Key::Left, Modifier::Shift);
    // The first Left goes from 10 to 1; the second would reach -8 and is refused. Shift narrows
    // the width from 18 to 9, and the next step, to 0, is refused each time.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[1 700 10 720]");
    GridGetSettings().subdivisions = 0;
    app().PressKey(ui::Key::Right);
    // Without subdivisions a step is the full 72. A nudge adds the step and does not snap, as 1 +
    // 72 = 73 shows.
    EXPECT_EQ(RectOf(doc.Widget("a")), "[73 700 82 720]");
}

TEST_F(SelectionKeys, PlusAndMinusRenumberOrBeep) {
    struct Case {
        const char *name, *key, *result;
        int beeps;
    };
    // A last part that is no number becomes 1, and 0 is not lowered, without a beep. A name
    // without a dot has nothing to count, and t.6 cannot become t.7, which the check box holds;
    // both of these beep.
    const Case cases[] = {{"t.9", "+", "t.10", 0}, {"t.x", "+", "t.1", 0},     {"t.0", "-", "t.0", 0},
                          {"t.5", "-", "t.4", 0},  {"plain", "+", "plain", 1}, {"t.6", "+", "t.6", 1}};
    for (const Case& each : cases) {
        auto doc = Lay(Form().Text(each.name).CheckBox("t.7"));
        doc.Click(each.name).Keys(each.key);
        EXPECT_THAT(doc.FieldNames(), testing::UnorderedElementsAre(each.result, "t.7"));
        // Resets the count while reading it, so each case starts from zero.
        EXPECT_EQ(std::exchange(beeps, 0), each.beeps) << each.name;
        doc.Close();
    }
}

}  // namespace
}  // namespace folivo::test
