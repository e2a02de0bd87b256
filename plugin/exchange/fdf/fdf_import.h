// An FDF's data into a form. FDFOpenAndImport and FormResetFields are declared in the script layer's upcalls.h.
#pragma once

#include "plugin/script/upcalls.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

struct ImportVerdict {
    bool goOn;
    /// False when a listener wants the import to answer false.
    bool result;
};
/// Asks the listeners of FdfArrived, without a document, or of FdfWillImport.
ImportVerdict BroadcastAskImport(Broadcast list, ModelDoc doc, ObjDoc fdf);

/// Merges the FDF's Fields, recalculates, shows its Status and posts back what it asks for. Answers whether it gave
/// the fields nothing but values and flags. `window` may be null.
///
/// `replyCopy` is for a reply that may be imported again. When the FDF holds what should happen only once, it gets the
/// path of a temporary copy without that, which the caller removes; else it is emptied.
bool FDFImport(ViewDoc window, ModelDoc doc, ObjDoc fdf, std::string* replyCopy = nullptr);
bool FDFImportEntry(ModelDoc doc, ObjDoc fdf);

}  // namespace folivo::forms
