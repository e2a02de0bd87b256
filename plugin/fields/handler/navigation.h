// Moving the focus with the keyboard. The tab order of a page is the order of its annotations.
#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// Ends the widget's edit. Tab then gives the focus to the next tab stop, with Shift to the one before: on this page,
/// else on the adjacent page, else around this page.
void FieldNavigateByKey(PageView view, ModelAnnot widget, KeyCode key, Modifiers modifiers);

/// The index of the tab stop after the widget, with Shift of the one before it; -1 without one.
/// With `anyWidget`, widgets that are no tab stops count too.
int32_t PageFindNextWidget(ModelPage page, ModelAnnot widget, Modifiers modifiers, bool anyWidget);
/// The index of the page's first tab stop, or of its last; -1 without one.
int32_t PageFindEdgeWidget(ModelPage page, bool forward);

/// Goes to the widget's page and scrolls to it. False when the actions of a page have taken it out of view again.
bool ViewShowWidget(PageView view, int32_t page, ModelAnnot widget);

/// The page view's key procedure by which Tab enters a form, with speech or without.
bool SpeechOnTabKey(PageView view, KeyCode key, Modifiers modifiers, void* client);

}  // namespace folivo::forms
