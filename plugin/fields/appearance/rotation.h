// A widget's rotation, and the appearance characteristics (/MK) that hold it. Old files keep /MK in the
// dictionary of a normal appearance stream instead of the annotation's.
#pragma once

#include "sdk/document.h"

namespace folivo::forms {

/// The widget's /MK, wherever it is kept; the null object when there is none or the annotation is not valid.
ObjHandle WidgetFindMK(ModelAnnot widget);

/// Removes the /MK that WidgetFindMK looks at.
void WidgetRemoveMK(ModelAnnot widget);

/// In degrees, from 0 to 359. A widget without /MK has the rotation of its normal appearance's matrix, which
/// is then stored in a new /MK.
int32_t WidgetGetRotation(ModelAnnot widget);

/// Stores the rotation, brought into 0 to 359; 0 removes it.
void WidgetSetRotation(ModelAnnot widget, int32_t rotation);

}  // namespace folivo::forms
