// The methods of the Doc object, by the file that holds them. The table in doc.cpp gives them their script names.
#pragma once

#include "plugin/core/model/view_helpers.h"
#include "plugin/script/objects/objects.h"

namespace folivo::forms {

// doc.cpp

/// Whether it is the Doc object of a document that is still open.
bool DocIsOpen(const js::Value& object);
/// Fails for a document that is not shown.
ViewDoc DocRequireWindow(DocRef record);

// doc_fields.cpp

/// One node for each terminal field, in the order of FieldEnum. Valid until the next call.
const std::vector<FieldNode>& DocTerminalFields(ModelDoc doc);

js::Value DocGetField(const js::Call& call);
js::Value DocGetNthFieldName(DocRef record, const js::Call& call);
js::Value DocAddNewField(DocRef record, const js::Call& call);
void DocRemoveField(DocRef record, const js::Call& call);
void DocResetForm(DocRef record, const js::Call& call);

// doc_pages.cpp

js::Value DocGetNthTemplate(DocRef record, const js::Call& call);
void DocSpawnPageFromTemplate(DocRef record, const js::Call& call);
void DocGotoNamedDest(DocRef record, const js::Call& call);
void DocScroll(const js::Call& call);
void DocPrint(DocRef record, const js::Call& call);

// doc_data.cpp

void DocSubmitForm(DocRef record, const js::Call& call);
void DocExportAsFDF(DocRef record, const js::Call& call);
void DocImportAnFDF(DocRef record, const js::Call& call);
void DocMailDoc(DocRef record, const js::Call& call);
void DocMailForm(DocRef record, const js::Call& call);
void DocGetURL(DocRef record, const js::Call& call);

// doc_icons.cpp

js::Value DocCreateIcon(DocRef record, const js::Call& call);
js::Value DocGetIcon(DocRef record, const js::Call& call);
js::Value DocAddIcon(DocRef record, const js::Call& call);
bool DocRemoveIcon(DocRef record, const js::Call& call);
js::Value DocGetNthIconName(DocRef record, const js::Call& call);

}  // namespace folivo::forms
