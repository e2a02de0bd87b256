// Windows, page views and the annotations in them.
#pragma once

#include <array>
#include <span>

#include "sdk/document.h"

namespace folivo::forms {

/// Whether there is an active window, outside a browser, whose form may be edited.
bool MenuTemplateEnabled(void* client = nullptr);
/// The first window that shows the document; null without one.
ViewDoc ViewFindForDoc(ObjDoc doc);
/// The window's selected annotation; not valid when the selection is of another type.
ModelAnnot ViewDocSelectedAnnot(ViewDoc window);
/// Whether the selection is of fields, of a widget, or of text in a field.
bool SelectionIsForm(ViewDoc window);
/// Clears such a selection, which commits a field that is being typed into. Does nothing without an open window.
void DocEndEdit(ViewDoc window);

/// The visible page that holds the annotation, else the last visible one. Repairs P without modifying the document.
ModelPage AnnotGetPageRepair(PageView view, ModelAnnot annot);
/// The index of the annotation's page, repairing P likewise; -1 without one. Never raises.
int32_t AnnotGetPage(ModelAnnot annot);

/// Edges included.
bool ShortRectContainsPoint(const DevRect& rect, DevPoint point);

enum class ResizeHandle { None, TopLeft, TopRight, BottomRight, BottomLeft };
/// The four squares inside the corners, in the order of ResizeHandle.
std::array<DevRect, 4> RectHandleRects(const DevRect& rect);
ResizeHandle HandleHitTest(const DevRect& rect, DevPoint point);
/// In the view's current colour.
void ViewDrawResizeHandles(PageView view, const DevRect& rect);
void ViewInvalidateResizeHandles(PageView view, const DevRect& rect);
/// Invalidates four strips along the inside of the edges.
void ViewInvalidateRectFrame(PageView view, const DevRect& rect, int32_t width);
/// Scrolls, unless the annotation is wholly visible.
void ViewScrollRectIntoView(PageView view, ModelAnnot annot);

enum class Invalidate : uint32_t { Frame = 0x1, Handles = 0x10, Whole = 0x100 };
/// `frameWidth` is in points.
void AnnotInvalidateRect(PageView view, ModelAnnot annot, Fixed frameWidth, Flags<Invalidate> what);
/// Solid without dashes. The view keeps its colour.
void AnnotDrawFrame(PageView view, ModelAnnot annot, const ColorValue& color, Fixed width,
                    std::span<const Fixed> dashes, bool withHandles);

bool FieldTypeDispatchIsEditing(ViewDoc window, ModelAnnot widget);
/// A push button does not take the selection from a movie.
void FieldTypeDispatchBeginEdit(ViewDoc window, ModelAnnot widget);
/// At the next idle time, shows the widget and begins to edit it, unless it or the window is gone by then.
void AnnotDeferSelect(ViewDoc window, ModelAnnot widget);

/// The last key that an in-place editor handled; 0 once a commit has used it.
void CommitKeySet(uint16_t key);
uint16_t CommitKeyGet();

}  // namespace folivo::forms
