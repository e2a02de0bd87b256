#pragma once

#include "plugin/fields/editor/text_edit.h"

namespace folivo::forms {

/// Each is optional.
struct TextEditTrackerHooks {
    /// The editor's rectangle for that of the widget, both in device space.
    std::function<DevRect(TextEdit&, const DevRect& widget)> place;
    /// The widget's page has come into view or left it. This hook may destroy the tracker.
    std::function<void(bool visible)> pageVisible;
};

/// Keeps an editor over its widget while the view scrolls and zooms and the widget moves. The editor must outlive it.
class TextEditTracker {
public:
    /// Places the editor at once.
    TextEditTracker(TextEdit& editor, ModelAnnot widget, PageView view, TextEditTrackerHooks hooks);
    TextEditTracker(const TextEditTracker&) = delete;
    TextEditTracker& operator=(const TextEditTracker&) = delete;
    ~TextEditTracker() { StopListening(); }

    /// Places the editor again, as the widget's look may have changed with its text.
    void Place();

private:
    static void AnnotChanged(ModelAnnot annot, Atom key, ErrorCode error, void* self);
    static void ViewChanged(PageView view, ViewChanges changes, void* self);
    void StopListening();
    void CheckPage();

    TextEdit& editor_;
    ModelAnnot widget_;
    PageView view_;
    int32_t page_;
    TextEditTrackerHooks hooks_;
    bool pageVisible_ = true;
};

}  // namespace folivo::forms
