// The file format of form data: PDF's syntax, without the need for a cross-reference table.
#pragma once

#include <string>

#include "host/objects/store.h"

namespace folivo::host {

/// Adds the objects of an FDF file to `store` and answers its catalog. Raises kErrNotPdf or kErrDamagedFile.
ObjId FdfParse(Store& store, std::string_view bytes);

/// The FDF file of `root` and all that it reaches.
std::string FdfWrite(ObjHandle root);

}  // namespace folivo::host
