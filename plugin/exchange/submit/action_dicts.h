// The entries of SubmitForm, ResetForm and ImportData actions.
#pragma once

#include <string>

#include "sdk/document.h"

namespace folivo::forms {

/// The fields that an action works on; by default all.
struct FieldChoice {
    /// Whether `list` names the fields to leave out.
    bool exclude = true;
    /// An array of full names in the action's document, or null.
    ObjHandle list;
};

struct SubmitSettings {
    std::string address;
    FieldChoice fields;
    bool includeEmpty = false;
    /// URL-encoded pairs in place of FDF.
    bool html = false;
    // These two are read, but never written.
    bool useGet = false;
    /// With `html`, the place of the click in the button goes along.
    bool coordinates = false;
};

/// Both readers replace the field dictionaries in the action's own list by their names.
SubmitSettings SubmitActionRead(Action action);
FieldChoice ResetActionRead(Action action);
void SubmitActionWrite(Action action, const SubmitSettings& settings);
void ResetActionWrite(Action action, const FieldChoice& fields);

/// Of a SubmitForm action; empty without one.
std::string SubmitActionGetAddress(Action action);
/// The file specification; null without one.
ObjHandle ImportActionGetFile(Action action);
void ImportActionSetFile(Action action, ObjHandle fileSpec);

}  // namespace folivo::forms
