/*
 * Moves a page view between pages, scroll positions and zooms, and keeps the history behind Back
 * and Forward. Each move takes the current ViewDef, changes what it needs and ends in Show, which
 * runs the page actions when the page changes. Visit wraps Show for moves that the user can go
 * back from, while scrolling and zooming call Show directly and leave no trace. Destinations are
 * first resolved from name to array, then read into a Destination and turned into a ViewDef. Page
 * actions may close the window, so code after Show must check that the view still exists.
 */
#include "host/viewer/navigation.h"

#include <algorithm>

#include "host/viewer/actions.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/prompt.h"
#include "host/viewer/viewport.h"

namespace folivo::host {
namespace {

constexpr Fixed kZoomSteps[] = {0.125_fx, 0.25_fx, 0.5_fx, 0.75_fx, 1_fx, 1.25_fx,
                                1.5_fx,   2_fx,    3_fx,   4_fx,    8_fx, 16_fx};
/// What Page Up and Page Down leave in sight, in device units.
constexpr int32_t kOverlap = 32;
// When this many views are stored, Visit drops the oldest before it adds another.
constexpr size_t kMostViewsBehind = 100;

/// An edit ends while its page is still there.
void Show(PageView view, ViewDef wanted) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    // The limit comes before the comparison, so a number past the end while on the last page
    // counts as no change of page.
    wanted.page = std::clamp(wanted.page, 0, Viewport::From(view).document().pageCount() - 1);
    // On the same page there are no page actions and the selection stays.
    if (wanted.page == ViewPageViewGetPageNum(view)) return Viewport::From(view).Show(wanted);

    ViewDocClearSelection(window);
    // Close runs while the old page is still shown, and Open once the new one is. Either step may
    // close the window, so it is checked before each that follows.
    if (ViewDocIsValid(window)) PerformPageAction(window, PageEvent::Close);
    if (ViewDocIsValid(window)) Viewport::From(view).Show(wanted);
    if (ViewDocIsValid(window)) PerformPageAction(window, PageEvent::Open);
}

ViewDef Current(PageView view) {
    ViewDef current = Viewport::From(view).view();
    current.page = ViewPageViewGetPageNum(view);
    return current;
}

/// Shows a view from which the user can go back.
void Visit(PageView view, const ViewDef& wanted) {
    Viewport& viewport = Viewport::From(view);
    if (viewport.viewsBehind.size() == kMostViewsBehind) viewport.viewsBehind.erase(viewport.viewsBehind.begin());
    // The view being left is stored, not the one wanted. Going somewhere new also empties the way
    // forward.
    viewport.viewsBehind.push_back(Current(view));
    viewport.viewsAhead.clear();
    Show(view, wanted);
}

// Serves both directions: Back passes the views behind as `from`, and Forward passes those ahead.
// Both lists belong to the viewport, so they are updated before Show, whose page actions may close
// the view.
void Retrace(PageView view, std::vector<ViewDef>& from, std::vector<ViewDef>& to) {
    if (from.empty()) return;
    const ViewDef wanted = from.back();
    from.pop_back();
    to.push_back(Current(view));
    Show(view, wanted);
}

void Turn(PageView view, int32_t page, int32_t scrollY) {
    ViewDef wanted = Current(view);
    page = std::clamp(page, 0, Viewport::From(view).document().pageCount() - 1);
    // Without a change of page nothing happens, so Page Down at the end of the last page adds
    // nothing to the history.
    if (std::exchange(wanted.page, page) == page) return;
    wanted.scroll.y = scrollY;
    Visit(view, wanted);
}

// The name tree is searched first, and the "Dests" dictionary in the document's root only if that
// finds nothing. An entry may be the array itself or a dictionary that holds it under "D".
ObjHandle NamedDestination(ModelDoc doc, std::string_view name) {
    const NameTree tree = ModelDocGetNameTree(doc, "Dests"_name);
    const ObjHandle inTree = ModelNameTreeIsValid(tree) ? ModelNameTreeGet(tree, name) : ObjHandle{};
    const ObjHandle older = Lookup(ObjDocGetRoot(ModelDocGetObjDoc(doc)), "Dests"_name);
    const ObjHandle found = IsA(inTree, ObjType::Null) ? Lookup(older, CoreAtomFromString(name)) : inTree;
    return IsA(found, ObjType::Dict) ? Lookup(found, "D"_name) : found;
}

/// [page /XYZ left top zoom], [page /FitH top], [page /FitV left] and their like.
std::optional<Destination> ReadDestination(ObjHandle array) {
    std::vector<ObjHandle> parts = ElementsOf(array);
    // Short arrays are padded with empty handles, so elements 0 to 5 can be read without checking
    // the length.
    parts.resize(6);
    // The page may be given as a number or as the page object itself. A negative result means that
    // there is no such page.
    const int32_t page = IsA(parts[0], ObjType::Integer) ? ObjGetInteger(parts[0]) : ModelPageNumFromObj(parts[0]);
    if (page < 0) return std::nullopt;

    // A missing element or one that is not a number keeps the current coordinate.
    const auto number = [&](size_t index) { return NumberOf(parts[index]).value_or(kDestKeep); };
    const std::string_view fit = CoreAtomToString(NameOf(parts[1]));
    if (fit == "XYZ")
        return {{.page = page, .fit = "XYZ"_name, .left = number(2), .top = number(3), .zoom = number(4)}};
    // The order is left, bottom, right, top, so the top is element 5. Only this corner is used,
    // and the rectangle does not set the zoom.
    if (fit == "FitR") return {{.page = page, .fit = "XYZ"_name, .left = number(2), .top = number(5)}};
    if (fit == "FitH" || fit == "FitBH") return {{.page = page, .fit = "FitH"_name, .top = number(2)}};
    if (fit == "FitV" || fit == "FitBV") return {{.page = page, .fit = "FitV"_name, .left = number(2)}};
    return {{.page = page, .fit = "Fit"_name}};
}

ViewDef ViewOf(const Destination& destination, ViewDef view) {
    // A scroll position from another page means nothing here, so it starts again at the top, but
    // on the same page it is kept.
    if (std::exchange(view.page, destination.page) != destination.page) view.scroll.y = 0;
    if (destination.fit == "Fit"_name) view.zoomType = ZoomType::FitPage;
    if (destination.fit == "FitH"_name) view.zoomType = ZoomType::FitWidth;
    if (destination.fit == "FitV"_name) view.zoomType = ZoomType::FitHeight;
    // A zoom of 0 leaves the present zoom as it is.
    if (destination.zoom > 0_fx) {
        view.zoomType = ZoomType::NoVary;
        view.zoom = destination.zoom;
    }
    return view;
}

/// How far to scroll along one axis to show a span, or at least its start.
int32_t Shortfall(int32_t start, int32_t end, int32_t length) { return std::min(start, std::max(0, end - length)); }

}  // namespace

// A name or a string is looked up first, and anything else is read as the array itself. What
// cannot be read as a destination leaves the view where it is.
void GoToDestination(PageView view, ObjHandle destination) {
    const ModelDoc doc = Viewport::From(view).document().handle();
    if (const Atom name = NameOf(destination)) destination = NamedDestination(doc, CoreAtomToString(name));
    if (IsA(destination, ObjType::String)) destination = NamedDestination(doc, ObjGetString(destination));
    if (const auto place = ReadDestination(destination)) ViewPageViewGoToDest(view, *place);
}

// The page stays the same, so this runs no page actions and adds nothing to the history.
void ScrollBy(PageView view, DevPoint distance) {
    ViewDef wanted = Current(view);
    wanted.scroll = {wanted.scroll.x + distance.x, wanted.scroll.y + distance.y};
    Show(view, wanted);
}

// Turns the page only when the view is already at the edge. A step that would pass the edge is
// first an ordinary scroll, and the next one turns.
void ScrollOrTurn(PageView view, int32_t distance) {
    const ViewDef now = Current(view);
    // Going back a page asks for the largest scroll, so that reading continues from its bottom.
    if (distance < 0 && now.scroll.y == 0) return Turn(view, now.page - 1, INT32_MAX);
    if (distance > 0 && now.scroll.y == Viewport::From(view).scrollLimit().y()) return Turn(view, now.page + 1, 0);
    ScrollBy(view, {0, distance});
}

// The user sees pages counted from 1 and the caller gets them from 0: typing 5 returns 4. Text
// that is not a number reads as 0 and so gets the same alert as a number out of range.
std::optional<int32_t> AskForPage(ViewDoc window, int32_t initial) {
    const int32_t count = ModelDocGetPageCount(ViewDocGetModelDoc(window));
    const std::string label = "&Page (1 to " + std::to_string(count) + "):";
    const auto typed = AskForText("Page Number", label, std::to_string(initial + 1));
    if (!typed) return std::nullopt;
    const int32_t number = QString::fromStdString(*typed).toInt();
    if (number >= 1 && number <= count) return number - 1;
    Alert("There is no page numbered \"" + *typed + "\" in this document.");
    return std::nullopt;
}

void ZoomStep(PageView view, bool in) {
    const Fixed now = ViewPageViewGetZoom(view);
    // Finds the nearest step strictly above or below. From 1, in gives 1.25 and out gives 0.75;
    // from 1.1, in gives 1.25 and out gives 1. At 16 in, or at 0.125 out, nothing happens.
    const Fixed* next = in ? std::ranges::upper_bound(kZoomSteps, now) : std::ranges::lower_bound(kZoomSteps, now);
    if (next != (in ? std::end(kZoomSteps) : std::begin(kZoomSteps))) {
        ViewPageViewZoomTo(view, ZoomType::NoVary, in ? *next : next[-1]);
    }
}

void ViewPageViewGoToPage(PageView view, int32_t page) { Turn(view, page, 0); }

void ViewPageViewGoToDest(PageView view, const Destination& destination) {
    if (!destination.name.empty()) {
        const ObjHandle named = NamedDestination(Viewport::From(view).document().handle(), destination.name);
        if (const auto place = ReadDestination(named)) ViewPageViewGoToDest(view, *place);
        return;
    }
    // Page and zoom must be in place first, because the corner below is converted with the
    // coordinates of the new view.
    Visit(view, ViewOf(destination, Current(view)));
    // A page action may have closed the view or gone elsewhere, and a page out of range was
    // limited to another one. The corner would then be wrong.
    if (!Viewport::Find(view) || ViewPageViewGetPageNum(view) != destination.page) return;
    // Starts from the point now at the top left, so a coordinate to be kept causes no scroll along
    // its axis.
    FixedPoint corner = ViewPageViewDeviceToPoint(view, {});
    if (destination.left != kDestKeep) corner.x = destination.left;
    if (destination.top != kDestKeep) corner.y = destination.top;
    ViewPageViewScrollTo(view, ViewPageViewPointToDevice(view, corner));
}

void ViewPageViewGoBack(PageView view) {
    Viewport& viewport = Viewport::From(view);
    Retrace(view, viewport.viewsBehind, viewport.viewsAhead);
}

void ViewPageViewGoForward(PageView view) {
    Viewport& viewport = Viewport::From(view);
    Retrace(view, viewport.viewsAhead, viewport.viewsBehind);
}

// With a view 600 units high this scrolls by 32 - 600 = -568, and Page Down by 568.
void ViewPageViewPageUp(PageView view) { ScrollOrTurn(view, kOverlap - ViewPageViewGetAperture(view).height()); }

void ViewPageViewPageDown(PageView view) { ScrollOrTurn(view, ViewPageViewGetAperture(view).height() - kOverlap); }

// Device coordinates count from the view's top left corner, so the point is also the distance to
// scroll.
void ViewPageViewScrollTo(PageView view, DevPoint topLeft) { ScrollBy(view, topLeft); }

// Scrolls no further than needed on each axis. With a length of 100, a span from 120 to 150
// scrolls by 50, one from -20 to 30 by -20, and one from 20 to 80 not at all. A span from 30 to
// 200 does not fit, so it scrolls by 30 to show its start.
void ViewPageViewScrollToRect(PageView view, const DevRect& rect) {
    const DevRect aperture = ViewPageViewGetAperture(view);
    ScrollBy(view,
             {Shortfall(rect.left, rect.right, aperture.width()), Shortfall(rect.top, rect.bottom, aperture.height())});
}

// Keeps the point in the middle of the view in place. If the middle is at 400 and its point lies
// at 650 after the zoom, the view scrolls by 250.
void ViewPageViewZoomTo(PageView view, ZoomType type, Fixed zoom) {
    const DevRect aperture = ViewPageViewGetAperture(view);
    const DevPoint middle{aperture.width() / 2, aperture.height() / 2};
    const FixedPoint pivot = ViewPageViewDeviceToPoint(view, middle);
    ViewDef wanted = Current(view);
    wanted.zoomType = type;
    wanted.zoom = zoom;
    Show(view, wanted);
    if (!Viewport::Find(view)) return;
    const DevPoint moved = ViewPageViewPointToDevice(view, pivot);
    ScrollBy(view, {moved.x - middle.x, moved.y - middle.y});
}

ViewDef ViewDocGetViewDef(ViewDoc window) {
    ViewDef current = Current(ViewDocGetPageView(window));
    current.pane = ViewDocGetPaneMode(window);
    return current;
}

// Restores a view without adding to the history, as it calls Show and not Visit.
void ViewDocSetViewDef(ViewDoc window, const ViewDef& view) {
    ViewDocSetPaneMode(window, view.pane);
    Show(ViewDocGetPageView(window), view);
}

}  // namespace folivo::host
