// The viewer's user-interface table, "LustrelUserInterface".
#pragma once

#include "sdk/host_text.h"

namespace folivo {

#define TABLE ViewerUITable
#define TABLE_NAME "LustrelUserInterface"
#define TABLE_VERSION 0x40000
#define TABLE_OPS "sdk/ops/viewer_ui.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
