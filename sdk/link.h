// The link table, "Morvik": an optional sibling.
#pragma once

#include "sdk/core.h"

namespace folivo {

#define TABLE LinkTable
#define TABLE_NAME "Morvik"
#define TABLE_VERSION 1
#define TABLE_OPS "sdk/ops/link.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
