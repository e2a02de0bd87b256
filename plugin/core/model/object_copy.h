// Deep copies, in which what was shared or cyclic stays so.
#pragma once

#include <functional>

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Whether an indirect object that the target document owns already is used itself or copied.
enum class Sharing { Copy, Share };

/// Null after a failure. Never raises.
ObjHandle ObjCopyToDoc(ObjDoc target, ObjHandle object, Sharing sharing);
/// The same, sharing those indirect objects of the target for which `keep` holds.
ObjHandle ObjCopyWithFilter(ObjDoc target, ObjHandle object, const std::function<bool(ObjHandle)>& keep);
/// A filter that keeps fields, widgets and pages: dictionaries with Parent or Kids, and Widget annotations.
bool ObjIsTreeMember(ObjHandle object);

/// Copies an entry, when the source has it.
void ObjCopyDictEntry(ObjHandle source, Atom key, ObjHandle target, Sharing sharing);
/// Copies the entries that the indirect dictionary `target` lacks. Tree members are shared either way.
void ObjDictMergeMissing(ObjHandle source, ObjHandle target, Sharing sharing);

/// A page as a Form XObject, centred on the origin and turned as the page is; null after a failure. Never raises.
ObjHandle FormXObjectFromPageObj(ObjDoc target, ObjHandle pageDict);
ObjHandle FormXObjectFromModelPage(ObjDoc target, ModelPage page);
/// The BBox of a form's dictionary under its Matrix; zeros after a failure. Never raises.
FixedRect FormGetBBox(ObjHandle formDict);

}  // namespace folivo::forms
