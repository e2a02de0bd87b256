// The pages that an FDF asks to have made from templates.
#pragma once

#include "sdk/document.h"

namespace folivo::forms {

struct SpawnedPages {
    /// The document that got them. A new one has no window and is the caller's to close; it is null when a template
    /// could not be spawned, or the FDF asks for no page.
    ModelDoc doc;
    /// Whether a file that held a template came from the web.
    bool fromWeb = false;
};

/// Makes and fills the FDF's Pages: with `intoDoc` after the last page of `doc`, else in a new document. Templates
/// that name no file come from `doc`, which may be null; without it, files are named as seen from `fdfPath`, where
/// the FDF was read. Raises InvalidFdf, or kErrNoSourceDoc.
SpawnedPages FDFSpawnTemplates(ModelDoc doc, ObjDoc fdf, bool intoDoc, std::string_view fdfPath = {});
ModelDoc FDFSpawnTemplatesEntry(ModelDoc doc, ObjDoc fdf, bool intoDoc);

}  // namespace folivo::forms
