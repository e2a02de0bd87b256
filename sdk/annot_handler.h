#pragma once

#include "sdk/document.h"
#include "sdk/input.h"

namespace folivo {

/// Draws the annotations of one subtype and takes their input. Any procedure but GetType may be null. Those that
/// answer a bool say whether they handled the event.
struct AnnotHandlerProcs {
    uint32_t size = sizeof(AnnotHandlerProcs);
    /// Reserved.
    uint32_t flags = 0;
    /// The left button went down. The procedure may follow the mouse until it comes up.
    bool (*DoClick)(ModelAnnot annot, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) = nullptr;
    bool (*AdjustCursor)(ModelAnnot annot, PageView view, DevPoint at) = nullptr;
    /// The annotation is no longer the "Annotation" selection, or has become it.
    void (*HideFocus)(ModelAnnot annot, PageView view) = nullptr;
    void (*ShowFocus)(ModelAnnot annot, PageView view) = nullptr;
    /// Not called for a NoView annotation, except while Pref::ShowAllAnnots is on.
    void (*Draw)(ModelAnnot annot, PageView view) = nullptr;
    /// The subtype.
    Atom (*GetType)() = nullptr;
    void (*DoProperties)(ModelAnnot annot, ViewDoc window) = nullptr;
    /// A key, while the annotation is the selection.
    bool (*DoKeyDown)(ModelAnnot annot, KeyCode key, Modifiers modifiers) = nullptr;
    /// A higher layer is drawn later and hit first.
    Fixed (*GetLayer)() = nullptr;
    /// Not called for a hidden annotation.
    void (*MouseEnter)(ModelAnnot annot, PageView view) = nullptr;
    void (*MouseExit)(ModelAnnot annot, PageView view) = nullptr;
    /// A copy in the target's document, on no page yet; not valid when there can be none.
    ModelAnnot (*CopyToView)(ViewDoc source, ModelAnnot annot, ViewDoc target) = nullptr;
    bool (*DoRightClick)(ModelAnnot annot, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks) = nullptr;
};

}  // namespace folivo
