// Getting the documents that an FDF names.
#pragma once

#include "plugin/exchange/fdf/download_source.h"
#include "sdk/owned.h"

namespace folivo::forms {

struct FetchedDoc {
    /// Null when it cannot be had.
    OwnedModelDoc doc;
    bool fromWeb = false;
};

/// Opens the document that a file specification in `fdf` names, as seen from `source`, which may be null. What came
/// from the network gets no file on disk this way. Never raises.
FetchedDoc FDFFetchFile(ModelDoc source, ObjDoc fdf, ObjHandle fileSpec);

}  // namespace folivo::forms
