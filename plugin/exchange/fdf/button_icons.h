// The icons that an FDF gives a push button.
#pragma once

#include "plugin/exchange/fdf/field_merge.h"

namespace folivo::forms {

/// Applies the AP, or else the APRef, and the IF of an FDF's field dictionary to a widget that is a push button.
void FDFImportButtonIcons(const ImportContext& context, ModelAnnot widget, ObjHandle fdfField);

}  // namespace folivo::forms
