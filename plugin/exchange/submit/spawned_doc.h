// Showing a document that an FDF has had made from templates. It was filled with scripts off, so its values are taken
// out, and put back once its scripts are there to check, format and calculate them. Both functions take it over.
#pragma once

#include "sdk/types.h"

namespace folivo::forms {

ViewDoc WindowShowSpawnedDoc(ModelDoc doc);
/// Saves it as a temporary file, and has the link table show that.
void BrowserShowSpawnedDoc(ModelDoc doc);

}  // namespace folivo::forms
