// The icons that an FDF gives a push button.
#pragma once

#include "plugin/exchange/fdf/field_merge.h"

namespace folivo::forms {

/// Which of the three keys decides about the icons: AP, else APRef, else IF alone.
Atom FDFLeadingIconKey(ObjHandle fdfField);
/// Applies the AP, or else the APRef, and the IF of an FDF's field dictionary to a widget that is a push button.
void FDFImportButtonIcons(const ImportContext& context, ModelAnnot widget, ObjHandle fdfField);

}  // namespace folivo::forms
