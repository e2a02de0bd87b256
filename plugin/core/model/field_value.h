// Values: the commit chain, defaults and choices. Setting a value runs listeners, which may do anything.
#pragma once

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Offers the value to the Commit listeners, stores it, fires Recalculate and rebuilds every widget of the field.
/// True when the value stands or nothing had to be done.
bool FieldSetValue(FieldNode node, ObjHandle value);
/// Sets the default value; without one, the first option or nothing.
void FieldResetToDefault(FieldNode node);

/// Rebuilds one widget for `value`, after a Format event. A button that has the state already only switches to it.
void FieldBuildValueAppearance(FieldNode node, ObjHandle value);
/// Marks the widget and rebuilds it from the field's value.
void FieldRefreshAppearance(FieldNode node);
/// Marks the widget and rebuilds it from the field's value; a field without one is reset to its default.
void FieldRebuildOrReset(FieldNode node);

/// The index of the last option whose value is the field's; -1 without one.
int32_t ChoiceFindValueIndex(FieldNode node);
/// Sets the value of option `index`, or of the first when that is past the end. A negative index does nothing.
bool ChoiceSetIndex(FieldNode node, int32_t index);

/// Writes DV on the field; null removes it. False for a push button, and for a choice that is not among the options.
bool FieldSetDefaultValue(FieldNode node, ObjHandle value);
/// Puts the array itself as the field's Opt; anything but an array with elements removes Opt.
/// Answers 0 when done, and 1 for a node that is not consistent.
int32_t FieldSetOptArray(FieldNode node, ObjHandle options);
/// An option's value: of a pair its export value, or without one its shown text.
ObjHandle OptEntryValue(ObjHandle entry);
/// The index of the last entry whose value equals `value`; -1 without one.
int32_t OptFindIndex(ObjHandle value, ObjHandle options);
/// That entry's value; null without one.
ObjHandle OptFindValue(ObjHandle value, ObjHandle options);

}  // namespace folivo::forms
