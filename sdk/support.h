// The support table, "Tavrell".
#pragma once

#include "sdk/core.h"

namespace folivo {

class HostText;  // sdk/host_text.h, which takes its memory from this table

/// Bytes being read, from the front.
using Stream = Handle<struct StreamTag>;

/// An open file: on disk, or something at an address.
using File = Handle<struct FileTag>;
/// Opening never truncates.
enum class FileMode : uint32_t { Read = 0x1, Write = 0x2, Create = 0x4 };
using FileModes = Flags<FileMode>;

/// Someone who publishes a table under a name.
using TableServer = Handle<struct TableServerTag>;
/// Answers the table for a requested version, or null.
using TableProvider = Table (*)(TableServer server, uint32_t version);

#define TABLE SupportTable
#define TABLE_NAME "Tavrell"
#define TABLE_VERSION 0x40000
#define TABLE_OPS "sdk/ops/support.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
