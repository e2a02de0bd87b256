/*
 * Routes the mouse and keys of a page view by asking one taker after another until one answers
 * true. A left press keeps LeftButtonPressed running until its taker returns, and drags are loops
 * that poll ViewIsMouseDown. That poll lets Qt process events, so MouseMoved can record new
 * positions and LeftButtonReleased can clear gButtonDown while the loop runs. gPressInHand marks
 * this time: hovering and further presses are ignored, and keys wait in gKeysAfterPress. Handlers
 * may close the view they were called for, so code that runs after them looks the viewport up
 * again.
 */
#include "host/viewer/input.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QToolTip>
#include <optional>
#include <utility>
#include <vector>

#include "host/support/language.h"
#include "host/viewer/annot_handlers.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/events.h"
#include "host/viewer/navigation.h"
#include "host/viewer/page_widget.h"
#include "host/viewer/selection.h"
#include "host/viewer/toolbar.h"
#include "host/viewer/viewport.h"
#include "platform/ui/desktop.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

constexpr int kLongestPollMs = 16;
/// What an arrow key scrolls, in device units.
constexpr int32_t kLine = 40;

// `client` is handed back to the procedure with each key and is not otherwise touched here.
struct KeyListener {
    KeyDownProc procedure;
    void* client;
};

std::vector<KeyListener> gKeyListeners;
// Null until a cursor is set, which ViewGetCurrentCursor answers as the arrow. Only the pointer is
// kept, so the cursor must outlive its use here.
ViewCursor gCursor = nullptr;
// True from a press until LeftButtonReleased, or until ViewIsMouseDown finds that Qt no longer
// reports the button as held.
bool gButtonDown = false;
/// A press is being dealt with, and whoever has it polls the mouse.
bool gPressInHand = false;
/// Keys typed while a press is in hand, in the order typed, for when it has been dealt with.
struct TypedKey {
    PageView view;
    KeyCode key;
    Modifiers modifiers;
};
// A view may close before its keys are replayed. DispatchIn then fails to find it and drops the
// key.
std::vector<TypedKey> gKeysAfterPress;

/// Handles an event of one page view. When the view closes midway, what that raises ends the event in silence.
void DispatchIn(PageView view, const std::function<void()>& handler) {
    Viewport* viewport = Viewport::Find(view);
    if (!viewport) return;
    viewport->focusPage.reset();
    Dispatch([&] {
        const auto error = Try(handler);
        if (error && Viewport::Find(view)) Raise(*error);
    });
}

bool IsLink(ModelAnnot annot) { return ModelAnnotGetSubtype(annot) == "Link"_name; }

/// Answers whether the mouse went to another annotation, whose handlers may have changed the page.
bool Hover(PageView view, ModelAnnot annot) {
    // The new annotation is recorded before the handlers run, so if one of them fails, the next
    // move does not send the same exit and enter again.
    const ModelAnnot previous = std::exchange(Viewport::From(view).hovered, annot);
    if (ModelAnnotEqual(previous, annot)) return false;
    // The tip must go before MouseEnter is called, or a tip set by that handler would be wiped at
    // once.
    ViewUISetTip(view, "");
    // Nothing may have been hovered before, or the annotation may no longer be valid, so it is
    // checked before its handler is called.
    if (ModelAnnotIsValid(previous) && !ModelAnnotGetFlags(previous).has(AnnotFlag::Hidden)) {
        if (const auto exit = HandlerOf(previous).MouseExit) exit(previous, view);
    }
    if (ModelAnnotIsValid(annot) && !ModelAnnotGetFlags(annot).has(AnnotFlag::Hidden)) {
        if (const auto enter = HandlerOf(annot).MouseEnter) enter(annot, view);
    }
    return true;
}

/// `hit` is the annotation at that point, when it is known.
void AdjustCursor(PageView view, DevPoint at, std::optional<ModelAnnot> hit) {
    // The active tool chooses first, then the annotation. The hand cursors appear only with the
    // default tool, since only then does an unclaimed click follow a link or drag the page.
    const Tool tool = ViewGetActiveTool();
    if (tool->AdjustCursor && tool->AdjustCursor(view, at)) return;
    const ModelAnnot annot = hit ? *hit : ViewPageViewHitAnnot(view, at);
    const auto adjust = HandlerOf(annot).AdjustCursor;
    if (adjust && adjust(annot, view, at)) return;
    if (tool != ViewGetDefaultTool()) return ViewSetCursor(ViewGetCursor(HostCursor::Arrow));
    ViewSetCursor(ViewGetCursor(IsLink(annot) ? HostCursor::PointingHand : HostCursor::Hand));
}

// Follows the link on release, not on press, and only if the mouse is still over the same link.
// Moving off it before letting go cancels the click.
void FollowLink(PageView view, ModelAnnot link) {
    while (ViewIsMouseDown()) continue;
    if (!ModelAnnotEqual(link, ViewPageViewHitAnnot(view, ViewPageViewGetMousePos(view)))) return;
    // An action under "A" takes precedence, and "Dest" is read only when there is none.
    const Atom key = ObjDictHasKey(link.object, "A"_name) ? "A"_name : "Dest"_name;
    ViewDocPerformAction(ViewPageViewGetDoc(view), {ObjDictGet(link.object, key)});
}

// The page follows the mouse, so the scroll runs against the movement: from (100, 100) to (90,
// 120) scrolls by (10, -20). `from` moves along each time, so each step covers only the distance
// since the last one.
void DragPage(PageView view, DevPoint from) {
    while (ViewIsMouseDown()) {
        const DevPoint to = ViewPageViewGetMousePos(view);
        ScrollBy(view, {from.x - to.x, from.y - to.y});
        from = to;
    }
}

// The tool is asked first, then the annotation's handler. A click that both decline clears the
// selection and, with the default tool, follows a link or drags the page.
void Click(PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    const Tool tool = ViewGetActiveTool();
    if (tool->DoClick && tool->DoClick(view, at, modifiers)) return;
    const ModelAnnot annot = ViewPageViewHitAnnot(view, at);
    const auto click = HandlerOf(annot).DoClick;
    if (click && click(annot, view, at, modifiers, clicks)) return;

    ViewDocClearSelection(ViewPageViewGetDoc(view));
    // The active tool is asked for again, because the handlers called above may have switched it.
    if (ViewGetActiveTool() != ViewGetDefaultTool()) return;
    IsLink(annot) ? FollowLink(view, annot) : DragPage(view, at);
}

// The viewer's own use of a key, reached when no listener and no selection took it, or when it is
// one of the four keys that are not offered.
void UseKey(PageView view, KeyCode key, Modifiers modifiers) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    switch (key) {
        case kKeyLeft: return ScrollBy(view, {-kLine, 0});
        case kKeyRight: return ScrollBy(view, {kLine, 0});
        case kKeyUp: return ScrollOrTurn(view, -kLine);
        case kKeyDown: return ScrollOrTurn(view, kLine);
        case kKeyPageUp: return ViewPageViewPageUp(view);
        case kKeyPageDown: return ViewPageViewPageDown(view);
        case kKeyHome: return ViewPageViewGoToPage(view, 0);
        // Turn limits the number to the last page, so no page count is needed here.
        case kKeyEnd: return ViewPageViewGoToPage(view, INT32_MAX);
        case kKeyBackspace:
        case kKeyDelete: return Perform(window, EditCommand::Delete);
        case kKeyEscape:
            if (ViewDocIsLocked(window) && ViewGetPref(Pref::FullScreenEscape)) ViewLeaveFullScreen();
            return;
        default:
            if (modifiers.empty()) PressToolButtonByKey(key);
    }
}

// Page Up, Page Down, End and Home have the consecutive codes 0x21 to 0x24 above kKeyExtended, so
// one range test excludes all four.
bool IsOfferedToPlugIns(KeyCode key) { return key < kKeyPageUp || key > kKeyHome; }

bool OfferKey(PageView view, KeyCode key, Modifiers modifiers) {
    // The loop runs over a copy, because a listener may register another one, and growing the
    // vector would invalidate the iterators.
    for (const KeyListener& listener : std::vector{gKeyListeners}) {
        if (listener.procedure(view, key, modifiers, listener.client)) return true;
    }
    return SelectionKeyDown(ViewPageViewGetDoc(view), key, modifiers);
}

/// Sleeps until there is an event, but not so long that a change of the modifier keys goes unseen.
void AwaitEvents() {
    // The timer needs no slot, as its timeout is itself an event and ends the wait.
    QTimer limit;
    limit.start(kLongestPollMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

void MouseMoved(PageView view, DevPoint at) {
    // The position is stored even while a press is in hand, because drag loops read it through
    // ViewPageViewGetMousePos.
    if (Viewport* viewport = Viewport::Find(view)) viewport->mouse = at;
    if (gPressInHand || !IsIdle()) return;
    DispatchIn(view, [&] {
        const ModelAnnot hit = ViewPageViewHitAnnot(view, at);
        const bool moved = Hover(view, hit);
        // After a change of annotation the earlier hit may be out of date, so AdjustCursor is made
        // to look it up again.
        AdjustCursor(view, at, moved ? std::nullopt : std::optional{hit});
    });
}

void MouseLeft(PageView view) {
    if (!gPressInHand && IsIdle()) DispatchIn(view, [&] { Hover(view, {}); });
}

void LeftButtonPressed(PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    if (gPressInHand || !Viewport::Find(view)) return;
    {
        // The inner block ends before the waiting keys are replayed. With the flag still set,
        // KeyPressed would only put them back in the queue.
        const ScopedValue inHand{gPressInHand, true};
        gButtonDown = true;
        Viewport::From(view).mouse = at;
        DispatchIn(view, [&] {
            MakeFront(ViewPageViewGetDoc(view));
            Click(view, at, modifiers, clicks);
        });
        if (Viewport* viewport = Viewport::Find(view)) viewport->EndInversion();
    }
    // A quick hand types on while the click's scripts still run: the keys are its next input, not lost.
    for (const TypedKey typed : std::exchange(gKeysAfterPress, {})) KeyPressed(typed.view, typed.key, typed.modifiers);
}

void LeftButtonReleased() { gButtonDown = false; }

void RightButtonPressed(PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) {
    if (gPressInHand) return;
    DispatchIn(view, [&] {
        const ModelAnnot annot = ViewPageViewHitAnnot(view, at);
        if (const auto click = HandlerOf(annot).DoRightClick) click(annot, view, at, modifiers, clicks);
    });
}

void KeyPressed(PageView view, KeyCode key, Modifiers modifiers) {
    if (gPressInHand) return gKeysAfterPress.push_back({view, key, modifiers});
    DispatchIn(view, [&] {
        if (!IsOfferedToPlugIns(key) || !OfferKey(view, key, modifiers)) UseKey(view, key, modifiers);
    });
}

// The step leaves the queue before it runs, so a step that polls the button itself goes on to the
// next one and does not repeat itself.
bool TakePlannedMouseStep() {
    if (gPlannedMouse.empty()) return false;
    const std::function<void()> step = std::move(gPlannedMouse.front());
    gPlannedMouse.pop_front();
    step();
    return true;
}

// Polling is what moves a drag forward: a call takes one planned step or, while the button is
// held, waits briefly for events. A loop on it therefore sees fresh positions without spinning.
bool ViewIsMouseDown() {
    // A handler also asks in order to choose what to draw, and that is no time for events.
    if (!gButtonDown || IsRepainting() || TakePlannedMouseStep()) return gButtonDown;
    // The release goes elsewhere when an alert has come up since the press.
    const auto isHeld = [] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); };
    if (isHeld()) AwaitEvents();
    // The old value is part of the result, so once the button counts as up it stays up until the
    // next press, even if Qt reports it as held again.
    return gButtonDown = gButtonDown && isHeld();
}

Modifiers ViewGetModifierKeys() { return Modifiers::FromWord(ui::ModifiersDown().word()); }

void ViewRegisterKeyDownProc(KeyDownProc keyDown, void* client) { gKeyListeners.push_back({keyDown, client}); }

DevPoint ViewPageViewGetMousePos(PageView view) { return Viewport::From(view).mouse; }
DevPoint ViewUIGetMousePos(PageView view) { return ViewPageViewGetMousePos(view); }

void ViewUISetTip(PageView view, std::string_view text) {
    // Escaped, because Qt would take a tip from a document for rich text.
    const QString plain = ui::ToQt(HostOrUtf16ToUtf8(text));
    Viewport::From(view).widget().setToolTip(Qt::mightBeRichText(plain) ? Qt::convertFromPlainText(plain) : plain);
    // Clearing the widget's tip does not take down one that is already on screen.
    if (text.empty()) QToolTip::hideText();
}

// The pointers lead into a static table, so callers may keep them. A number that is not in the
// table gives the arrow.
ViewCursor ViewGetCursor(HostCursor which) {
    using enum ui::CursorShape;
    static const std::pair<HostCursor, ui::Cursor> kCursors[] = {
        {HostCursor::Arrow, {Arrow}},   {HostCursor::IBeam, {IBeam}},
        {HostCursor::Hand, {OpenHand}}, {HostCursor::PointingHand, {PointingHand}},
        {HostCursor::Wait, {Wait}},
    };
    for (const auto& [number, cursor] : kCursors) {
        if (number == which) return &cursor;
    }
    return &kCursors[0].second;
}

ViewCursor ViewGetCurrentCursor() { return gCursor ? gCursor : ViewGetCursor(HostCursor::Arrow); }

// Sets the cursor on the page widgets of all open windows, so it does not depend on which one the
// mouse is over. Null brings back the arrow.
void ViewSetCursor(ViewCursor cursor) {
    gCursor = cursor;
    for (const ViewDoc window : OpenWindows()) {
        DocWindow::From(window).viewport().widget().setCursor(ui::ToQt(*ViewGetCurrentCursor()));
    }
}

}  // namespace folivo::host
