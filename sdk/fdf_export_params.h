#pragma once

#include "sdk/support.h"

namespace folivo {

/// What to export as FDF.
struct FDFExportParams {
    uint32_t size = sizeof(FDFExportParams);
    /// May be null.
    ViewDoc view;
    ModelDoc doc;
    /// An array of full names, or null.
    ObjHandle fields;
    /// Whether `fields` are the ones to export, or the ones to leave out.
    bool onlyListed = false;
    bool includeEmpty = false;
    bool skipPasswords = false;
    bool checkRequired = false;
    /// kNoAtom lets the export choose.
    Atom encoding;
    /// What the FDF's F is relative to; empty for an absolute one.
    std::string_view relativeTo;
    /// The full name of the button that submits; empty for none.
    std::string_view submitButton;
};

}  // namespace folivo
