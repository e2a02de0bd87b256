// The signature field's properties and appearance. Signing and verifying are a sibling plug-in's work.
#pragma once

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// A record with the signature, and no type part.
WidgetRecord SigFieldGetProps(ModelAnnot widget);
/// Writes the record to every widget of the field, and resets the field.
void SigFieldSetProps(ModelAnnot widget, WidgetRecord& record);
/// Shows the signer's name, if there is one.
void SigFieldBuildAppearance(ModelAnnot widget, Atom state, const TextStr& text, bool rebuild);

/// After a resize, keeps a signed appearance that only paints one form from being distorted. Answers whether the
/// appearance stands: false for a field that is not signed, and after an error.
bool SigFieldRefitSigned(ModelAnnot widget);

}  // namespace folivo::forms
