// The internet table, "Palvane": an optional sibling.
#pragma once

#include "sdk/host_text.h"

namespace folivo {

/// Gets the block that was asked for; it is shorter than `requested` only at the end of the data. After an error,
/// kErrTransfer, there is no block.
using ReadProc = void (*)(File file, std::string_view block, size_t requested, ErrorCode error, void* client);

#define TABLE InternetTable
#define TABLE_NAME "Palvane"
#define TABLE_VERSION 0x10000
#define TABLE_OPS "sdk/ops/internet.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
