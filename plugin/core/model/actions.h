// The actions of fields, widgets and pages.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Whether the trigger U means the dictionary's own Dest or A, as it does on an annotation, or the U of its AA.
enum class AllowA : bool { No, Yes };

/// K, F, V and C: the triggers of a field's value events, which belong to the field and not to its widgets.
std::array<Atom, 4> FieldTriggers();

/// kNoAtom is any trigger. Never raises.
bool ObjHasActionFor(ObjHandle dict, Atom trigger, AllowA allowA);
/// None in a dictionary that has no place for it. A failing host raises: a script that could not be read must not
/// pass for one that is not there, or a copy would lose it.
Action ObjGetActionFor(ObjHandle dict, Atom trigger, AllowA allowA);
/// A null action removes the trigger's.
void ObjSetActionFor(ObjHandle dict, Atom trigger, Action action, AllowA allowA);
bool AnnotHasActionFor(ModelAnnot annot, Atom trigger);
Action AnnotGetActionFor(ModelAnnot annot, Atom trigger);
/// F, K, V and C come from the nearest ancestor that has one; other triggers from the node's own AA.
Action FieldGetActionInherited(FieldNode node, Atom trigger);
/// F, K, V and C of a pure widget go to its field.
void FieldSetActionFor(FieldNode node, Atom trigger, Action action);

/// Visits an action and all that follow it, depth first and each once. False when `visit` stopped it.
bool ActionWalkChain(Action action, const std::function<bool(Action)>& visit);

/// The actions of one trigger as an editable list.
struct ActionList {
    Atom trigger;
    /// The trigger's name in the dialogs.
    std::string name;
    std::vector<Action> items;
    bool changed = false;
};

/// Empty and unchanged after an error.
ActionList ActionListFromTrigger(ObjHandle dict, Atom trigger, std::string_view name, AllowA allowA);
/// An index past the end appends. False for an action that is listed already.
bool ActionListInsert(ActionList& list, size_t index, Action action);
void ActionListDelete(ActionList& list, size_t index);
/// Past the end it inserts.
void ActionListSetAt(ActionList& list, size_t index, Action action);
/// A null action past the end.
Action ActionListGet(const ActionList& list, size_t index);
/// Writes a changed list back as a chain of single Next links. Never raises.
void ActionListStore(ObjHandle dict, const ActionList& list, AllowA allowA);

/// A copy in the target's document, by the action's handler when it has one.
Action ActionCopyToDoc(ViewDoc source, Action action, ViewDoc target);
ActionList ActionListCopyToDoc(const ActionList& list, ViewDoc source, ViewDoc target);
/// Copies AA, when at least one of its actions can be copied. Never raises.
void ActionCopyAA(ViewDoc source, ObjHandle sourceDict, ViewDoc target, ObjHandle targetDict);
/// Copies one entry, when the source has it.
void ActionCopyKey(ObjHandle targetDict, ObjHandle sourceDict, Atom key);
/// Copies Fields, with full names in place of field dictionaries.
void ActionCopyFields(ObjHandle targetDict, ObjHandle sourceDict);

}  // namespace folivo::forms
