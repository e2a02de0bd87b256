// The interactive-form dictionary. Whatever takes one reads nothing from, and writes nothing to, one that is not
// usable.
#pragma once

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// The catalog's form entry when that is a dictionary, else null.
ObjHandle FormDictGet(ModelDoc doc);
/// FormDictGet of the document that owns an indirect object; null for any other object.
ObjHandle FormDictOfObj(ObjHandle object);
/// Whether it is usable: a dictionary with a Fields array, and not refused for its version number.
bool FormDictIsValid(ObjHandle form);
/// Whether it is a dictionary whose own version number is below 0.8. Such a form is left untouched.
bool FormDictIsRefused(ObjHandle form);
inline ObjHandle FormDictOrNull(ObjHandle form) { return FormDictIsValid(form) ? form : ObjHandle{}; }
bool DocHasFormDict(ModelDoc doc);

/// Makes what is missing of a form, gives it the default text state and fires FormCreated. A form that is refused for
/// its version number stays as it is. Null after an error.
ObjHandle FormDictEnsure(ModelDoc doc);
/// The document's usable form, through FormDictEnsure when it has none; null when there can be none.
ObjHandle FormDictGetOrEnsure(ModelDoc doc);

/// The attribute's key; kNoAtom for anything but one attribute.
Atom InheritBitToKey(Attr attr);
/// From the highest bit down.
inline constexpr Attr kAllAttrs[] = {Attr::VT, Attr::Q, Attr::DR, Attr::OH, Attr::DA, Attr::V, Attr::DV};
/// The form's own entry.
ObjHandle FormDictGetAttr(ObjHandle form, Attr attr);

/// Black Helvetica of automatic size.
TextState TextStateDefault();
/// The field's text state, or the default one when its DA cannot be read: a broken DA must hide neither the value
/// nor the editor.
TextState TextStateReadForField(FieldNode node);
/// The alignment that a Q entry asks for. Anything but 1 and 2 lays text out from the left, as 0 does.
Quadding QuaddingFromObj(ObjHandle quadding);
/// Reads DA, DR and Q into `state`; without a DA it has no font. Raises kErrBadFormEntry when DR has no fonts.
void FormDictGetTextState(ObjHandle form, TextState& state);
/// Makes DA, DR and Q say `state`, which gets the font's resource name and normalised colours. Fires AttrsChanged
/// when anything changed. Raises kErrBadArgument when the font cannot be had.
void FormDictWriteDA(ObjHandle form, TextState& state);

/// Notes that a widget was hidden for want of a field, so that the next save examines the widgets.
void FormDictMarkWidgetCheck(ObjHandle form);
/// Lists a password field, whose value the next save then clears.
void FormDictTouchVo(FieldNode node);
/// Drops unclaimed widgets and changed passwords, and the private keys that record them.
void FormDictPrepareSave(ObjHandle form);

}  // namespace folivo::forms
