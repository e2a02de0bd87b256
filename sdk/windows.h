// The windows table, "Hask".
#pragma once

#include "sdk/core.h"
#include "sdk/platform_types.h"

namespace folivo {

#define TABLE WindowsTable
#define TABLE_NAME "Hask"
#define TABLE_VERSION 0x40000
#define TABLE_OPS "sdk/ops/windows.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
