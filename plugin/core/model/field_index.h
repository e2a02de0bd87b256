// Finding a document's fields. The index is built at first use, and is empty while the document is being saved.
#pragma once

#include <functional>

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// False while the document is being saved or closed.
bool FieldIndexIsUsable(ModelDoc doc);

/// The first node of that full name: the field's, when it has one. A name is found by its characters, in whichever
/// encoding the file holds them; a node whose name has the very bytes asked for comes first.
FieldNode FieldFindByName(ModelDoc doc, std::string_view fullName);

struct FieldEnumFilter {
    /// Only nodes without kids.
    bool leavesOnly = false;
    /// Only the first node offered of each name.
    bool firstOfNameOnly = false;
};
/// Visits the nodes that exist at the call, in the order that scripts and servers see, until `visit` answers false.
/// One that is freed meanwhile is passed over.
void FieldEnum(ModelDoc doc, FieldEnumFilter filter, const std::function<bool(FieldNode)>& visit);
/// The nodes that FieldEnum would visit.
std::vector<FieldNode> FieldList(ModelDoc doc, FieldEnumFilter filter);
/// A number that changes whenever a node is added, moved or freed: for caches of FieldList.
uint64_t FieldIndexStamp(ModelDoc doc);

/// The node of an indirect field or widget dictionary, made (with its ancestors', and with any repair of the tree that
/// this needs) when it has none. Null when it can have none. Raises kErrBadFormEntry for a full stop in a kid's name.
FieldNode FieldNodeFromDict(ObjHandle dict);
/// The same for a live Widget annotation; null for any other.
FieldNode FieldNodeFromAnnot(ModelAnnot annot);
/// The node that the dictionary has, without making one.
FieldNode FieldNodeFindByDict(ObjHandle dict);
/// The node when it is wanted, else the wanted nodes below it, depth first in the order of Kids. A dictionary that
/// the tree holds twice is gone through once.
std::vector<FieldNode> FieldNodesAtOrBelow(FieldNode node, bool (*isWanted)(FieldNode));

/// The topmost dictionary at or above `dict` in the field tree that neither Fields nor its parent's Kids lists, such as
/// a widget of a hidden template; null when Fields leads down to `dict`.
ObjHandle FieldDictUnlistedRoot(ObjHandle dict);
/// Runs `read`, telling it whether the widget lies outside what Fields leads to. Reading a widget makes nodes for it
/// and for the fields around it; for a widget that Fields does not lead to, such as one of a hidden template, the nodes
/// made meanwhile are freed afterwards, so that none of them passes for a field of the form. The file is not touched.
void FieldReadWidget(ObjHandle widget, const std::function<void(bool unlisted)>& read);

/// Makes the nodes of all that Fields lists, once.
void FieldIndexBuild(ModelDoc doc);
/// Frees the node and takes its dictionary out of the tree, together with ancestors that are left without kids.
void FieldIndexRemoveNode(FieldNode node);

/// Gives a document without a window its index.
void FieldIndexAddDoc(ModelDoc doc);
/// Frees the document's index and all its nodes. The file is not touched.
void FieldIndexDropDoc(ModelDoc doc);

}  // namespace folivo::forms
