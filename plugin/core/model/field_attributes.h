// A field's kind and its plain attributes.
#pragma once

#include <optional>
#include <string>

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Text, Button, CheckBox, RadioButton, ComboBox or ListBox, or else the field's type itself (Sig, kNoAtom).
Atom FieldGetKind(ModelAnnot widget);
/// The same from a node, which need not be a widget.
Atom FieldNodeGetKind(FieldNode node);
/// A push button holds no value.
bool FieldNodeIsPushButton(FieldNode node);

/// The kind as scripts and automation know it: "text", "button", "checkbox", "radiobutton", "combobox", "listbox" or
/// "signature"; for any other, the field's type.
std::string_view FieldTypeName(FieldNode node);
/// The kind of one of those names; kNoAtom for any other.
Atom FieldKindFromName(std::string_view name);

/// The entry of the dictionary or of the nearest one up its Parent chain.
ObjHandle ObjDictGetInheritedKey(ObjHandle dict, Atom key);
/// The box that a page dictionary shows: its CropBox, else its MediaBox, inherited; the null object for neither.
ObjHandle PageDictGetShownBox(ObjHandle page);
/// The inherited Rotate of a page dictionary; 0 when there is none or it is no number.
int32_t PageDictGetRotate(ObjHandle page);

/// As PDF text; empty for a widget without a field.
std::string FieldGetFullName(ModelAnnot widget);
/// The nearest TU, as PDF text.
TextStr FieldGetUserName(FieldNode node);
/// The nearest TM, as stored.
TextStr FieldGetMappingName(FieldNode node);
/// Writes TU on the field; the empty text removes it.
void FieldSetUserName(FieldNode node, const TextStr& name);

/// 0 without one.
int32_t FieldGetMaxLen(FieldNode node);
void FieldSetMaxLen(FieldNode node, int32_t length);
int32_t FieldGetTopIndex(FieldNode node);
void FieldSetTopIndex(FieldNode node, int32_t index);

/// A value or default value without a loss: a name as a Japanese host has it, anything else as PDF text.
TextStr FieldValueText(ObjHandle value);
/// The value as FieldValueText has it; nothing when the field has none.
std::optional<std::string> FieldGetValueString(ModelAnnot widget);
/// FieldSetValue of an object of `type` made from text as FieldGetValueString gives it; the empty text is null. A name
/// or string that is an option's value sets that option.
bool FieldSetValueFromText(ModelAnnot widget, ObjType type, std::string_view text);

}  // namespace folivo::forms
