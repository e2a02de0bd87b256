#pragma once

#include "sdk/document.h"

namespace folivo::forms {

/// Whether fields may be added, changed and deleted.
inline bool DocFormsEditable(ModelDoc doc) {
    const Permissions granted = doc ? ModelDocGetPermissions(doc) : Permissions{};
    return granted.has({Permission::Edit, Permission::EditNotes}) || granted.has(Permission::Owner);
}

/// Whether fields may be filled in.
inline bool DocCanFillForm(ModelDoc doc) {
    return doc && ModelDocGetPermissions(doc).hasAny(
                      {Permission::Edit, Permission::EditNotes, Permission::FillForms, Permission::Owner});
}

}  // namespace folivo::forms
