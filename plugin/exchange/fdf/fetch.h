// Getting the documents that an FDF names.
#pragma once

#include <map>
#include <string>

#include "plugin/exchange/fdf/download_source.h"
#include "sdk/owned.h"

namespace folivo::forms {

struct FetchedDoc {
    /// Null when it cannot be had.
    ModelDoc doc = nullptr;
    bool fromWeb = false;
};

// FDFFetchForNetworkDoc is declared in the script layer's upcalls.h.

/// The documents that the file specifications in `fdf` name, as seen from `source`, which may be null: each is
/// opened or downloaded once, however many faces and templates name it, and stays open until this ends. What came
/// from the network gets no file on disk this way. Without a source, a relative name on disk is seen from the FDF's
/// own file, `fdfPath`, when it has one.
class FetchedDocs {
public:
    FetchedDocs(ModelDoc source, ObjDoc fdf, std::string fdfPath = {})
        : source_(source), fdf_(fdf), fdfPath_(std::move(fdfPath)) {}

    /// Never raises.
    FetchedDoc Fetch(ObjHandle fileSpec);

private:
    ModelDoc source_;
    ObjDoc fdf_;
    std::string fdfPath_;
    /// By where they come from; null for what could not be had.
    std::map<std::string, OwnedModelDoc> kept_;
};

}  // namespace folivo::forms
