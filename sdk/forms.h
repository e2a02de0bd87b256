// The "Forms" table, which the forms plug-in publishes for the host and for other plug-ins.
#pragma once

#include "sdk/document.h"
#include "sdk/fdf_export_params.h"
#include "sdk/forms_types.h"

namespace folivo::forms_api {

#define TABLE FormsTable
#define TABLE_NAME "Forms"
#define TABLE_VERSION 0x10001
#define TABLE_OPS "sdk/ops/forms.def"
#include "sdk/declare_table.inc"

static_assert(FormsTable::kCount == 46, "Other plug-ins know the entries by number.");

}  // namespace folivo::forms_api
