// Buttons of the three kinds, and signature fields, in a page view. Whatever sets a value or performs an action here
// may find the widget or the window gone afterwards, and then stops.
#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// The normal appearance; while the widget is redrawn for the mouse, the down or rollover one where it has that.
bool ButtonDraw(ModelAnnot widget, PageView view, bool focused);
/// A dotted frame inside the border. Hiding it gives the keyboard back to the document's window.
void ButtonDrawFocus(ModelAnnot widget, PageView view, bool show);
/// Space and Return toggle the widget and perform its Mouse Up action.
void ButtonDoKey(ModelAnnot widget, KeyCode key, Modifiers modifiers);
/// Toggles the widget.
void ButtonDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
/// Draws an icon into a dialog: centred, and as large as its proportions allow. Never raises.
void ButtonDrawIconPreview(ObjHandle icon, ui::Canvas& canvas, const DevRect& target);

/// Of radio buttons too.
bool CheckBoxDraw(ModelAnnot widget, PageView view, bool focused);
/// A dotted frame around the widget. Of radio buttons and signature fields too.
void CheckBoxDrawFocus(ModelAnnot widget, PageView view, bool show);
/// Toggles the widget, and takes the pressed look off one that was on.
void RadioDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);

/// The signature plug-in draws over the appearance.
bool SigFieldDraw(ModelAnnot widget, PageView view, bool focused);
/// These three hand the event to the signature plug-in, or tell the user that it is missing. Only Space and Return
/// count as keys, and they first perform the Mouse Up action.
void SigFieldDoKey(ModelAnnot widget, KeyCode key, Modifiers modifiers);
void SigFieldDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
void SigFieldDoRightClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);

}  // namespace folivo::forms
