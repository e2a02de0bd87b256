// A field or widget in a document's tree. A node that has been freed is not valid, and every reader here answers
// nothing (null, empty, kNoAtom, false) for a node that is not valid.
#pragma once

#include <string>
#include <vector>

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

bool FieldNodeIsValid(FieldNode node);
/// Valid, and every node of its full name has its type or none. Only such nodes are edited.
bool FieldNodeIsConsistent(FieldNode node);
/// Valid, and without descendants of another name.
bool FieldNodeIsTerminal(FieldNode node);
/// Whether its dictionary is itself a Widget annotation.
bool FieldNodeIsWidget(FieldNode node);
/// Whether it is one of two or more widgets under its field.
bool FieldNodeHasSiblingWidgets(FieldNode node);
/// Whether other nodes have its full name.
bool FieldNodeSharesName(FieldNode node);

ObjHandle FieldNodeGetObj(FieldNode node);
/// Not valid unless the node is a widget.
ModelAnnot FieldNodeGetAnnot(FieldNode node);
/// Raises kErrBadFieldTree for a node that is gone.
ObjDoc FieldNodeGetObjDoc(FieldNode node);
ModelDoc FieldNodeGetDoc(FieldNode node);
/// The catalog's form entry, usable or not.
ObjHandle FieldNodeGetFormDict(FieldNode node);
/// The full name as the file has it. The view is followed by two NULs, and valid until the node is freed.
std::string_view FieldNodeGetName(FieldNode node);
/// Btn, Tx, Ch or Sig, its own or inherited.
Atom FieldNodeGetType(FieldNode node);

uint32_t FieldNodeGetFlags(FieldNode node, FlagWord word);
inline AnnotFlags FieldNodeGetAnnotFlags(FieldNode node) {
    return AnnotFlags::FromWord(FieldNodeGetFlags(node, FlagWord::Annot));
}
inline FieldFlags FieldNodeGetFieldFlags(FieldNode node) {
    return FieldFlags::FromWord(FieldNodeGetFlags(node, FlagWord::Field));
}
/// Writes a flag word: F on the widget, Ff on its field. A widget that is no longer hidden gets an appearance.
void FieldSetFlags(FieldNode node, FlagWord word, uint32_t value);
inline void FieldSetAnnotFlags(FieldNode node, AnnotFlags flags) { FieldSetFlags(node, FlagWord::Annot, flags.word()); }
inline void FieldSetFieldFlags(FieldNode node, FieldFlags flags) { FieldSetFlags(node, FlagWord::Field, flags.word()); }
/// Reads both words again, and carries changed field flags down to the kids.
void FieldSetFlagsDeep(FieldNode node);

FieldNode FieldNodeGetParent(FieldNode node);
/// Newest first.
std::vector<FieldNode> FieldNodeGetKids(FieldNode node);
FieldNode FieldNodeGetFirstKid(FieldNode node);
size_t FieldNodeCountKids(FieldNode node);
/// All nodes of its full name, the field first.
std::vector<FieldNode> FieldNodesOfName(FieldNode node);
/// The first of those.
FieldNode FieldIndexFirstOfName(FieldNode node);
/// The field of a node: its topmost ancestor of the same full name, or itself.
FieldNode FieldNodeGetField(FieldNode node);
/// The parent of a node without kids that has its parent's name; else the node itself.
FieldNode FieldNodeAbovePureWidget(FieldNode node);
/// Of a terminal node: itself when it is a widget, else its first kid.
FieldNode FieldNodeFirstWidget(FieldNode node);

/// V and DV come from a node of the same name, or are Off for a check box or radio button. DA, OH, DR and Q come
/// from the nearest ancestor, or else from the form.
ObjHandle FieldGetInheritable(FieldNode node, Attr attr);
inline ObjHandle FieldGetValue(FieldNode node) { return FieldGetInheritable(node, Attr::V); }
/// The entry of the node or of its nearest ancestor that has one; else its first kid's.
ObjHandle FieldGetInherited(FieldNode node, Atom key);
/// Whether the node's own dictionary holds the attribute.
bool FieldNodeHasAttr(FieldNode node, Attr attr);
/// Puts the attribute into the node's own dictionary; null removes it.
void FieldNodeSetAttr(FieldNode node, Attr attr, ObjHandle value);
/// Notes again which attributes the dictionary holds, after someone else has changed it.
void FieldNodeReadAttrBits(FieldNode node);
/// The same for flags, attributes and type.
void FieldNodeRefresh(FieldNode node);

enum class NodeState : uint32_t {
    /// Being made, or waiting to be read again.
    NotValid = 0x001,
    NeedsAppearance = 0x010,
    LoadingKids = 0x020,
    NotTerminal = 0x040,
    /// The widget is off its page for a moment, to go back at another index.
    Moving = 0x080,
    /// A multi-line text field has committed a typed value.
    TextCommitted = 0x400,
    /// A format event is under way.
    Formatting = 0x800,
};
bool FieldNodeHasState(FieldNode node, NodeState state);
void FieldNodeSetState(FieldNode node, NodeState state, bool on);
inline bool FieldNeedsAppearance(FieldNode node) {
    return FieldNodeIsValid(node) && FieldNodeHasState(node, NodeState::NeedsAppearance);
}
/// Marks a widget's node to have its appearance made again; any other node has no appearance and stays as it is.
void FieldMarkNeedsAppearance(FieldNode node);
/// Sets or clears Moving on the widget's node, when that is consistent.
void FieldNodeSetFlag80(ModelAnnot widget, bool on);

}  // namespace folivo::forms
