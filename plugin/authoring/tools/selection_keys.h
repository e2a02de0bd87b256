// What keys do to the selected widgets.
#pragma once

#include "plugin/authoring/tools/field_selection.h"

namespace folivo::forms {

/// An arrow key moves each widget by a point, or by a step of the grid while snapping is on; with Shift it moves
/// only the right or bottom edge. A widget that would leave the page or vanish stays as it is.
void FieldSelNudge(ViewDoc window, const FieldSelection& selection, KeyCode arrow, Modifiers modifiers);

/// Adds `step` to the number after the last full stop of each field's name, but not below 0. Beeps for a name without
/// a full stop, and for a new name that cannot be had.
void FieldSelRenameStep(ViewDoc window, const FieldSelection& selection, int32_t step);

}  // namespace folivo::forms
