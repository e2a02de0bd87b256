// Making pages from templates. TemplateSpawn and TemplateRenameFields, which scripts use too, are declared with their
// flags in the script layer's upcalls.
#pragma once

#include "plugin/script/upcalls.h"

namespace folivo::forms {

/// Makes a hidden template the document's last page, with its own annotations. False for any other name.
bool TemplateShow(ModelDoc doc, std::string_view name);

/// Copies a visible template's page into a hidden template, and deletes the page. False for any other name, and for
/// the only page.
bool TemplateHide(ModelDoc doc, std::string_view name);

}  // namespace folivo::forms
