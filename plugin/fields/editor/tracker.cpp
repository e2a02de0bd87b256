/*
 * Keeps a text editor on top of its widget by working out the rectangle anew when the annotation
 * or the view changes. It also watches whether the widget's page is in view and tells the client
 * when that turns. The listeners hold the tracker's address, so they must be gone before it is.
 */
#include "plugin/fields/editor/tracker.h"

#include "plugin/core/base/atoms.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {

TextEditTracker::TextEditTracker(TextEdit& editor, ModelAnnot widget, PageView view, TextEditTrackerHooks hooks)
    : editor_(editor), widget_(widget), view_(view), page_(ViewPageViewGetPageNum(view)), hooks_(std::move(hooks)) {
    // A constructor that raises runs no destructor, which would leave listeners with a dead
    // pointer.
    const OnFailure stop{[this] { StopListening(); }};
    Listen(notification::AnnotDidChange, AnnotChanged, this);
    Listen(notification::PageViewDidChange, ViewChanged, this);
    Place();
    CheckPage();
}

void TextEditTracker::StopListening() {
    Unlisten(notification::AnnotDidChange, AnnotChanged, this);
    Unlisten(notification::PageViewDidChange, ViewChanged, this);
}

void TextEditTracker::AnnotChanged(ModelAnnot, Atom key, ErrorCode error, void* self) {
    if ((error == 0 && !key) || key == key::Rect) static_cast<TextEditTracker*>(self)->Place();
}

void TextEditTracker::ViewChanged(PageView, ViewChanges changes, void* self) {
    auto& tracker = *static_cast<TextEditTracker*>(self);
    // A failed placement must not hold up the page check, which comes last because its hook may
    // destroy the tracker.
    if (changes.hasAny({ViewChange::Scroll, ViewChange::Size, ViewChange::Zoom})) BestEffort([&] { tracker.Place(); });
    if (changes.has(ViewChange::Page)) tracker.CheckPage();
}

void TextEditTracker::Place() {
    const FocusPageScope focus{view_, page_};
    const DevRect widget = ViewPageViewGetAnnotRect(view_, widget_);
    TextEditSetRect(editor_, RectToWindow(view_, hooks_.place ? hooks_.place(editor_, widget) : widget));
}

void TextEditTracker::CheckPage() {
    const bool visible = ViewPageViewIsPageVisible(view_, page_);
    // pageVisible_ starts as true, so the first check calls the hook only if the page is out of
    // view.
    if (std::exchange(pageVisible_, visible) == visible) return;
    // A copy, which outlives the tracker.
    if (const auto hook = hooks_.pageVisible) hook(visible);
}

}  // namespace folivo::forms
