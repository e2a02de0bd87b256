// Applying the field dictionaries of an FDF to a document's fields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plugin/exchange/fdf/fetch.h"
#include "sdk/document.h"

namespace folivo::forms {

struct ImportContext {
    ModelDoc doc;
    /// Against which the files that the FDF names are resolved; may be null.
    ModelDoc source;
    ObjDoc fdf;
    /// Takes each AskForm out of the FDF, so that a saved copy does not ask again.
    bool isReply = false;
    /// For a page made from a template: gets the field that the FDF names, and answers the one that takes the data in
    /// its place, or null.
    std::function<FieldNode(FieldNode field, std::string_view fullName)> redirect;
    /// Where the files that the FDF names are fetched, once each.
    FetchedDocs* files = nullptr;
};

struct MergeOutcome {
    /// Whether the fields were given nothing but values, flags and requests to post back.
    bool valuesOnly = true;
    /// A field list, in the FDF's store, of what is to be posted back; null for nothing.
    ObjHandle postBack;
};

/// Merges an array of field dictionaries in order, passing over names that the document does not have. Raises
/// InvalidFdf at a malformed one; those before it stay merged.
MergeOutcome FDFMergeFields(const ImportContext& context, ObjHandle fields);

}  // namespace folivo::forms
