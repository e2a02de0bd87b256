// Page templates: pages with a name. A visible one is a page of the document, named in the name tree "Pages"; a hidden
// one is a dictionary like a page's outside the page tree, named in "Templates". Names are host-encoded, or UTF-16
// after kUtf16Mark where the host encoding lacks one of their characters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/document.h"

namespace folivo::forms {

struct Template {
    ObjHandle dict;
    bool visible = false;
};

/// The visible template of that name, else the hidden one. An entry of the wrong /Type is no template.
std::optional<Template> TemplateLookup(ModelDoc doc, std::string_view name);

/// The name of every entry of "Templates", then of "Pages".
std::vector<std::string> TemplateNames(ModelDoc doc);
/// The name as the name trees hold it.
std::string TemplateNameToPdf(std::string_view name);
/// The first name that the page has.
std::optional<std::string> TemplatePageName(ModelPage page);

// `tree` is Pages or Templates.

/// The null object when there is no such entry.
ObjHandle TemplateTreeGet(ModelDoc doc, Atom tree, std::string_view name);
/// Makes the tree when it is missing.
void TemplateTreePut(ModelDoc doc, Atom tree, std::string_view name, ObjHandle value);
void TemplateTreeRemove(ModelDoc doc, Atom tree, std::string_view name);

/// From now on, deleting a page takes its names away.
void PagesTreeCleanupRegister();

}  // namespace folivo::forms
