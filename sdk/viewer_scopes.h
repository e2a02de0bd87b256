// The viewer's operations that come in pairs, each pair as a scope.
#pragma once

#include "sdk/viewer.h"

namespace folivo {

/// Base of a scope: it is neither copied nor moved.
class Scope {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

class [[nodiscard]] ModalScope : Scope {
public:
    ModalScope() { ViewBeginModal(); }
    ~ModalScope() { ViewEndModal(); }
};

/// Shows a cursor, and afterwards the one that was there.
class [[nodiscard]] CursorScope : Scope {
public:
    explicit CursorScope(ViewCursor cursor) { ViewSetCursor(cursor); }
    ~CursorScope() { ViewSetCursor(previous_); }

private:
    ViewCursor previous_ = ViewGetCurrentCursor();
};

class [[nodiscard]] DrawSuspension : Scope {
public:
    explicit DrawSuspension(PageView view) : view_(view) { ViewPageViewSuspendDraw(view); }
    ~DrawSuspension() { ViewPageViewResumeDraw(view_); }

private:
    PageView view_;
};

class [[nodiscard]] FocusPageScope : Scope {
public:
    FocusPageScope(PageView view, int32_t page) : view_(view), previous_(ViewPageViewSetFocusPage(view, page)) {}
    ~FocusPageScope() { ViewPageViewSetFocusPage(view_, previous_); }

private:
    PageView view_;
    int32_t previous_;
};

class [[nodiscard]] DrawColorScope : Scope {
public:
    DrawColorScope(PageView view, const ColorValue& color) : view_(view), previous_(ViewPageViewGetColor(view)) {
        ViewPageViewSetColor(view, color);
    }
    ~DrawColorScope() { ViewPageViewSetColor(view_, previous_); }

private:
    PageView view_;
    ColorValue previous_;
};

/// Stands for a document in ViewCopyAnnot and ViewCopyAction.
class WindowlessView : Scope {
public:
    explicit WindowlessView(ModelDoc doc) : view_(ViewDocNewWindowless(doc)) {}
    ~WindowlessView() { ViewDocFreeWindowless(view_); }

    operator ViewDoc() const { return view_; }

private:
    ViewDoc view_;
};

/// A long piece of work of `duration` steps, shown by the viewer's progress monitor.
class Progress : Scope {
public:
    explicit Progress(int32_t duration) {
        monitor_.Begin();
        monitor_.SetDuration(duration);
    }
    ~Progress() { monitor_.End(); }

    void SetValue(int32_t value) const { monitor_.SetValue(value); }
    bool IsCancelled() const { return isCancelled_(); }

private:
    const ProgressMonitor& monitor_ = *ViewGetProgressMonitor();
    CancelProc isCancelled_ = ViewGetCancelProc();
};

}  // namespace folivo
