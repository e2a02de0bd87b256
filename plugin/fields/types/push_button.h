// The push button's properties and appearances.
#pragma once

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// A record with ButtonProps.
WidgetRecord ButtonGetProps(ModelAnnot widget);
void ButtonCompareProps(WidgetRecord& record, const WidgetRecord& other);
/// Writes the record and the appearances. A caption that is as ButtonGetProps reads it stays as the file has it.
void ButtonSetProps(ModelAnnot widget, WidgetRecord& record);

/// With `rebuild`, replaces the appearances of a widget that is described by its /MK. Only the highlight mode P has
/// a down and a rollover appearance.
void ButtonBuildAppearance(ModelAnnot widget, Atom state, const TextStr& text, bool rebuild);

/// The matrix that shows an icon in a device rectangle: centred, and as large as its proportions allow.
Matrix ButtonIconPreviewMatrix(ObjHandle icon, const DevRect& target);
/// Where that draws the icon's box.
DevRect ButtonIconPreviewArea(ObjHandle icon, const DevRect& target);

}  // namespace folivo::forms
