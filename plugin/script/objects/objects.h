// The objects that scripts see. Each definer makes its object a property of the root object.
#pragma once

#include "plugin/script/context/doc_context.h"
#include "plugin/script/engine/native.h"

namespace folivo::forms {

void AppDefine();
void GlobalDefine();
void ConsoleDefine();
void EventDefine();
void UtilDefine();
void SearchDefine();
void TTSDefine();

/// A Doc object, whose datum is a DocRef.
js::Value DocNewObject(const DocJSContext& record);
/// The document's Doc object where its scripts share the realm in which code now works; else null.
js::Value DocObjectInRealm(ModelDoc doc);
/// A Field object, whose datum is the FieldNode. Fails for a field of a document of another realm.
js::Value FieldNewObject(FieldNode node);

/// Takes `hideMenuItem` and `hideToolbarButton` away from `app`.
void AppRemoveConfigMethods();
/// Gives them back to the local `app`, as it had them before "config.js" ran, for a run of it after the start.
void AppRestoreConfigMethods();
/// Ends the subscriptions that were made for that Doc object.
void GlobalDropDocSubscriptions(const js::Value& docObject);
/// Writes the persistent variables to "glob.js".
void GlobalWritePersistent();

/// The current event's window. Fails without one.
ViewDoc RequireEventView();
/// At the next idle time, gives the first widget of the field the focus; nothing while the form tool is active.
void FieldFocusLater(ViewDoc window, FieldNode field);

}  // namespace folivo::forms
