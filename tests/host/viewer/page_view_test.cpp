// Page views: what they show, and where mouse and keys go.
#include "tests/host/viewer/bare_viewer.h"

namespace folivo::test {
namespace {

constexpr ui::Color kRed{255, 0, 0}, kBlue{0, 0, 255};

/// Red on the left, and nothing on the right.
const std::string kHalfRed = StreamOf("/Subtype/Form/BBox[0 0 2 1]", "1 0 0 rg 0 0 1 1 re f");
const std::string kAllBlue = StreamOf("", "0 0 1 rg 0 0 5000 5000 re f");

AnnotHandlerProcs WidgetHandler() {
    return {.GetType = [] { return CoreAtomFromString("Widget"); }};
}

using Drawing = BareViewer;

TEST_F(Drawing, AppearanceLiesOverThePageAndTurnsWithIt) {
    struct Case {
        int rotation;
        DevPoint red, clear;
    };
    for (const auto& [rotation, red, clear] : {Case{0, {30, 270}, {50, 270}}, Case{90, {30, 30}, {30, 50}},
                                               Case{180, {170, 30}, {150, 30}}, Case{270, {270, 170}, {270, 150}}}) {
        SCOPED_TRACE(rotation);
        const std::string widget = WidgetAt("a", "20 20 60 40", "/AP<</N 20 0 R>>");
        const ViewDoc doc =
            Open({{PageWith("/Contents 21 0 R/Annots[" + widget + "]/Rotate " + std::to_string(rotation))},
                  "",
                  {kHalfRed, kAllBlue}});
        const auto picture = app.Render(doc, 0);
        EXPECT_EQ(picture.width, rotation % 180 ? 300 : 200);
        EXPECT_EQ(picture.at(red.x, red.y), kRed);
        EXPECT_EQ(picture.at(clear.x, clear.y), kBlue);
    }
}

TEST_F(Drawing, WidgetsAreTheirHandlersAloneAndOnlyWhereInvalid) {
    AnnotHandlerProcs handler = WidgetHandler();
    handler.Draw = [](ModelAnnot annot, PageView) { Note(NameOf(annot)); };
    ViewRegisterAnnotHandler(handler);
    const ViewDoc doc =
        Open({{PageWith("/Annots[" + WidgetAt("a", "20 20 60 40", "/AP<</N 20 0 R>>") + WidgetAt("b", "20 220 60 240") +
                        WidgetAt("noview", "0 0 99 99", "/F 32") + "]"),
               PageWith("/Annots[" + WidgetAt("unseen", "20 20 60 40") + "]")},
              "",
              {kHalfRed}});
    EXPECT_THAT(Heard(), ElementsAre("a", "b"));
    EXPECT_EQ(app.Render(doc, 0).at(30, 270), ui::kWhite);

    const PageView view = ViewDocGetPageView(doc);
    {
        const DrawSuspension suspension{view};
        ModelAnnotSetFlags(ModelPageGetAnnot(ViewPageViewGetPage(view), 1), AnnotFlag::Print);
        app.Settle();
        EXPECT_THAT(Heard(), IsEmpty());
    }
    app.Settle();
    EXPECT_THAT(Heard(), ElementsAre("b"));
}

TEST_F(Drawing, WhatIsDrawnStaysUntilItsPlaceIsRepainted) {
    const ViewDoc doc = Open({{PageWith("")}});
    const PageView view = ViewDocGetPageView(doc);
    const DrawColorScope red{view, {ColorSpace::Rgb, {1_fx}}};
    ViewPageViewFillRect(view, ViewPageViewRectToDevice(view, {0_fx, 300_fx, 100_fx, 290_fx}));
    ViewPageViewDrawRectFrame(view, ViewPageViewRectToDevice(view, {10_fx, 200_fx, 50_fx, 150_fx}), 2_fx, {});
    ViewPageViewInvalidateRect(view, ViewPageViewRectToDevice(view, {50_fx, 300_fx, 100_fx, 290_fx}));

    const auto picture = app.Render(doc, 0);
    EXPECT_EQ(picture.at(49, 5), kRed);
    EXPECT_EQ(picture.at(50, 5), ui::kWhite);
    EXPECT_THAT((std::array{picture.at(9, 120), picture.at(10, 120), picture.at(11, 120), picture.at(12, 120)}),
                ElementsAre(ui::kWhite, kRed, kRed, ui::kWhite));
}

TEST_F(Drawing, AViewShowsNothingOfTheViewThatClosedBeforeIt) {
    const FixedRect part{20_fx, 280_fx, 60_fx, 240_fx};
    const auto repaintPart = [&](ViewDoc doc) {
        const PageView view = ViewDocGetPageView(doc);
        ViewPageViewInvalidateRect(view, ViewPageViewRectToDevice(view, part));
        ViewPageViewDrawNow(view);
    };
    const ViewDoc blue = Open({{PageWith("/Contents 20 0 R")}, "", {kAllBlue}});
    repaintPart(blue);
    EXPECT_EQ(app.Render(blue, 0).at(30, 30), kBlue);
    app.Close(blue);

    const ViewDoc blank = Open({{PageWith("")}});
    EXPECT_THAT(app.Render(blank, 0).pixels, testing::Each(ui::kWhite)) << "repainted whole";
    repaintPart(blank);
    EXPECT_THAT(app.Render(blank, 0).pixels, testing::Each(ui::kWhite)) << "repainted in part";
}

TEST_F(Drawing, OnlyAnnotationsOfAKindAreDrawnWithThePage) {
    const std::pair<std::string, ui::Color> cases[] = {
        {"<</Subtype/Square/Rect[0 0 200 300]/AP<</N 20 0 R>>>>", kRed},
        {"<</Subtype/Unheard/Rect[0 0 200 300]/AP<</N 20 0 R>>>>", kRed},
        {"<</Rect[0 0 200 300]/AP<</N 20 0 R>>>>", ui::kWhite},
        {"<</Subtype(Square)/Rect[0 0 200 300]/AP<</N 20 0 R>>>>", ui::kWhite},
        {"null 7 (Square) [/Square]", ui::kWhite},
    };
    for (const auto& [annots, color] : cases) {
        const ViewDoc doc = Open({{PageWith("/Annots[" + annots + "]")}, "", {kHalfRed}});
        EXPECT_EQ(app.Render(doc, 0).at(30, 150), color) << annots;
        app.Close(doc);
    }
}

TEST_F(Drawing, APageLargerThanTheWindowIsRenderedWhole) {
    const ViewDoc doc = Open({{"/MediaBox[0 0 2100 2200]/Contents 20 0 R"}, "", {kAllBlue}});
    ViewPageViewZoomTo(ViewDocGetPageView(doc), ZoomType::NoVary, 2_fx);
    const ViewDef before = ViewDocGetViewDef(doc);
    const auto picture = app.Render(doc, 0);
    EXPECT_EQ(std::ranges::count(picture.pixels, kBlue), 2100 * 2200);
    EXPECT_EQ(ViewDocGetViewDef(doc), before);
}

class Input : public BareViewer {
protected:
    ViewDoc OpenTwoWidgets() {
        return Open({{PageWith("/Annots[" + WidgetAt("a", "20 20 60 40") + WidgetAt("b", "20 120 60 140") +
                               WidgetAt("hidden", "0 0 200 200", "/F 2") + WidgetAt("noview", "0 0 200 200", "/F 32") +
                               "<</Subtype/Link/Rect[0 250 50 300]/Dest[201 0 R/XYZ null null null]>>]"),
                      PageWith("")}});
    }
};

TEST_F(Input, ClicksMoveTheSelectionAndKeysFollowIt) {
    NoteWidgets();
    const ViewDoc doc = OpenTwoWidgets();
    app.Click(doc, At(30, 30));
    EXPECT_THAT(Heard(), ElementsAre("enter a", "click a 1", "focus a"));
    app.Click(doc, At(30, 130));
    EXPECT_THAT(Heard(), ElementsAre("exit a", "enter b", "click b 1", "blur a", "focus b"));

    app.Type("é\n");
    app.Type("\t", Modifier::Shift);
    app.PressKey(ui::Key::Left);
    EXPECT_THAT(Heard(), ElementsAre("key 233 0", "key 13 0", "key 9 1", "key 28 0"));

    app.Click(doc, At(150, 100));
    app.Type("x");
    EXPECT_THAT(Heard(), ElementsAre("exit b", "blur b"));

    app.Click(doc, At(30, 30), {.clicks = 2});
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"click a 1", "click a 2"}));
}

TEST_F(Input, ALinkIsFollowedWhenTheButtonComesUpOverIt) {
    const ViewDoc doc = OpenTwoWidgets();
    app.Drag(doc, At(10, 260), {{150_fx, 260_fx}});
    EXPECT_EQ(ViewDocGetViewDef(doc).page, 0);
    app.Click(doc, At(10, 260));
    EXPECT_EQ(ViewDocGetViewDef(doc).page, 1);
    EXPECT_TRUE(app.Execute("GoBack"));
    EXPECT_EQ(ViewDocGetViewDef(doc).page, 0);
}

TEST_F(Input, AToolFollowsTheMouseAndPassesOnWhatItDoesNotWant) {
    NoteWidgets();
    const Tool tool = ViewRegisterTool({
        .Activate = [](bool persistent) { Note(persistent ? "on" : "on once"); },
        .Deactivate = [] { Note("off"); },
        .DoClick =
            [](PageView view, DevPoint at, Modifiers modifiers) {
                if (ModelAnnotIsValid(ViewPageViewHitAnnot(view, at))) return false;
                EXPECT_EQ(modifiers, Modifier::Control);
                EXPECT_EQ(ViewGetModifierKeys(), Modifier::Control);
                while (ViewIsMouseDown()) Note(std::to_string(ViewUIGetMousePos(view).x - at.x));
                return true;
            },
        .GetType = [] { return CoreAtomFromString("Ruler"); },
    });
    const ViewDoc doc = OpenTwoWidgets();
    ViewSetActiveTool(tool, false);
    app.Drag(doc, At(100, 220), {{110_fx, 220_fx}, {125_fx, 220_fx}}, Modifier::Control);
    EXPECT_THAT(Heard(), ElementsAre("on once", "0", "10", "25"));
    EXPECT_FALSE(ViewIsMouseDown());

    app.Click(doc, At(30, 30));
    app.Execute("Hand");
    EXPECT_THAT(Heard(), ElementsAre("enter a", "click a 1", "focus a", "blur a", "off"));
    EXPECT_EQ(ViewGetLastActiveTool(), tool);
}

TEST_F(Input, AnErrorIsShownUnlessTheHandlerClosedTheWindow) {
    AnnotHandlerProcs handler = WidgetHandler();
    handler.DoClick = [](ModelAnnot annot, PageView view, DevPoint, Modifiers, int32_t) {
        if (NameOf(annot) == "a") Raise(kErrDiskFull);
        ViewCloseDoc(ViewPageViewGetDoc(view), true);
        while (ViewIsMouseDown()) ViewUIGetMousePos(view);
        return true;
    };
    ViewRegisterAnnotHandler(handler);
    const ViewDoc doc = OpenTwoWidgets();
    app.Click(doc, At(30, 30));
    EXPECT_THAT(Heard(), ElementsAre("alert: The disk is full."));
    app.Click(doc, At(30, 130), {.clicks = 2});
    app.Type("x");
    EXPECT_FALSE(ViewDocIsValid(doc));
    EXPECT_THAT(Heard(), IsEmpty());
}

using Navigation = BareViewer;

TEST_F(Navigation, DestinationsScrollAndZoom) {
    const ViewDoc doc = Open({{PageWith(""), PageWith("")}, "/Names<</Dests<</Names[(far)[201 0 R/XYZ 50 250 8]]>>>>"});
    const PageView view = ViewDocGetPageView(doc);
    Listen(notification::PageViewDidChange, [](PageView, ViewChanges changes, void*) {
        if (changes.has({ViewChange::Page, ViewChange::Zoom})) Note("page and zoom");
    });
    ViewPageViewGoToDest(view, {.name = "missing"});
    EXPECT_EQ(ViewPageViewGetPageNum(view), 0);

    ViewPageViewGoToDest(view, {.name = "far"});
    EXPECT_THAT(Heard(), ElementsAre("page and zoom"));
    EXPECT_EQ(ViewPageViewGetZoom(view), 8_fx);
    EXPECT_EQ(ViewPageViewDeviceToPoint(view, {0, 0}), (FixedPoint{50_fx, 250_fx}));

    // Going to the page that is on show must not undo the scrolling.
    ViewPageViewGoToPage(view, 1);
    EXPECT_EQ(ViewPageViewDeviceToPoint(view, {0, 0}), (FixedPoint{50_fx, 250_fx}));
    ViewPageViewZoomTo(view, ZoomType::FitPage, 0_fx);
    app.PressKey(ui::Key::PageUp);
    EXPECT_EQ(ViewPageViewGetPageNum(view), 0);
}

TEST_F(Navigation, TheViewKeepsItsPageWhenOthersComeAndGo) {
    const ViewDoc doc = Open({{PageWith(""), PageWith(""), PageWith("")}});
    const PageView view = ViewDocGetPageView(doc);
    ViewPageViewGoToPage(view, 99);
    const ModelPage last = ViewPageViewGetPage(view);
    ModelDocDeletePages(ViewDocGetModelDoc(doc), 0, 0);
    EXPECT_EQ(ViewPageViewGetPage(view), last);
    EXPECT_EQ(ViewPageViewGetPageNum(view), 1);
    ModelDocDeletePages(ViewDocGetModelDoc(doc), 1, 1);
    app.Settle();
    EXPECT_EQ(ViewPageViewGetPageNum(view), 0);
}

}  // namespace
}  // namespace folivo::test
