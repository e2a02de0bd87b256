// The annotations of the shown page, as their handlers and the user meet them.
#pragma once

#include <vector>

#include "sdk/viewer.h"

namespace folivo::host {

/// One with every procedure null for a subtype that has none.
const AnnotHandlerProcs& HandlerOf(ModelAnnot annot);

/// Those that are not NoView and that touch `area`, the bottom one first.
std::vector<ModelAnnot> AnnotsIn(PageView view, const DevRect& area);

/// The handler draws it. A widget without one shows its normal appearance, and the rest are part of the page.
void DrawAnnot(PageView view, ModelAnnot annot);

/// A deep copy in another document, or the same, in which pages and fields read as null.
ObjHandle CopyWithoutPages(ObjHandle object, ViewDoc target);

}  // namespace folivo::host
