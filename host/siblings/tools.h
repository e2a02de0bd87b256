// The server's side of the tools table, "Gavrik".
#pragma once

#include "host/objects/objects.h"
#include "sdk/tools.h"

namespace folivo::host {

#define TABLE_OPS "sdk/ops/tools.def"
#define TABLE_VISIT VisitToolsTable
#include "sdk/serve_table.inc"

/// The string after /Registry in a CMap file's CIDSystemInfo dictionary; empty if it has none.
std::string RegistryIn(std::string_view cmap);

}  // namespace folivo::host
