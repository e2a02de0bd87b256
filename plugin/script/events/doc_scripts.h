// Document-level scripts: the entries of the name tree "JavaScript". Names are host-encoded.
// DocScriptsCopy is declared in the model's upcalls.h.
#pragma once

#include <string>
#include <vector>

#include "plugin/core/model/upcalls.h"

namespace folivo::forms {

/// Runs them all, in the tree's order. One that fails does not keep the others from running.
void DocScriptsRun(ModelDoc doc);
/// Starts the window's document afresh: a new Doc object, on which the scripts run again.
void DocScriptsReload(ViewDoc window);

std::vector<std::string> DocScriptNames(ModelDoc doc);
/// Opens the editor on an empty function of that name, and answers whether a script was added.
bool DocScriptNew(ModelDoc doc, std::string_view name);
/// Opens the editor on a script. False when a change could not be stored.
bool DocScriptEdit(ModelDoc doc, std::string_view name);
void DocScriptDelete(ModelDoc doc, std::string_view name);

}  // namespace folivo::forms
