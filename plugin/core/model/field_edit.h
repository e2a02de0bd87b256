// Changing the field tree. Full names are PDF text.
#pragma once

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Puts a dictionary into the tree under a full name, making the fields above it. Under the name of a terminal field
/// it becomes one more widget of that field. Null when it cannot go there; raises kErrBadArgument when the name is
/// that of a field with named kids.
FieldNode FieldTreeCreatePath(ObjHandle dict, std::string_view fullName);
/// The widget's node. One that has none is placed under `fullName` and gets an appearance.
FieldNode FieldNodeForAnnotByName(ModelAnnot widget, std::string_view fullName);

/// Moves a node without kids to another name, with its type, flags, scripts, attributes and place in the calculation
/// order, and resets it. Answers its new node. Raises kErrBadArgument, with nothing changed, when the name cannot be
/// had or is that of a field of another type. `type` is the type it is to have there, when that is not its own.
FieldNode FieldRename(FieldNode node, std::string_view fullName, Atom type = kNoAtom);
/// Writes FT and drops the flags of the old type. The only widget of a field first absorbs that field.
/// False for one widget of several.
bool FieldSetType(FieldNode node, Atom type);

/// Fills the new, indirect dictionary `widget` with a copy of `source`, and places it under `fullName` (when empty,
/// the source's own name). With `freshAppearance` it builds an appearance instead of sharing the source's.
FieldNode FieldCloneWidget(ObjHandle widget, FieldNode source, std::string_view fullName, bool freshAppearance);
/// Places a widget that has no node yet in the existing field of that name as the field is: the field keeps its value,
/// default, flags, entries and scripts, and the widget takes the look of `look` (by default another widget of the
/// field) and shows the current value. Null, with the widget placed all the same, when the field turns out to have
/// no other widget; raises when the widget cannot be placed.
FieldNode FieldJoinByName(ModelAnnot widget, std::string_view fullName, ModelAnnot look = {});
/// Takes a widget out of the tree. It stays on its page.
void FieldRemoveWidget(ModelAnnot widget);

/// Adds a field with one widget. `kindWord` is "text", "button", "checkbox", "radiobutton", "combobox" or "listbox",
/// and the corners are in the page's default view space. Null for another word, and after any error.
FieldNode FieldCreate(ModelDoc doc, const TextStr& fullName, std::string_view kindWord, int32_t page, FixedPoint first,
                      FixedPoint second);
/// Removes every widget of that full name from the pages.
void FieldRemoveWidgets(ModelDoc doc, const TextStr& fullName);

}  // namespace folivo::forms
