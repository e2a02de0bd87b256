// A field's four data-entry scripts.
#pragma once

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// An empty text is no script.
struct ScriptsRecord {
    /// General, Custom, or the category that the format script names.
    Atom formatCategory;
    ModelDoc doc;
    TextStr format, keystroke, validate, calculate;
};

ScriptsRecord FieldGetScripts(ModelDoc doc, ModelAnnot widget);
/// Writes each script on its own, and answers false when one failed. Never raises.
bool FieldSetScripts(ModelAnnot widget, const ScriptsRecord& scripts);
/// Writes the script of K, F, V or C when it has changed, keeping the calculation order in step.
void FieldSetScript(ModelAnnot widget, Atom trigger, const TextStr& text);
Atom ScriptFormatCategory(const TextStr& format, const TextStr& keystroke);

}  // namespace folivo::forms
